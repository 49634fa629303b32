/*
 * Dialog over the favourite combo library: the constructor opens the ini and fills the list, OK
 * records the selected combo in chosen_ for Chosen() and closes, and done() runs on every way out,
 * asking once to save a changed list back to the ini before the dialog closes.
 */
#include "controller/gui/FavCombos.h"

#include "app/MessageService.h"
#include "controller/ComboFiles.h"
#include "controller/ControllerFileIO.h"
#include "ui/ResourceIds.h"

CFavCombos::CFavCombos(const std::string& programDir, QWidget* parent)
    : CComboEditor(Form{.ids = {IDD_FAV_COMBOS, IDC_FAV_LIST, IDC_FAV_HELP},
                        .title = tr("즐겨쓰는 콤보"),
                        .listName = tr("즐겨쓰는 콤보"),
                        .rows = kFavouriteComboCount,
                        .textLabel = tr("키"),
                        .okOnButtonRow = true,
                        .size = QSize(420, 420)},
                   parent) {
    // Written when the dialog object goes, if the library was changed and the user said so.
    OpenFavouriteCombos(ini_, programDir);
    ShowCombos(ReadFavouriteCombos(ini_));
}

void CFavCombos::OnOk() {
    chosen_ = SelectedCombo();
    ShowInEdits(chosen_);
    accept();
}

void CFavCombos::done(int result) {
    if (IsChanged()) {
        ForgetChanges(); // asked once, however the dialog ends
        if (ShowMessage("Do you want to Save Changes", "Save Changes", MsgButtons::YesNo,
                        MsgIcon::Question) == MsgAnswer::Yes) {
            // The rows now in the list, not the ini's old contents, are copied and stored, then
            // written at once.
            FavouriteComboTable table;
            CopyCombos(table);
            StoreFavouriteCombos(ini_, table);
            WriteNow(ini_);
        }
    }
    QDialog::done(result);
}
