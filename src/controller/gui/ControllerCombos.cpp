/*
 * The editor for one game's combo table: a CComboEditor form set up with the combo resource IDs
 * and one extra favourites button, its rows filled from a copy of the given table. The extra
 * button opens the favourites library, and a combo chosen there goes into the selected row. OK
 * copies the rows back into combos_, writes them to the game's controller file at once, and only
 * then accepts.
 */
#include "controller/gui/ControllerCombos.h"

#include "controller/ControllerSettings.h"
#include "controller/gui/FavCombos.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QPushButton>

CControllerCombos::CControllerCombos(std::string programDir, const QString& description, std::string setName,
                                     const ComboTable& combos, QWidget* parent)
    : CComboEditor(Form{.ids = {IDD_CONTROLLER_COMBOS, IDC_COMBO_LIST, IDC_COMBO_HELP},
                        .title = description,
                        .listName = QStringLiteral("Combos"),
                        .rows = kComboCount,
                        .textLabel = tr("할당 키"),
                        .extraButtonId = IDC_COMBO_ADD_FAVOURITE,
                        .extraButtonText = tr("즐겨찾기에서 추가"),
                        .size = QSize(420, 400)},
                   parent),
      programDir_(std::move(programDir)), setName_(std::move(setName)), combos_(combos) {
    connect(ExtraButton(), &QPushButton::clicked, this, &CControllerCombos::OnAddFavourite);
    ShowCombos(combos_);
}

void CControllerCombos::OnAddFavourite() {
    CFavCombos favourites(programDir_, this);
    // The chosen favourite is placed only when the library dialog ends with OK.
    if (RunModal(favourites) == QDialog::Accepted)
        PutInSelectedRow(favourites.Chosen());
}

void CControllerCombos::OnOk() {
    // This must come before the write, or the file would get the table as it was before editing.
    CopyCombos(combos_);
    // A file holding nothing but combos would hide the board's defaults, so a game still on
    // them gets a whole file seeded from them.
    WriteGameCombosSeeded(programDir_, ControllerGame{setName_, std::string(), board_}, combos_);
    accept();
}
