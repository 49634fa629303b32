#pragma once
// The combo editor (resource IDD_CONTROLLER_COMBOS): a game's 32 combos. Its OK writes them to the game's
// controller file at once, so they are kept even if the controller dialog is cancelled later
// (a game without a file of its own gets one seeded from its board's defaults).

#include "controller/gui/ComboEditor.h"

#include <string>

class CControllerCombos : public CComboEditor {
    Q_OBJECT
public:
    CControllerCombos(std::string programDir, const QString& description, std::string setName,
                      const ComboTable& combos, QWidget* parent = nullptr);

    // The combos as the rows hold them (read back by the caller after OK).
    const ComboTable& Combos() const { return combos_; }
    // The game's board, whose defaults seed a controller file the game does not have yet.
    void SetBoard(std::string board) { board_ = std::move(board); }

private:
    void OnAddFavourite();
    void OnOk() override;

    std::string programDir_;
    std::string setName_;
    std::string board_;
    ComboTable combos_;
};
