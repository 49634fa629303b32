#pragma once
// The shown game's configuration in the main window: the renderer property sheet with its four
// pages (the page in front is the game's renderer), the use-controller-plug-in flag, the
// game-specific box 1041 and the trainer box 1121. It loads and saves kgcfg/<name>.cfg and the
// four rcfg/ files of a configuration name, answers the game list's questions when the shown
// game changes, and handles the buttons 1042, 1046, 1047 and 1058.

#include "launch/GameConfig.h"
#include "renderer/RendererSettings.h"

#include <QObject>
#include <QString>

#include <string>

class CDlgPropSheet;
class CLauncherDlg;
class CPPD3D;
class CPPGlide;
class CPPOpenGL;
class CPPSoftGPU;
class CPropertyPage;
struct GameListHooks;
struct LaunchWindowState;

class CGameConfigPane : public QObject {
    Q_OBJECT
public:
    // Creates the sheet and its four pages over the area 1166 of the dialog, pages in index
    // order, each existing with its values before any file is loaded.
    explicit CGameConfigPane(CLauncherDlg& dialog);

    // The main window's initialisation: remembers the window title and loads "default".
    void Init();
    // Fills the game list's configChanged, clearChangeFlags, saveConfig and loadConfig.
    void InstallHooks(GameListHooks& hooks);

    CDlgPropSheet* Sheet() const { return sheet_; }
    CPropertyPage* Page(int index) const;
    // The renderer page in front: 0 D3D, 1 OpenGL, 2 Glide, 3 SoftGPU.
    int ActivePage() const;
    void SetActivePage(int index);
    // The four pages' values, moved out of their controls.
    RendererSettingsSet PageValues() const;

    // The flags kgcfg records besides the renderer.
    bool UseController() const { return useController_; }
    void SetUseController(bool on) { useController_ = on; }
    bool GameSpecific() const; // 1041
    void SetGameSpecific(bool on);
    bool UseTrainer() const; // 1121
    void SetUseTrainer(bool on);
    // The flags and the active page's type name as kgcfg holds them.
    GameConfig Config() const;

    // The window's part of a launch: active page, page values, flags.
    void FillLaunchState(LaunchWindowState& state) const;

    // "default" when no game is selected or its row has no set name, else the set name.
    std::string ConfigName() const;

    // kgcfg/<name>.cfg (created with defaults when missing), the four renderer files into their
    // pages, the recorded renderer in front, 1041/1121/use-controller set; nothing counts as
    // changed afterwards.
    void LoadGameConfig(const std::string& name);
    // kgcfg/<name>.cfg with the active page as renderer, then the four renderer files. A file
    // that cannot be written is reported. Saving the shown configuration clears its change flags.
    bool SaveGameConfig(const std::string& name);
    // kgcfg/<name>.cfg alone (flags and the active page), as button 1041 and the controller
    // dialog store them.
    bool WriteGameConfigFile(const std::string& name);

    // A page was edited or another page is in front since the last load or save.
    bool ConfigChanged() const;
    void ClearChangeFlags();

    // Buttons shown with the pane.
    void OnSave();         // 1042
    void OnRestore();      // 1046
    void OnLoadDefaults(); // 1047
    void OnSetAsDefault(); // 1058

private:
    CLauncherDlg& dlg_;
    CDlgPropSheet* sheet_ = nullptr;
    CPPD3D* d3d_ = nullptr;
    CPPOpenGL* openGL_ = nullptr;
    CPPGlide* glide_ = nullptr;
    CPPSoftGPU* softGpu_ = nullptr;
    bool useController_ = false;
    int loadedPage_ = 0;
    QString title_;
};
