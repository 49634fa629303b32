#pragma once
// Start-up: the program directory, KiVoGUI.ini, the emulator check, the single-instance guard and
// the main dialog run modally. The settings reach the disk when the dialog object is destroyed.

#include "app/IniFile.h"

#include <functional>
#include <memory>
#include <string>

class CLauncherDlg;

class CLauncherApp {
public:
    CLauncherApp();
    // `executableDir`: the folder taken as the executable's (the portable layout's test).
    explicit CLauncherApp(std::string executableDir);
    ~CLauncherApp();

    // Runs start-up to its end (the main dialog included); returns false always, as the
    // program ends when it returns. The File menu's folder change runs it again on the new folder.
    bool InitInstance();

    // Off: no folder chooser at start (an unattended run); no folder then means "not found".
    void SetMayAskForFolder(bool mayAsk) { mayAskForFolder_ = mayAsk; }

    // Off: KiVoGUI.ini is never written (an unattended picture of the window must not change the
    // user's settings, a refused renderer pane included).
    void SetWritesSettings(bool writes) { writesSettings_ = writes; }

    // What happened, for callers and tests.
    bool EmulatorFound() const { return emulatorFound_; }
    bool DialogRun() const { return dialogRun_; }
    bool HandedToOtherInstance() const { return handedOver_; }

    // Called with the shown main dialog right after it is shown (the screenshot command).
    void SetOnShown(std::function<void(CLauncherDlg&)> onShown) { onShown_ = std::move(onShown); }

private:
    void RunOn(const std::string& programDir);

    std::string executableDir_;
    bool mayAskForFolder_ = true;
    bool writesSettings_ = true;
    CIniFile settings_;
    std::unique_ptr<CLauncherDlg> dialog_;
    std::function<void(CLauncherDlg&)> onShown_;
    bool emulatorFound_ = false;
    bool dialogRun_ = false;
    bool handedOver_ = false;
};
