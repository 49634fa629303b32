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
    ~CLauncherApp();

    // Runs start-up to its end (the main dialog included); returns false always, as the
    // program ends when it returns.
    bool InitInstance();

    // What happened, for callers and tests.
    bool EmulatorFound() const { return emulatorFound_; }
    bool DialogRun() const { return dialogRun_; }
    bool HandedToOtherInstance() const { return handedOver_; }

    // Called with the shown main dialog right after it is shown (the screenshot command).
    void SetOnShown(std::function<void(CLauncherDlg&)> onShown) { onShown_ = std::move(onShown); }

private:
    CIniFile settings_;
    std::unique_ptr<CLauncherDlg> dialog_;
    std::function<void(CLauncherDlg&)> onShown_;
    bool emulatorFound_ = false;
    bool dialogRun_ = false;
    bool handedOver_ = false;
};
