#include "app/gui/LauncherApp.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "app/ProgramSettings.h"
#include "app/gui/Language.h"
#include "app/gui/ProgramFolderChoice.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "platform/ProgramDirectory.h"
#include "ui/InstanceChecker.h"
#include "ui/ModalRunner.h"

#include <QTimer>

#include <cstdio>

CLauncherApp::CLauncherApp() : CLauncherApp(ExecutableDirectory()) {}

CLauncherApp::~CLauncherApp() = default;

CLauncherApp::CLauncherApp(std::string executableDir) : executableDir_(std::move(executableDir)) {}

bool CLauncherApp::InitInstance() {
    // 1. Without a folder (the chooser cancelled) the executable's own folder gets the usual
    // refusal.
    std::optional<std::string> folder = ProgramFolderForWindow(executableDir_, mayAskForFolder_);
    std::string programDir = folder ? *folder : JoinPath(executableDir_, std::string());
    for (;;) {
        RunOn(programDir);
        folder = TakeProgramFolderSwitch();
        if (!folder)
            return false;
        programDir = *folder;
    }
}

void CLauncherApp::RunOn(const std::string& programDir) {
    // 2-3.
    emulatorFound_ = dialogRun_ = handedOver_ = false;
    ProgramSettings::Open(settings_, programDir);
    const int noKivo = ProgramSettings::ReadInt(settings_, ProgramSettings::kNoKivo);
    // Every window and message from here on is in the chosen language.
    InstallLanguage(ReadLanguageSetting(settings_));

    // 4-5. Exactly 1 lets the front end start without the emulator.
    emulatorFound_ = FileExists(JoinPath(programDir, EmulatorExecutableName()));
    if (!emulatorFound_)
        ShowMessage(std::string(EmulatorExecutableName()) + " not found", std::string(), MsgButtons::Ok,
                    MsgIcon::Stop);
    const int run = emulatorFound_ ? 1 : noKivo;

    if (run == 1) {
        // 8.
        dialog_ = std::make_unique<CLauncherDlg>(programDir);
        // 9-10. A second instance for the same folder hands over to the first and shows nothing;
        // the person who started it is told where the window went.
        CInstanceChecker checker(programDir);
        if (checker.IsAnotherInstanceRunning()) {
            const bool raised = checker.BringOtherInstanceToFront();
            handedOver_ = true;
            std::fprintf(stderr, "KiVoGUI: already running for %s; %s\n", programDir.c_str(),
                         raised ? "its window was brought to the front" : "it did not answer");
        } else {
            if (onShown_) {
                CLauncherDlg* dlg = dialog_.get();
                QTimer::singleShot(0, dlg, [this, dlg] { onShown_(*dlg); });
            }
            dialogRun_ = true;
            RunModal(*dialog_);
        }
    }

    // 11. The dialog's store writes KiVoGUI.ini now if it was changed; the app's own store, never
    // changed, is released with the application object. A failed write is told once: the
    // settings of the session would otherwise be lost without a word.
    if (dialog_ && !writesSettings_)
        dialog_->Settings().SetAutoSave(false);
    else if (dialog_ && !ProgramSettings::Save(dialog_->Settings()))
        ShowMessage(ProgramSettings::NotSavedMessage(programDir), std::string(), MsgButtons::Ok,
                    MsgIcon::Stop);
    dialog_.reset();
}
