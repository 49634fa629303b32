#pragma once
// The GUI tests' fixture: a temporary program directory with a stand-in `kivo` and a KiVoGUI.ini
// given by the test, recording stand-ins for message boxes, processes, opened URLs and modal
// dialogs, and a CLauncherDlg built on it.
//
//   LauncherFixture f;                       // kivo present, ini "[Version] Ini version=1.5", no dats
//   f.WriteDat("sfex", 3, "Street Fighter EX");   // without any dat the load generates them
//   f.WriteIni("[Options]\r\nShowOutput=1\r\n");  // before Build(): the whole KiVoGUI.ini
//   CLauncherDlg& dlg = f.Build();           // constructed and shown (its initialisation ran)
//   SendCommand(&dlg, IDC_SHOW_OUTPUT);      // drive controls and commands by id
//   f.messages.answers.push_back(MsgAnswer::No);   // scripted message-box answers
//   f.AnswerNextDialog([](QDialog& d) { ...; return QDialog::Accepted; });
//   f.CloseWindow();                         // the window's close (stores the close settings)
//   f.Destroy();                             // the dialog object goes: KiVoGUI.ini is written
//   f.IniValue("Program Settings", "X Offset");
//
// Start-up itself: SetProgramDirectory(f.ProgramDir()); queue an answer for the main dialog
// (AnswerNextDialog: it gets the shown CLauncherDlg); CLauncherApp app; app.InitInstance().
//
// Modal dialogs opened while the fixture lives are handed, in order, to the functions queued
// with AnswerNextDialog; a dialog with nothing queued is rejected and its class name recorded
// in unexpectedDialogs. Processes are not started: `runner` records each argument vector and
// answers with `runner.nextStatus` / `runner.nextOutput`. URLs opened through OpenUrl are
// recorded in openedUrls (and succeed unless urlOpenSucceeds is false).
//
// Each fixture points XDG_RUNTIME_DIR, XDG_CONFIG_HOME and XDG_DESKTOP_DIR at folders of its own
// (userDirs: runtime/, config/, Desktop/), restored when it ends: the instance guard's socket,
// the remembered program folder and the desktop shortcuts of one test never meet another test's,
// another test program's running at the same time, or the user's.

#include "app/ProcessRunner.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "ui/ModalRunner.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingProcessRunner : public ProcessRunner {
public:
    RecordingProcessRunner();
    ~RecordingProcessRunner() override;
    RecordingProcessRunner(const RecordingProcessRunner&) = delete;
    RecordingProcessRunner& operator=(const RecordingProcessRunner&) = delete;

    RunStatus RunAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                         const std::string& workingDir) override;
    CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                               const std::string& workingDir, std::size_t maxBytes) override;

    struct Run {
        std::vector<std::string> argv;
        std::string workingDir;
        bool captured;
    };
    std::vector<Run> runs;
    RunStatus nextStatus = RunStatus::Ok;
    std::string nextOutput;

private:
    ProcessRunner* previous_;
};

class LauncherFixture {
public:
    // `withEmulator`: put the stand-in `kivo` into the program directory.
    explicit LauncherFixture(bool withEmulator = true);
    ~LauncherFixture();
    LauncherFixture(const LauncherFixture&) = delete;
    LauncherFixture& operator=(const LauncherFixture&) = delete;

    // The program directory (ends in '/').
    const std::string& ProgramDir() const { return dir.Path(); }
    // Replaces KiVoGUI.ini with `content`.
    void WriteIni(std::string_view content);
    // dats/<set>.dat of one game with no ROM information, so the start-up catalogue load finds
    // a catalogue and asks nothing.
    void WriteDat(const std::string& set, int gameNumber, const std::string& title);
    // KiVoGUI.ini as it is on disk (empty when missing).
    std::string IniText() const;
    // A value of KiVoGUI.ini on disk; `def` when missing.
    std::string IniValue(std::string_view section, std::string_view key,
                         std::string_view def = "<missing>") const;

    // Builds the main dialog on the program directory and shows it (runs its initialisation).
    // `beforeShow`, when set, gets the dialog between its construction and its initialisation
    // (to set the game list's hooks, for instance).
    // The catalogue load it starts runs on a worker: Build() waits for it (and for whatever
    // load the tests start: WaitForLoad()); BuildLoading() returns while it may still run.
    CLauncherDlg& Build();
    CLauncherDlg& BuildLoading();
    void WaitForLoad();
    std::function<void(CLauncherDlg&)> beforeShow;
    CLauncherDlg& Dialog() { return *dialog_; }
    bool HasDialog() const { return dialog_ != nullptr; }
    // The window's close: close settings stored, the dialog ends.
    void CloseWindow();
    // Destroys the dialog object; its store writes KiVoGUI.ini.
    void Destroy();

    void AnswerNextDialog(std::function<int(QDialog&)> answer) {
        dialogAnswers_.push_back(std::move(answer));
    }

    TempDir dir;
    TempDir userDirs;
    std::string RuntimeDir() const { return userDirs / "runtime"; }
    std::string ConfigHome() const { return userDirs / "config"; }
    std::string DesktopDir() const { return userDirs / "Desktop"; }
    RecordingMessageService messages;
    RecordingProcessRunner runner;
    std::vector<QUrl> openedUrls;
    bool urlOpenSucceeds = true;
    QStringList unexpectedDialogs;

private:
    std::deque<std::function<int(QDialog&)>> dialogAnswers_;
    std::unique_ptr<CLauncherDlg> dialog_;
    std::unique_ptr<ScopedModalHook> modalHook_;
    struct SavedVariable {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<SavedVariable> savedEnv_;
};
