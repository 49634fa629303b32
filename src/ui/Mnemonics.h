#pragma once
// Mnemonics for a dialog's labelled controls (buttons, check boxes, labels with a buddy), no two
// alike in one window, so that every control is one Alt+letter away. Texts that already carry a
// mnemonic keep it; the others take the first free letter of their text, word starts first, or,
// when the text has none free (Korean texts), a free letter appended in the Windows way:
// "저장(&A)". OK and Cancel are left alone (Return and Escape). Called once a dialog's texts are set.

#include <QChar>
#include <QString>

class QWidget;

void AssignMnemonics(QWidget* dialog);

// The mnemonic letter of `text` (upper case), or a null QChar when it has none ("&&" is a
// literal ampersand).
QChar MnemonicOf(const QString& text);
