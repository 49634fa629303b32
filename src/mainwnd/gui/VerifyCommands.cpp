/*
 * Wires the File menu and context menu commands to Run, which packs a check of the given sets into
 * a catalogue job for the game list's worker and hands its result to Finished once the list
 * reports the job done. The job and the completion callback share one VerifyResult through a
 * shared_ptr: the worker fills it, and the completion reads it only afterwards. Finished writes
 * the report file with the local time when asked, then shows the report dialog modally.
 */
#include "mainwnd/gui/VerifyCommands.h"

#include "app/MessageService.h"
#include "catalogue/gui/VerifyReportDlg.h"
#include "mainwnd/gui/GameList.h"
#include "platform/ProgramDirectory.h"
#include "ui/CtrlId.h"
#include "ui/LauncherContext.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAction>

#include <ctime>
#include <memory>

namespace {

// The progress line over the list, in the list's context.
constexpr const char* kProgressLabel = QT_TRANSLATE_NOOP("CGameList", "ROM 내용 검사 중…");

// The worker's sink seen as the check's progress: its stop request and its counters.
class SinkProgress : public IVerifyProgress {
public:
    explicit SinkProgress(ICatalogueSink& sink) : sink_(sink) {}
    bool StopRequested() override { return sink_.StopRequested(); }
    void Progress(size_t done, size_t total) override { sink_.Progress(done, total); }

private:
    // A reference only: each SinkProgress is built inside the job for one run and does not outlive
    // the sink it was given.
    ICatalogueSink& sink_;
};

} // namespace

CVerifyCommands::CVerifyCommands(ILauncherContext& window, CGameList& list)
    : QObject(window.DialogParent()), window_(window), list_(list) {}

void CVerifyCommands::Attach() {
    if (QAction* a = GetCommand(window_.DialogParent(), ID_FILE_VERIFY_ROMS))
        connect(a, &QAction::triggered, this, &CVerifyCommands::OnVerifyRoms);
    if (QAction* a = GetCommand(window_.DialogParent(), ID_CTX_VERIFY_GAME))
        connect(a, &QAction::triggered, this, &CVerifyCommands::OnVerifyGame);
}

void CVerifyCommands::OnVerifyRoms() {
    // No set names and saving on; OnVerifyGame passes one name and saving off.
    Run({}, true);
}

void CVerifyCommands::OnVerifyGame() {
    const std::string name = window_.SelectedSetName();
    // Without a selection nothing runs and nothing is shown.
    if (!name.empty())
        Run({name}, false);
}

void CVerifyCommands::Run(std::vector<std::string> sets, bool save) {
    auto result = std::make_shared<VerifyResult>();
    const std::string dir = window_.ProgramDir();
    // The job captures its own copy, so a later SetVerifier does not change a check already
    // running.
    Verifier verify = verifier_;
    if (!verify)
        verify = [](const std::string& d, const std::vector<std::string>& s, IVerifyProgress& p) {
            return VerifyRoms(d, s, p);
        };
    CatalogueJob work = [dir, sets = std::move(sets), result, verify](ICatalogueSink& sink, std::string&) {
        SinkProgress progress(sink);
        *result = verify(dir, sets, progress);
        CatalogueLoadResult r;
        // Only the stop flag goes back to the list; the verify data stays in the shared result.
        r.stopped = result->stopped;
        return r;
    };
    list_.RunTask(kProgressLabel, std::move(work), [this, result, save](bool stopped) {
        // A stopped check saw only some games: nothing is saved or shown.
        if (!stopped && !result->stopped)
            Finished(*result, save);
    });
}

void CVerifyCommands::Finished(const VerifyResult& result, bool save) {
    std::string savedTo;
    if (save) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The path is built here only for the message and for the dialog; the writer is given the
        // program directory itself.
        const std::string path = JoinPath(window_.ProgramDir(), kVerifyFileName);
        if (WriteVerifyReport(window_.ProgramDir(), result, local))
            savedTo = path;
        else
            ShowMessage(path + " was not created");
    }
    // savedTo stays empty when nothing was saved, whether saving was off or the write failed.
    CVerifyReportDlg report(result, savedTo, window_.DialogParent());
    RunModal(report);
}
