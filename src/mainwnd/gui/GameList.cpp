/*
 * Drives the window's game list through one CCatalogueLoader: a load, a dat generation followed by
 * a load, an audit or a caller's task runs as a job on the loader's worker. Only one job runs; a
 * new request is queued and stops a running load, and the queued job starts as soon as the running
 * one reports Finished. While jobs run, the list-bound commands and the list itself are switched
 * off, with their earlier states remembered, and a progress label (plus a Stop button for tasks)
 * floats over the list. Finished rows replace the list's contents, keeping the selection, and the
 * `then` callbacks run after the last job. Selection changes ask about saving the shown game's
 * edits, then emit the picture and configuration signals.
 */
#include "mainwnd/gui/GameList.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "app/ProgramSettings.h"
#include "catalogue/AuditReport.h"
#include "catalogue/DatGeneration.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/CatalogueLoader.h"
#include "mainwnd/gui/GameListFilter.h"
#include "ui/CtrlId.h"
#include "ui/LauncherContext.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"
#include "ui/SettingBinder.h"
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

// Index of the set-name column, used to read a row's game name from the list.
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

// The loader is this object's child, so its Finished and Progress signals reach these slots on the
// GUI thread; the overlay label and Stop button are the window's children and stay hidden until a
// job runs.
CGameList::CGameList(ILauncherContext& window, CListCtrlEx& list)
    : QObject(window.DialogParent()), window_(window), list_(&list), loader_(new CCatalogueLoader(this)) {
    connect(loader_, &CCatalogueLoader::Finished, this, &CGameList::OnJobFinished);
    connect(loader_, &CCatalogueLoader::Progress, this, &CGameList::ShowProgress);
    progress_ = new QLabel(window_.DialogParent());
    progress_->setObjectName(QStringLiteral("catalogueProgress"));
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    progress_->setAutoFillBackground(true);
    progress_->hide();
    auto* stop = new QPushButton(window_.DialogParent());
    SetTrText(stop, "CGameList", QT_TR_NOOP("중지"));
    setCtrlId(stop, IDC_CATALOGUE_STOP);
    stop->setAutoDefault(false);
    stop->hide();
    // Stop only asks the job to end before its next game; the end still comes through Finished
    // with `stopped` set.
    connect(stop, &QPushButton::clicked, loader_, &CCatalogueLoader::RequestStop);
    stop_ = stop;
    list_->installEventFilter(this);
}

// StopAndWait joins the worker without emitting Finished, so no rows, callbacks or queued jobs run
// while this object is destroyed.
CGameList::~CGameList() {
    loader_->StopAndWait();
}

void CGameList::Attach() {
    QWidget* window = window_.DialogParent();
    connect(list_, &CListCtrlEx::ColumnClicked, this, &CGameList::OnColumnClick);
    connect(list_, &CListCtrlEx::Clicked, this, &CGameList::OnSelectionChanged);
    connect(list_, &CListCtrlEx::ItemChanged, this, &CGameList::OnSelectionChanged);
    // Each connection is made only when the window has a control or command with that id; a
    // missing one is skipped.
    if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(window, IDC_REREAD_ROMS)))
        connect(b, &QAbstractButton::clicked, this, &CGameList::OnRereadRoms);
    if (QAction* a = GetCommand(window, ID_OPTIONS_CREATE_DATS))
        connect(a, &QAction::triggered, this, &CGameList::OnCreateDats);
    if (QAction* a = GetCommand(window, ID_OPTIONS_CREATE_AUDIT))
        connect(a, &QAction::triggered, this, &CGameList::OnCreateAudit);
    if (QAction* a = GetCommand(window, ID_VIEW_SHOW_AVAILABLE))
        viewChecks_.Check(a, showAvailable_, [this] { OnShowAvailableChanged(); });
    filter_ = new CGameListFilter(*window, *list_, [this](const QString& text) { ApplyFilter(text); });
}

void CGameList::ReadViewSettings() {
    CIniFile& settings = window_.ProgramSettings();
    showAvailable_ = PS::ReadInt(settings, PS::kShowAvailable) != 0;
    sortColumn_ = PS::ReadInt(settings, PS::kSortCol);
    sortAscending_ = PS::ReadInt(settings, PS::kSortAscending) != 0;
    // The stored sort is applied to the list and its header at once; ToControls then puts the
    // loaded show-available flag on the action.
    list_->SetSortColumn(sortColumn_);
    list_->SortColumn(sortColumn_, sortAscending_);
    list_->SetHeaderMark(HeaderMarkFor(sortColumn_, sortAscending_));
    viewChecks_.ToControls();
}

void CGameList::StoreViewSettings() {
    CIniFile& settings = window_.ProgramSettings();
    const int row = list_->GetSelectedRow();
    // Closed before the first load was through: no game was shown to choose, the old one stays.
    if (firstLoadDone_)
        PS::WriteInt(settings, PS::kPreviousSel, row < 0 ? 0 : ParseLeadingInt(list_->GetItemText(row, 0)));
    PS::WriteInt(settings, PS::kSortCol, sortColumn_);
    PS::WriteInt(settings, PS::kSortAscending, sortAscending_ ? 1 : 0);
}

void CGameList::SelectPreviousGame() {
    const int previous = PS::ReadInt(window_.ProgramSettings(), PS::kPreviousSel);
    const int rows = list_->GetItemCount();
    // 0 means nothing was stored; a number above the row count is skipped without searching.
    if (previous == 0 || previous > rows)
        return;
    // The number column's text: right-aligned in two places below 10.
    std::string wanted = FormatInt(previous);
    // 7 is searched as " 7" and 12 as "12", to match the number column's text exactly.
    if (previous < 10)
        wanted.insert(wanted.begin(), ' ');
    const QString key = QString::fromStdString(wanted);
    for (int row = 0; row < rows; ++row) {
        if (QString::fromStdString(list_->GetItemText(row, 0)).compare(key, Qt::CaseInsensitive) == 0) {
            // changingGame_ makes OnSelectionChanged ignore this selection, so no save question is
            // asked for a game the user did not leave.
            changingGame_ = true;
            list_->SelectRow(row);
            changingGame_ = false;
            const std::string name = list_->GetItemText(row, kSetNameColumn);
            shownGame_ = name;
            emit ConfigRequested(name.empty() ? std::string("default") : name);
            emit PictureRequested(name);
            list_->EnsureVisible(row);
            return;
        }
    }
}

void CGameList::OnSelectionChanged() {
    const int row = list_->GetSelectedRow();
    // No selection, a selection this class is making itself, or a running job (the list is
    // disabled then) changes nothing.
    if (row < 0 || changingGame_ || running_)
        return;
    const std::string name = list_->GetItemText(row, kSetNameColumn);
    // Clicking the game already shown asks nothing and reloads nothing.
    if (shownGame_ == name)
        return;
    // changingGame_ stays up while the question is open, so selection events it causes are
    // ignored; MarkSaved then clears the edits whatever the answer, as No discards them.
    changingGame_ = true;
    OfferSave();
    window_.ShownConfig().MarkSaved();
    changingGame_ = false;
    shownGame_ = name;
    const std::string configName = name.empty() ? std::string("default") : name;
    emit PictureRequested(configName);
    emit ConfigRequested(configName);
    list_->setFocus();
    // Marked saved again after the new configuration was requested, so the freshly shown game
    // starts without unsaved changes.
    window_.ShownConfig().MarkSaved();
    // The trainer controls keep the state the start-up check gave them: disabling them here would
    // leave the trainer unreachable once any game is selected.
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
    // WaitForMoreEvents blocks between events; running_ stays up while queued jobs chain, so this
    // returns only after the last one finished.
    while (running_)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void CGameList::StopLoading() {
    if (!running_)
        return;
    // The queue and callbacks are dropped first because StopAndWait emits no Finished; the cleanup
    // OnJobFinished would do is repeated here, and the stopped job's rows are never taken.
    queued_ = false;
    thens_.clear();
    loader_->StopAndWait();
    running_ = false;
    progress_->hide();
    stop_->hide();
    SetCommandsEnabled(true);
    // taskDone_ is cleared before the call, so a done callback that starts another task keeps that
    // task's own callback.
    if (auto done = std::exchange(taskDone_, {}))
        done(true);
}

bool CGameList::RunTask(const char* label, CatalogueJob work, std::function<void(bool stopped)> done) {
    // Tasks are never queued: any running job, even a load, refuses them.
    if (running_)
        return false;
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
        StartJob(job);
        return;
    }
    // One job at a time: the newest request runs next, holding whatever the queued one held.
    queuedJob_ = queued_ ? std::max(queuedJob_, job) : job;
    queued_ = true;
    // Only a plain load is cut short; a dat generation, audit or task runs to its end before the
    // queued job starts.
    if (runningJob_ == Job::Load)
        loader_->RequestStop();
}

void CGameList::StartJob(Job job) {
    running_ = true;
    runningJob_ = job;
    SetCommandsEnabled(false);
    // Shows the label with no counts before the worker reports any.
    ShowProgress(0, 0);

    const std::string dir = window_.ProgramDir();
    // True for a dat generation, or once after GenerateDatsBeforeNextLoad, whose flag is cleared
    // as it is read.
    const bool generate = job == Job::CreateDats || std::exchange(generateFirst_, false);
    CatalogueJob work;
    if (job == Job::Task) {
        work = std::exchange(taskWork_, {});
    } else if (job == Job::Audit) {
        work = [dir](ICatalogueSink& sink, std::string& audit) {
            CatalogueLoadResult result;
            // An audit counts as stopped only when it returned false and a stop was asked; any
            // other failure counts as finished.
            result.stopped = !CreateAuditReport(dir, sink, audit) && sink.StopRequested();
            return result;
        };
    } else {
        // A copy of the loader function is captured, so the worker never reads the member the GUI
        // thread can replace.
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
    // The audit text goes to the loader for the job and comes back in OnJobFinished; it is empty
    // here meanwhile.
    loader_->Start(std::move(work), showAvailable_, std::move(auditText_));
}

void CGameList::OnJobFinished(bool stopped) {
    // Text and rows are taken even after a stop; rows of a stopped job or a task are dropped.
    auditText_ = loader_->TakeAuditText();
    std::vector<GameRow> rows = loader_->TakeRows();
    std::function<void(bool)> taskDone = std::exchange(taskDone_, {});
    if (!stopped && runningJob_ != Job::Task)
        PutRows(std::move(rows));
    // The next job starts before running_ clears, so the commands stay off and the `then`
    // callbacks wait for the last job; the finished task's callback still runs here.
    if (queued_) {
        queued_ = false;
        StartJob(queuedJob_);
        if (taskDone)
            taskDone(stopped);
        return;
    }
    // The callbacks are swapped out before running, so one that requests a new load fills a fresh
    // list instead of the one being walked.
    running_ = false;
    progress_->hide();
    stop_->hide();
    SetCommandsEnabled(true);
    std::vector<std::function<void()>> thens;
    thens.swap(thens_);
    for (auto& then : thens)
        then();
    if (taskDone)
        taskDone(stopped);
}

// Selection, its name and its place in the view are read before SetRows replaces the rows.
void CGameList::PutRows(std::vector<GameRow> rows) {
    const int prevRow = list_->GetSelectedRow();
    const std::string prevName = prevRow < 0 ? std::string() : list_->GetItemText(prevRow, kSetNameColumn);
    const int offset = list_->SelectedRowOffset();
    list_->SetRows(std::move(rows));

    // The game selected before, by its set name; else whatever stands at its old place. The
    // shown game keeps its name: when another game took its place, a click on that one loads it.
    const GameListModel* model = list_->Model();
    list_->SelectRow(FindRowToReselect(
        static_cast<size_t>(model->rowCount()),
        [model](size_t i) -> const std::string& { return model->RowAt(static_cast<int>(i)).name; }, prevName,
        prevRow));
    // Sorting comes after the reselection, so the name search runs over the rows in the loader's
    // order.
    list_->SortColumn(sortColumn_, sortAscending_);
    // The selected game stays where it stood in the view.
    list_->ShowSelectedRow(offset);
    firstLoadDone_ = true;
}

void CGameList::SetCommandsEnabled(bool enabled) {
    if (!enabled) {
        // A second disable while jobs chain keeps the states recorded before the first job, not
        // the already-off ones.
        if (!disabled_.empty())
            return;
        auto off = [this](QObject* o, bool was, auto set) {
            disabled_.emplace_back(o, was);
            set(false);
        };
        for (int id : kListCommands) {
            // A command is looked up as an action first, then as a widget; ids with neither are
            // skipped.
            if (QAction* a = GetCommand(window_.DialogParent(), id))
                off(a, a->isEnabled(), [a](bool on) { a->setEnabled(on); });
            else if (QWidget* w = GetDlgItem(window_.DialogParent(), id))
                off(w, w->isEnabled(), [w](bool on) { w->setEnabled(on); });
        }
        off(list_, list_->isEnabled(), [this](bool on) { list_->setEnabled(on); });
        return;
    }
    // Each object gets back its recorded state, so a command that was off before the job stays
    // off.
    for (auto [object, was] : disabled_) {
        if (auto* a = qobject_cast<QAction*>(object))
            a->setEnabled(was);
        else if (auto* w = qobject_cast<QWidget*>(object))
            w->setEnabled(was);
    }
    disabled_.clear();
}

void CGameList::ShowProgress(qulonglong done, qulonglong total) {
    // Progress arriving after the job ended is ignored, so the hidden overlay is not shown again.
    if (!running_)
        return;
    QString text = runningJob_ == Job::Task ? tr(taskLabel_) : tr("게임 목록 읽는 중…");
    if (total > 0) {
        // The English locale groups thousands with commas: 12345 of 40000 reads "12,345 / 40,000".
        const QLocale grouped(QLocale::English);
        text += QStringLiteral(" %1 / %2").arg(grouped.toString(done), grouped.toString(total));
    }
    progress_->setText(text);
    progress_->setAccessibleName(text);
    PlaceProgress();
    progress_->show();
    progress_->raise();
    // Only tasks get the Stop button; a load ends through a newer request or StopLoading.
    if (runningJob_ == Job::Task) {
        stop_->show();
        stop_->raise();
    }
}

void CGameList::PlaceProgress() {
    // The label is 24 px wider and 12 px taller than its hint, centred on the list; the Stop
    // button is centred 6 px below it.
    const QSize hint = progress_->sizeHint() + QSize(24, 12);
    QRect r(QPoint(0, 0), hint);
    r.moveCenter(list_->geometry().center());
    progress_->setGeometry(r);
    const QSize stop = stop_->sizeHint();
    stop_->setGeometry(QRect(QPoint(r.center().x() - stop.width() / 2, r.bottom() + 6), stop));
}

bool CGameList::eventFilter(QObject* watched, QEvent* event) {
    // The overlay follows the list's moves and resizes while it is shown.
    if (watched == list_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        progress_->isVisible())
        PlaceProgress();
    return QObject::eventFilter(watched, event);
}

void CGameList::ApplyFilter(const QString& text) {
    list_->SetFilter(text);
}

void CGameList::OnRereadRoms() {
    LoadCatalogue();
}

void CGameList::OnCreateDats() {
    // After the dat generation's load, the saved sort and its header mark are applied again.
    Request(Job::CreateDats, [this] { ApplySort(sortColumn_, sortAscending_); });
}

void CGameList::OnCreateAudit() {
    Request(Job::Audit, {});
}

void CGameList::OnShowAvailableChanged() {
    // 1. The flag, stored at once.
    PS::WriteInt(window_.ProgramSettings(), PS::kShowAvailable, showAvailable_ ? 1 : 0);
    // 2. The previous game's changes.
    OfferSave();
    // The edits are cleared whatever the answer, as on a selection change.
    window_.ShownConfig().MarkSaved();
    // 3. Reload, keeping the selection; 4. and 5. when the rows are in.
    LoadCatalogue([this] {
        // 4. The selected game's picture and configuration; it is now the remembered game.
        const int row = list_->GetSelectedRow();
        // After the reload, the selected row becomes the shown game; with none, shownGame_ is
        // reset and a later save goes under "default".
        const std::string name = row < 0 ? std::string() : list_->GetItemText(row, kSetNameColumn);
        emit PictureRequested(name);
        emit ConfigRequested(name.empty() ? std::string("default") : name);
        if (row >= 0)
            shownGame_ = name;
        else
            shownGame_.reset();
        // 5. Something is always selected in a list that has rows.
        if (list_->GetItemCount() > 0 && list_->GetSelectedRow() < 0)
            list_->SelectRow(0);
    });
}

void CGameList::OnColumnClick(int k) {
    if (k < 0 || k >= list_->GetColumnCount())
        return;
    // A new column sorts ascending; the same column flips: column 2 ascending clicked again gives
    // descending.
    const bool ascending = k != list_->GetSortColumn() || !list_->IsSortAscending();
    ApplySort(k, ascending);
}

void CGameList::ApplySort(int column, bool ascending) {
    sortColumn_ = column;
    sortAscending_ = ascending;
    list_->SortColumn(column, ascending);
    list_->SetHeaderMark(HeaderMarkFor(column, ascending));
}

bool CGameList::OfferSave() {
    // True whenever the question was shown, whatever the answer.
    return Offer(MsgButtons::YesNo).has_value();
}

bool CGameList::OfferSaveOrCancel() {
    // Also true when the configuration was unchanged, since no answer is not Cancel.
    return Offer(MsgButtons::YesNoCancel) != MsgAnswer::Cancel;
}

std::optional<MsgAnswer> CGameList::Offer(MsgButtons buttons) {
    if (!window_.ShownConfig().IsChanged())
        return std::nullopt;
    const MsgAnswer answer = ShowMessage("Save settings", "Save", buttons, MsgIcon::Question);
    if (answer == MsgAnswer::Cancel)
        return answer; // nothing changes: the game and its edits stay as they are
    if (answer == MsgAnswer::Yes) {
        // Under the shown game's own name, not that of the row that may have taken its place.
        const std::string name = shownGame_.value_or(std::string());
        emit SaveRequested(name.empty() ? std::string("default") : name);
    }
    return answer;
}
