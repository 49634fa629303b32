#pragma once
// What the main window offers the features that live in it (launch, emulator settings,
// controller, trainer, the configuration pane): the window implements these two interfaces and
// each feature's window part sees nothing else of it.

#include <string>

class CIniFile;
class QWidget;
struct GameConfig;
struct GameRow;
struct LaunchWindowState;

// The configuration of the game the window shows (its renderer pages, the flags kgcfg records)
// and whether it changed since it was loaded or saved.
class IShownConfig {
public:
    virtual ~IShownConfig() = default;

    // The flags and the page in front as kgcfg holds them.
    virtual GameConfig Flags() const = 0;
    virtual void SetUseController(bool on) = 0;
    // The window's part of a launch: the page in front, the pages' values, the flags.
    virtual void FillLaunchState(LaunchWindowState& state) const = 0;
    // "default" when no game is selected or its row has no set name, else the set name.
    virtual std::string ConfigName() const = 0;
    // kgcfg/<name>.cfg alone (flags and the page in front).
    virtual bool WriteConfigFile(const std::string& name) = 0;

    // Changed: a flag was switched, a page edited or another page brought to the front since the
    // last load or save. Leaving the game then asks whether to save it.
    virtual bool IsChanged() const = 0;
    virtual void MarkChanged() = 0;
    // The shown configuration was stored elsewhere (a launch saved it): nothing is left to save.
    virtual void MarkSaved() = 0;
};

class ILauncherContext {
public:
    virtual ~ILauncherContext() = default;

    // The program directory (ends in a separator) and the window the dialogs belong to.
    virtual const std::string& ProgramDir() const = 0;
    virtual QWidget* DialogParent() = 0;
    // The program settings store (KiVoGUI.ini), open for the window's whole life.
    virtual CIniFile& ProgramSettings() = 0;

    // The selected game's row; nullptr when none is selected.
    virtual const GameRow* SelectedGame() const = 0;
    // The selected game's set name (at most 255 bytes); empty when none is selected.
    virtual std::string SelectedSetName() const = 0;
    virtual IShownConfig& ShownConfig() = 0;

    // Reads the catalogue again (the ROM folder or the emulator settings changed).
    virtual void ReloadCatalogue() = 0;
    // Up while the catalogue loads: commands that need the list wait.
    virtual bool IsLoading() const = 0;

    // An emulator started from the window runs between these two: the window hides and its
    // picture rollover pauses, then both come back.
    virtual void BeginExternalRun() = 0;
    virtual void EndExternalRun() = 0;
};
