#pragma once
// The combo editor (resource 206): a game's 32 combos. Its OK writes them to the game's
// controller file at once, so they are kept even if the controller dialog is cancelled later
// (a game without a file of its own gets one seeded from its board's defaults).

#include "controller/Combos.h"

#include <QDialog>

#include <string>

class CComboList;
class QLineEdit;

class CControllerCombos : public QDialog {
    Q_OBJECT
public:
    CControllerCombos(std::string programDir, const QString& description, std::string setName,
                      const ComboTable& combos, QWidget* parent = nullptr);

    // The combos as the rows hold them (read back by the caller after OK).
    const ComboTable& Combos() const { return combos_; }
    // The game's board, whose defaults seed a controller file the game does not have yet.
    void SetBoard(std::string board) { board_ = std::move(board); }

private:
    void OnSelectionChanged();
    void OnUpdate();
    void OnDelete();
    void OnAddFavourite();
    void OnOk();

    std::string programDir_;
    std::string setName_;
    std::string board_;
    ComboTable combos_;
    CComboList* list_;
    QLineEdit* text_;
    QLineEdit* description_;
};
