// KiVoGUI: start-up lives in CLauncherApp.
#include "app/MessageService.h"
#include "app/gui/LauncherApp.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "platform/ProgramDirectory.h"
#include "ui/QtMessageService.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Usage text: --help prints it to standard output, and an unknown argument prints it to standard
// error after the error line.
constexpr const char* kUsage =
    "Usage: KiVoGUI [--program-dir DIR] [--screenshot FILE.png]\n"
    "  --program-dir DIR     use DIR as the program directory (default: the executable's folder when\n"
    "                        kivo is there, else the folder chosen before, else ask for one)\n"
    "  --screenshot FILE     save a picture of the main window once it is shown, then end\n"
    "  --help, --version\n";

} // namespace

// Exit status: 0 on success, 2 on an unknown argument or an option with no value, 1 when the
// screenshot cannot be written or the launcher's dialog did not run.
int main(int argc, char** argv) {
    // Answered before any display is needed.
    for (int i = 1; i < argc; ++i) {
        // Checked before the QApplication exists, so they work with no display; the first of the
        // two found wins, wherever it stands among the other arguments.
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("KiVoGUI %s\n", AppVersion());
            return 0;
        }
    }

    QApplication app(argc, argv); // takes Qt's own options out of argv
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId()));
    std::string programDir;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option needs a following value: a trailing "--program-dir" falls to the error branch.
        // A repeated option keeps its last value.
        if ((arg == "--program-dir" || arg == "--screenshot") && i + 1 < argc) {
            (arg == "--program-dir" ? programDir : screenshot) = argv[++i];
        } else {
            std::fprintf(stderr, "KiVoGUI: unknown argument %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    // An empty DIR counts as not given.
    if (!programDir.empty())
        SetProgramDirectory(programDir);

    // Both services live on this stack until main returns; the service is reset to null after
    // InitInstance, before they go away.
    QtMessageService qtMessages;
    StderrMessageService stderrMessages;
    // An unattended screenshot run must not wait for anyone: messages go to standard error.
    SetMessageService(screenshot.empty() ? static_cast<IMessageService*>(&qtMessages) : &stderrMessages);

    CLauncherApp launcher;
    int status = 0;
    if (!screenshot.empty()) {
        // A screenshot run never opens the folder chooser and writes no settings.
        launcher.SetMayAskForFolder(false);
        launcher.SetWritesSettings(false);
        // Captures by reference, so a failed save sets the status that main returns; done(0)
        // closes the dialog so InitInstance can return.
        launcher.SetOnShown([&screenshot, &status](CLauncherDlg& dlg) {
            dlg.GameListLogic()->WaitForLoad(); // the picture shows the list, not its progress
            if (!dlg.grab().save(QString::fromStdString(screenshot))) {
                std::fprintf(stderr, "KiVoGUI: cannot write %s\n", screenshot.c_str());
                status = 1;
            }
            dlg.done(0);
        });
    }
    launcher.InitInstance();
    SetMessageService(nullptr);
    if (!screenshot.empty() && !launcher.DialogRun())
        status = 1;
    return status;
}
