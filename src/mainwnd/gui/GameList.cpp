#include "mainwnd/gui/GameList.h"

#include "app/MessageService.h"
#include "app/ProgramSettings.h"
#include "catalogue/AuditReport.h"
#include "catalogue/DatGeneration.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>

namespace PS = ProgramSettings;

namespace {
constexpr int kSetNameColumn = static_cast<int>(GameColumn::SetName);
}

CGameList::CGameList(CLauncherDlg& dialog, GameListHooks hooks)
    : QObject(&dialog), dlg_(dialog), list_(dialog.GameList()), hooks_(std::move(hooks)) {}

void CGameList::Attach() {
    connect(list_, &CListCtrlEx::ColumnClicked, this, &CGameList::OnColumnClick);
    if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(&dlg_, IDC_REREAD_ROMS)))
        connect(b, &QAbstractButton::clicked, this, &CGameList::OnRereadRoms);
    if (QAction* a = GetCommand(&dlg_, ID_OPTIONS_CREATE_DATS))
        connect(a, &QAction::triggered, this, &CGameList::OnCreateDats);
    if (QAction* a = GetCommand(&dlg_, ID_OPTIONS_CREATE_AUDIT))
        connect(a, &QAction::triggered, this, &CGameList::OnCreateAudit);
    if (QAction* a = GetCommand(&dlg_, ID_VIEW_SHOW_AVAILABLE))
        connect(a, &QAction::triggered, this, &CGameList::OnShowAvailable);
}

std::string CGameList::RememberedName() const {
    return list_->GetItemText(dlg_.RememberedRow(), kSetNameColumn);
}

void CGameList::Reload(const std::function<void(ICatalogueSink&)>& load) {
    const bool wasBusy = dlg_.IsBusy();
    dlg_.SetBusy(true);
    const std::string rememberedName = RememberedName();
    const int prevRow = list_->GetSelectedRow();
    const std::string prevName = dlg_.SelectedSetName();
    const int offset = list_->SelectedRowOffset();
    list_->DeleteAllItems();

    GameRowCollector collector(dlg_.ShowAvailable());
    load(collector);
    list_->SetRows(collector.TakeRows());

    // The game selected before, by its set name; else whatever stands at its old place.
    int select = -1;
    if (prevRow >= 0) {
        const GameListModel* model = list_->Model();
        for (int i = 0; i < model->rowCount() && select < 0; ++i)
            if (model->RowAt(i).name == prevName)
                select = i;
        if (select < 0 && prevRow < list_->GetItemCount())
            select = prevRow;
    }
    list_->SelectRow(select);
    list_->SortColumn(dlg_.SortCol(), dlg_.SortAscending());
    // The selected game stays where it stood in the view.
    list_->ShowSelectedRow(offset);
    FollowRememberedGame(rememberedName);
    dlg_.SetBusy(wasBusy);
}

void CGameList::LoadCatalogue() {
    Reload([this](ICatalogueSink& sink) { ::LoadCatalogue(dlg_.ProgramDir(), sink, auditText_); });
}

void CGameList::OnRereadRoms() {
    LoadCatalogue();
}

void CGameList::OnCreateDats() {
    GenerateDats(dlg_.ProgramDir());
    LoadCatalogue();
    ApplySort(dlg_.SortCol(), dlg_.SortAscending());
}

void CGameList::OnCreateAudit() {
    Reload([this](ICatalogueSink& sink) { CreateAuditReport(dlg_.ProgramDir(), sink, auditText_); });
}

void CGameList::OnShowAvailable() {
    // 1. The flag, stored at once.
    dlg_.SetShowAvailable(!dlg_.ShowAvailable());
    PS::WriteInt(dlg_.Settings(), PS::kShowAvailable, dlg_.ShowAvailable() ? 1 : 0);
    dlg_.UpdateMenuChecks();
    // 2. The previous game's changes.
    OfferSave();
    dlg_.SetSettingsChanged(false);
    if (hooks_.clearChangeFlags)
        hooks_.clearChangeFlags();
    // 3. Reload, keeping the selection.
    LoadCatalogue();
    // 4. The selected game's picture and configuration; it is now the remembered game.
    const std::string name = dlg_.SelectedSetName();
    if (hooks_.showPicture)
        hooks_.showPicture(name);
    if (hooks_.loadConfig)
        hooks_.loadConfig(name.empty() ? std::string("default") : name);
    dlg_.SetRememberedRow(list_->GetSelectedRow());
    // 5. Something is always selected in a list that has rows.
    if (list_->GetItemCount() > 0 && list_->GetSelectedRow() < 0)
        list_->SelectRow(0);
}

void CGameList::OnColumnClick(int k) {
    if (k < 0 || k >= list_->GetColumnCount())
        return;
    const bool ascending = k != list_->GetSortColumn() || !list_->IsSortAscending();
    ApplySort(k, ascending);
}

void CGameList::ApplySort(int column, bool ascending) {
    const std::string rememberedName = RememberedName();
    dlg_.SetSortState(column, ascending);
    list_->SortColumn(column, ascending);
    list_->SetHeaderMark(HeaderMarkFor(column, ascending));
    FollowRememberedGame(rememberedName);
}

bool CGameList::OfferSave() {
    const bool changed = dlg_.SettingsChanged() || (hooks_.configChanged && hooks_.configChanged());
    if (!changed) {
        lostName_.clear();
        return false;
    }
    if (ShowMessage("Save settings", "Save", MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes &&
        hooks_.saveConfig) {
        const std::string name = dlg_.RememberedRow() < 0 ? lostName_ : RememberedName();
        hooks_.saveConfig(name.empty() ? std::string("default") : name);
    }
    lostName_.clear();
    return true;
}

// The remembered row is an index, and loads and sorts move rows: without following its game, a
// save would go under whatever game moved into that place, and a click on the loaded game
// would be taken for a change. When the loaded game is no longer the selected one, nothing is
// remembered, so the next click on a row loads it, and its name is kept for the save question.
void CGameList::FollowRememberedGame(const std::string& rememberedName) {
    if (dlg_.RememberedRow() < 0)
        return;
    const int selected = list_->GetSelectedRow();
    if (selected >= 0 && list_->GetItemText(selected, kSetNameColumn) == rememberedName)
        dlg_.SetRememberedRow(selected);
    else {
        lostName_ = rememberedName;
        dlg_.SetRememberedRow(-1);
    }
}
