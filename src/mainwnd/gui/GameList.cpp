#include "mainwnd/gui/GameList.h"

#include "app/MessageService.h"
#include "app/ProgramSettings.h"
#include "catalogue/AuditReport.h"
#include "catalogue/DatGeneration.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/CatalogueLoader.h"
#include "mainwnd/gui/GameListFilter.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace PS = ProgramSettings;

namespace {

constexpr int kSetNameColumn = static_cast<int>(GameColumn::SetName);

// What needs the list, and so waits for a load: the runs, the game's configuration, the
// shortcut, the default settings (which reload on OK), the dat generation and the audit.
// Re-read ROMs and "show available" stay on: they restart the load.
constexpr int kListCommands[] = {IDC_RUN_NOW,
                                 IDC_RUN_AND_SAVE,
                                 IDC_CREATE_SHORTCUT,
                                 IDC_USE_GAME_SETTINGS,
                                 IDC_EDIT_GAME_SETTINGS,
                                 IDC_CONTROLLER_SETTINGS,
                                 IDC_USE_TRAINER,
                                 IDC_TRAINER_SETTINGS,
                                 IDC_SAVE_CONFIG,
                                 IDC_RESTORE_CONFIG,
                                 IDC_LOAD_DEFAULTS,
                                 IDC_SET_AS_DEFAULT,
                                 ID_FILE_SAVE_AND_RUN,
                                 ID_FILE_RUN_WITHOUT_SAVING,
                                 ID_OPTIONS_DEFAULT_SETTINGS,
                                 ID_OPTIONS_CREATE_DATS,
                                 ID_OPTIONS_CREATE_AUDIT,
                                 ID_FILE_VERIFY_ROMS};

} // namespace

CGameList::CGameList(CLauncherDlg& dialog, GameListHooks hooks)
    : QObject(&dialog), dlg_(dialog), list_(dialog.GameList()), hooks_(std::move(hooks)),
      loader_(new CCatalogueLoader(this)) {
    connect(loader_, &CCatalogueLoader::Finished, this, &CGameList::OnJobFinished);
    connect(loader_, &CCatalogueLoader::Progress, this, &CGameList::ShowProgress);
    progress_ = new QLabel(&dlg_);
    progress_->setObjectName(QStringLiteral("catalogueProgress"));
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    progress_->setAutoFillBackground(true);
    progress_->hide();
    auto* stop = new QPushButton(&dlg_);
    SetTrText(stop, "CGameList", QT_TR_NOOP("중지"));
    setCtrlId(stop, IDC_CATALOGUE_STOP);
    stop->setAutoDefault(false);
    stop->hide();
    connect(stop, &QPushButton::clicked, loader_, &CCatalogueLoader::RequestStop);
    stop_ = stop;
    list_->installEventFilter(this);
}

CGameList::~CGameList() {
    loader_->StopAndWait();
}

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
    filter_ = new CGameListFilter(dlg_, *list_, [this](const QString& text) { ApplyFilter(text); });
}

std::string CGameList::RememberedName() const {
    return list_->GetItemText(dlg_.RememberedRow(), kSetNameColumn);
}

// ---------------------------------------------------------------------------------------------
// Loads

void CGameList::LoadCatalogue(std::function<void()> then) {
    Request(Job::Load, std::move(then));
}

bool CGameList::IsLoading() const {
    return running_;
}

void CGameList::WaitForLoad() {
    while (running_)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void CGameList::StopLoading() {
    if (!running_)
        return;
    queued_ = false;
    thens_.clear();
    loader_->StopAndWait();
    running_ = false;
    progress_->hide();
    stop_->hide();
    SetCommandsEnabled(true);
    dlg_.SetBusy(wasBusy_);
    if (auto done = std::exchange(taskDone_, {}))
        done(true);
}

bool CGameList::RunTask(const char* label, CatalogueJob work, std::function<void(bool stopped)> done) {
    if (running_)
        return false;
    wasBusy_ = dlg_.IsBusy();
    taskLabel_ = label;
    taskWork_ = std::move(work);
    taskDone_ = std::move(done);
    StartJob(Job::Task);
    return true;
}

void CGameList::Request(Job job, std::function<void()> then) {
    if (then)
        thens_.push_back(std::move(then));
    if (!running_) {
        wasBusy_ = dlg_.IsBusy();
        StartJob(job);
        return;
    }
    // One job at a time: the newest request runs next, holding whatever the queued one held.
    queuedJob_ = queued_ ? std::max(queuedJob_, job) : job;
    queued_ = true;
    if (runningJob_ == Job::Load)
        loader_->RequestStop();
}

void CGameList::StartJob(Job job) {
    running_ = true;
    runningJob_ = job;
    dlg_.SetBusy(true);
    SetCommandsEnabled(false);
    ShowProgress(0, 0);

    const std::string dir = dlg_.ProgramDir();
    const bool generate = job == Job::CreateDats || std::exchange(generateFirst_, false);
    CatalogueJob work;
    if (job == Job::Task) {
        work = std::exchange(taskWork_, {});
    } else if (job == Job::Audit) {
        work = [dir](ICatalogueSink& sink, std::string& audit) {
            CatalogueLoadResult result;
            result.stopped = !CreateAuditReport(dir, sink, audit) && sink.StopRequested();
            return result;
        };
    } else {
        CoreLoader load = coreLoader_;
        if (!load)
            load = [](const std::string& d, ICatalogueSink& sink, std::string& audit) {
                return ::LoadCatalogue(d, sink, audit);
            };
        work = [dir, generate, load](ICatalogueSink& sink, std::string& audit) {
            if (generate)
                GenerateDats(dir);
            return load(dir, sink, audit);
        };
    }
    loader_->Start(std::move(work), dlg_.ShowAvailable(), std::move(auditText_));
}

void CGameList::OnJobFinished(bool stopped) {
    auditText_ = loader_->TakeAuditText();
    std::vector<GameRow> rows = loader_->TakeRows();
    std::function<void(bool)> taskDone = std::exchange(taskDone_, {});
    if (!stopped && runningJob_ != Job::Task)
        PutRows(std::move(rows));
    if (queued_) {
        queued_ = false;
        StartJob(queuedJob_);
        if (taskDone)
            taskDone(stopped);
        return;
    }
    running_ = false;
    progress_->hide();
    stop_->hide();
    SetCommandsEnabled(true);
    dlg_.SetBusy(wasBusy_);
    std::vector<std::function<void()>> thens;
    thens.swap(thens_);
    for (auto& then : thens)
        then();
    if (taskDone)
        taskDone(stopped);
}

void CGameList::PutRows(std::vector<GameRow> rows) {
    const std::string rememberedName = RememberedName();
    const int prevRow = list_->GetSelectedRow();
    const std::string prevName = dlg_.SelectedSetName();
    const int offset = list_->SelectedRowOffset();
    list_->SetRows(std::move(rows));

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
    firstLoadDone_ = true;
}

void CGameList::SetCommandsEnabled(bool enabled) {
    if (!enabled) {
        if (!disabled_.empty())
            return;
        auto off = [this](QObject* o, bool was, auto set) {
            disabled_.emplace_back(o, was);
            set(false);
        };
        for (int id : kListCommands) {
            if (QAction* a = GetCommand(&dlg_, id))
                off(a, a->isEnabled(), [a](bool on) { a->setEnabled(on); });
            else if (QWidget* w = GetDlgItem(&dlg_, id))
                off(w, w->isEnabled(), [w](bool on) { w->setEnabled(on); });
        }
        off(list_, list_->isEnabled(), [this](bool on) { list_->setEnabled(on); });
        return;
    }
    for (auto [object, was] : disabled_) {
        if (auto* a = qobject_cast<QAction*>(object))
            a->setEnabled(was);
        else if (auto* w = qobject_cast<QWidget*>(object))
            w->setEnabled(was);
    }
    disabled_.clear();
}

void CGameList::ShowProgress(qulonglong done, qulonglong total) {
    if (!running_)
        return;
    QString text = runningJob_ == Job::Task ? tr(taskLabel_) : tr("게임 목록 읽는 중…");
    if (total > 0) {
        const QLocale grouped(QLocale::English);
        text += QStringLiteral(" %1 / %2").arg(grouped.toString(done), grouped.toString(total));
    }
    progress_->setText(text);
    progress_->setAccessibleName(text);
    PlaceProgress();
    progress_->show();
    progress_->raise();
    if (runningJob_ == Job::Task) {
        stop_->show();
        stop_->raise();
    }
}

void CGameList::PlaceProgress() {
    const QSize hint = progress_->sizeHint() + QSize(24, 12);
    QRect r(QPoint(0, 0), hint);
    r.moveCenter(list_->geometry().center());
    progress_->setGeometry(r);
    const QSize stop = stop_->sizeHint();
    stop_->setGeometry(QRect(QPoint(r.center().x() - stop.width() / 2, r.bottom() + 6), stop));
}

bool CGameList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        progress_->isVisible())
        PlaceProgress();
    return QObject::eventFilter(watched, event);
}

void CGameList::ApplyFilter(const QString& text) {
    const std::string rememberedName = RememberedName();
    list_->SetFilter(text);
    FollowRememberedGame(rememberedName);
}

void CGameList::OnRereadRoms() {
    LoadCatalogue();
}

void CGameList::OnCreateDats() {
    Request(Job::CreateDats, [this] { ApplySort(dlg_.SortCol(), dlg_.SortAscending()); });
}

void CGameList::OnCreateAudit() {
    Request(Job::Audit, {});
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
    // 3. Reload, keeping the selection; 4. and 5. when the rows are in.
    LoadCatalogue([this] {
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
    });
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
    return Offer(MsgButtons::YesNo).has_value();
}

bool CGameList::OfferSaveOrCancel() {
    return Offer(MsgButtons::YesNoCancel) != MsgAnswer::Cancel;
}

std::optional<MsgAnswer> CGameList::Offer(MsgButtons buttons) {
    const bool changed = dlg_.SettingsChanged() || (hooks_.configChanged && hooks_.configChanged());
    if (!changed) {
        lostName_.clear();
        return std::nullopt;
    }
    const MsgAnswer answer = ShowMessage("Save settings", "Save", buttons, MsgIcon::Question);
    if (answer == MsgAnswer::Cancel)
        return answer; // nothing changes: the game and its edits stay as they are
    if (answer == MsgAnswer::Yes && hooks_.saveConfig) {
        const std::string name = dlg_.RememberedRow() < 0 ? lostName_ : RememberedName();
        hooks_.saveConfig(name.empty() ? std::string("default") : name);
    }
    lostName_.clear();
    return answer;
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
