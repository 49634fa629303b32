#pragma once
// Texts that follow the interface language. A widget or action built while the program runs
// keeps the source text (Korean, the source language) of each of its texts beside the shown one,
// so that a language change can relabel a window that stays open without rebuilding it.
//
//   button->setText(TrText(button, "CLauncherDlg", "바로 실행"));   // shown now, kept for later
//   RetranslateTree(window);                                       // on QEvent::LanguageChange

#include <QString>
#include <QStringList>

class QObject;

enum class TrRole { Text, ToolTip, AccessibleName, Placeholder, WindowTitle };

// The translation of `source` in `context`, remembered on `object` for `role`.
QString TrText(QObject* object, const char* context, const char* source, TrRole role = TrRole::Text);
// Sets the text of `role` on `object` (button, label, group box, action, line edit, widget).
void SetTrText(QObject* object, const char* context, const char* source, TrRole role = TrRole::Text);

// Fills `combo` with the translations of `sources` in `context`, remembered for a language change.
// The items keep their positions (stored values are positions).
class QComboBox;
void AddTrItems(QComboBox* combo, const char* context, const QStringList& sources);

// Sets every remembered text of `root` and its descendants again in the current language.
void RetranslateTree(QObject* root);

// The source text remembered on `object` for `role`; empty when none.
QString TrSource(const QObject* object, TrRole role = TrRole::Text);
