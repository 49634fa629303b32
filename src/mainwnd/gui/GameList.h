#pragma once
// The main window's game list: the catalogue loaded into the list, header-click sorting, the
// show-available filter, the catalogue commands (re-read ROMs, create dats, audit) and the
// selection handling that changes the shown game. It owns the list's view state (sort column and
// direction, show-available, the game whose configuration is shown) and reads and stores it in
// the program settings; it asks the window for nothing but what ILauncherContext offers, and
// tells the rest of the window through its signals which game to show.

#include "app/MessageService.h"
#include "catalogue/Catalogue.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/CatalogueLoader.h"
#include "ui/SettingBinder.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CListCtrlEx;
class ILauncherContext;
class CCatalogueLoader;
class CGameListFilter;
class QAbstractButton;
class QLabel;

class CGameList : public QObject {
    Q_OBJECT
public:
    // `list` is the window's list control; the commands are looked up in the window by their ids.
    CGameList(ILauncherContext& window, CListCtrlEx& list);
    ~CGameList() override;

    // Connects the header clicks, the selection, button IDC_REREAD_ROMS and commands
    // ID_OPTIONS_CREATE_DATS, ID_OPTIONS_CREATE_AUDIT and ID_VIEW_SHOW_AVAILABLE, and puts the
    // filter box above the list.
    void Attach();

    // The view state from the program settings (show-available, sort column and direction), read
    // once as the window starts; the sort and its header mark are applied at once.
    void ReadViewSettings();
    // The sort and the game selected (its number, for "show the selected game at start") into the
    // program settings as the window closes.
    void StoreViewSettings();
    // Selects the game stored as selected when the window closed last, shows it and loads its
    // configuration; nothing when that game is not in the list.
    void SelectPreviousGame();

    // The window's catalogue load, on a worker thread: busy flag up, the commands that need the
    // list off and progress shown meanwhile; when it ends, the rows come in as if each game were
    // inserted at the top, the selection is kept by set name (else by index) and stays where it
    // stood in the view, and the rows are sorted by the current column and direction. `then`
    // runs after that. A request while a load runs restarts it (an audit or a dat generation
    // that runs is finished first); every `then` still runs, in order, after the last load.
    void LoadCatalogue(std::function<void()> then = {});
    bool IsLoading() const;
    // Blocks until no load runs or is queued, handling events meanwhile (tests, benchmarks).
    void WaitForLoad();
    // Ends a running load promptly (the window closes): the game being read is finished, the
    // rows stay as they were, nothing queued runs.
    void StopLoading();
    // Whether a load has put its rows in since the window started.
    bool FirstLoadDone() const { return firstLoadDone_; }
    // The start-up question was answered Yes: the next load generates the dats first.
    void GenerateDatsBeforeNextLoad() { generateFirst_ = true; }

    // What the worker runs for a load (tests put a slow one here); the core load by default.
    using CoreLoader = std::function<CatalogueLoadResult(const std::string& programDir, ICatalogueSink&,
                                                         std::string& auditText)>;
    void SetCoreLoader(CoreLoader loader) { coreLoader_ = std::move(loader); }
    CCatalogueLoader* Loader() const { return loader_; }
    // The progress line shown over the list while a load runs ("게임 목록 읽는 중… 12,345 / 40,000").
    QLabel* ProgressLabel() const { return progress_; }
    CGameListFilter* Filter() const { return filter_; }

    // The filter box's text: the rows shown, the selection kept when its row stays.
    void ApplyFilter(const QString& text);

    // Runs `work` on the list's worker as a load runs (the commands that need the list off, the
    // progress over the list with `label`, a Stop button under it) but leaves the rows alone;
    // `done(stopped)` runs on this thread when it ends. False (nothing started) while a job runs.
    bool RunTask(const char* label, CatalogueJob work, std::function<void(bool stopped)> done);
    QAbstractButton* StopButton() const { return stop_; }

    void OnRereadRoms();       // IDC_REREAD_ROMS
    void OnCreateDats();       // ID_OPTIONS_CREATE_DATS: generate, load, then the saved sort
    void OnCreateAudit();      // ID_OPTIONS_CREATE_AUDIT
    void OnColumnClick(int k); // header click
    // A click on a row or a change of the selected row: when another game is now selected, the
    // save question for the one left, then the new game's picture and configuration.
    void OnSelectionChanged();

    // Sorts by `column` in a direction, records it as the list's sort state and sets the header
    // mark. A column outside the list leaves the rows as they are.
    void ApplySort(int column, bool ascending);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }
    bool ShowAvailable() const { return showAvailable_; }

    // The set name of the game whose configuration the window shows ("" for a row without one);
    // nothing before a game was shown. It follows its game as rows move.
    const std::optional<std::string>& ShownGame() const { return shownGame_; }

    // "Save settings" when the shown configuration changed; on Yes, SaveRequested with the shown
    // game's set name, or "default". True when it was asked.
    bool OfferSave();
    // The same question with Cancel beside Yes and No, before the window closes: false when the
    // user cancelled (nothing saved, nothing cleared).
    bool OfferSaveOrCancel();

    const std::string& AuditText() const { return auditText_; }

signals:
    // Show a game's pictures: its set name, or "default" for a row without one (the panel adds
    // ".jpg"). Emitted on every change of the shown game.
    void PictureRequested(const std::string& name);
    // Load the configuration of a name (a set name or "default").
    void ConfigRequested(const std::string& name);
    // Save the shown configuration under a name (a set name or "default").
    void SaveRequested(const std::string& name);

private:
    enum class Job { Load, CreateDats, Audit, Task }; // Load..Audit: each later one includes a load
    void Request(Job job, std::function<void()> then);
    void StartJob(Job job);
    void OnJobFinished(bool stopped);
    void PutRows(std::vector<GameRow> rows);
    // ID_VIEW_SHOW_AVAILABLE was switched: reload with the new filter, keeping the selection.
    void OnShowAvailableChanged();
    void SetCommandsEnabled(bool enabled);
    void ShowProgress(qulonglong done, qulonglong total);
    void PlaceProgress();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The question and the save on Yes; nothing when the configuration is unchanged.
    std::optional<MsgAnswer> Offer(MsgButtons buttons);

    ILauncherContext& window_;
    CListCtrlEx* list_;
    std::string auditText_; // grows with every load until an audit writes it

    // View state.
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    bool showAvailable_ = false;
    std::optional<std::string> shownGame_;
    CSettingBinder viewChecks_{this};
    // Up while a selection change asks and loads: the selections that makes are not the user's.
    bool changingGame_ = false;

    CCatalogueLoader* loader_ = nullptr;
    CGameListFilter* filter_ = nullptr;
    QLabel* progress_ = nullptr;
    QAbstractButton* stop_ = nullptr;
    const char* taskLabel_ = nullptr;
    CatalogueJob taskWork_;
    std::function<void(bool stopped)> taskDone_;
    CoreLoader coreLoader_;
    bool running_ = false;
    Job runningJob_ = Job::Load;
    bool queued_ = false;
    Job queuedJob_ = Job::Load;
    std::vector<std::function<void()>> thens_;
    bool generateFirst_ = false;
    bool firstLoadDone_ = false;
    std::vector<std::pair<QObject*, bool>> disabled_; // commands switched off during a load
};
