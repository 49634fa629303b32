#pragma once
// The favourite combos (resource IDD_FAV_COMBOS): a library of up to 128 combos in FavComobo.ini. Opened
// from the main window's menu to edit the library, and from the combo editor to pick one.

#include "app/IniFile.h"
#include "controller/gui/ComboEditor.h"

#include <string>

class CFavCombos : public CComboEditor {
    Q_OBJECT
public:
    explicit CFavCombos(const std::string& programDir, QWidget* parent = nullptr);

    // The favourite chosen with OK.
    const Combo& Chosen() const { return chosen_; }

    // After OK or Cancel: asks to save the changed library first.
    void done(int result) override;

private:
    void OnOk() override;

    CIniFile ini_;
    Combo chosen_;
};
