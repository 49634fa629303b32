#pragma once
// The main window's game list: the catalogue loaded into the list, header-click sorting, the
// show-available filter and the catalogue commands (re-read ROMs, create dats, audit). It works
// on the dialog's own state (busy flag, remembered row, sort state, filter flag), which the
// dialog stores on close.

#include "app/MessageService.h"
#include "catalogue/Catalogue.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/CatalogueLoader.h"

#include <QObject>

#include <utility>
#include <vector>

#include <functional>
#include <optional>
#include <string>

class CLauncherDlg;
class CListCtrlEx;

// What the list asks of the rest of the window while it changes the shown game. Each hook may be
// left empty until the part that answers it exists.
struct GameListHooks {
    // The configuration of the game being left counts as changed beyond the dialog's own flag
    // (a renderer page modified, another page active).
    std::function<bool()> configChanged;
    // Clears the renderer pages' change flags.
    std::function<void()> clearChangeFlags;
    // Saves the configuration under a name (a set name or "default").
    std::function<void(const std::string& name)> saveConfig;
    // Loads the configuration of a name.
    std::function<void(const std::string& name)> loadConfig;
    // Shows a game's pictures (the set name, or "default" on a selection change of a row without
    // one; the panel adds ".jpg"). Called on every change of the shown game.
    std::function<void(const std::string& name)> showPicture;
};

class CCatalogueLoader;
class CGameListFilter;
class QAbstractButton;
class QLabel;

class CGameList : public QObject {
    Q_OBJECT
public:
    explicit CGameList(CLauncherDlg& dialog, GameListHooks hooks = {});
    ~CGameList() override;

    // Connects the header clicks, button IDC_REREAD_ROMS and commands ID_OPTIONS_CREATE_DATS, ID_OPTIONS_CREATE_AUDIT and ID_VIEW_SHOW_AVAILABLE, and puts the
    // filter box above the list.
    void Attach();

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
    void OnShowAvailable();    // ID_VIEW_SHOW_AVAILABLE
    void OnColumnClick(int k); // header click

    // Sorts by `column` in a direction, records it as the dialog's sort state and sets the
    // header mark. A column outside the list leaves the rows as they are.
    void ApplySort(int column, bool ascending);

    // "Save settings" when the game being left changed (the dialog's flag or the hook); saves
    // under that game's set name, or "default", on Yes. True when it was asked.
    bool OfferSave();
    // The same question with Cancel beside Yes and No, before the window closes: false when the
    // user cancelled (nothing saved, nothing cleared).
    bool OfferSaveOrCancel();

    GameListHooks& Hooks() { return hooks_; }
    const std::string& AuditText() const { return auditText_; }

private:
    enum class Job { Load, CreateDats, Audit, Task }; // Load..Audit: each later one includes a load
    void Request(Job job, std::function<void()> then);
    void StartJob(Job job);
    void OnJobFinished(bool stopped);
    void PutRows(std::vector<GameRow> rows);
    void SetCommandsEnabled(bool enabled);
    void ShowProgress(qulonglong done, qulonglong total);
    void PlaceProgress();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // After rows moved: the remembered row follows the game whose configuration is loaded.
    void FollowRememberedGame(const std::string& rememberedName);
    std::string RememberedName() const;
    // The question and the save on Yes; nothing when the configuration is unchanged.
    std::optional<MsgAnswer> Offer(MsgButtons buttons);

    CLauncherDlg& dlg_;
    CListCtrlEx* list_;
    GameListHooks hooks_;
    std::string lostName_;  // the loaded game after its row went away (see FollowRememberedGame)
    std::string auditText_; // grows with every load until an audit writes it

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
    bool wasBusy_ = false;
    bool generateFirst_ = false;
    bool firstLoadDone_ = false;
    std::vector<std::pair<QObject*, bool>> disabled_; // commands switched off during a load
};
