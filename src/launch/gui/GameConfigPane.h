#pragma once
// The shown game's configuration in the main window: the renderer property sheet with its four
// pages (the page in front is the game's renderer), the use-controller-plug-in flag, the
// game-specific box IDC_USE_GAME_SETTINGS and the trainer box IDC_USE_TRAINER, and whether any of
// it changed. It loads and saves kgcfg/<name>.cfg and the four rcfg/ files of a configuration
// name, answers the game list's questions when the shown game changes, and handles the buttons
// IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS and IDC_SET_AS_DEFAULT.

#include "launch/GameConfig.h"
#include "renderer/RendererSettings.h"
#include "ui/LauncherContext.h"

#include <QObject>
#include <QString>

#include <string>

class CDlgPropSheet;
class CPPD3D;
class CPPGlide;
class CPPOpenGL;
class CPPSoftGPU;
class CPropertyPage;
struct LaunchWindowState;

class CGameConfigPane : public QObject, public IShownConfig {
    Q_OBJECT
public:
    // Creates the sheet and its four pages over the window's area IDC_RENDERER_AREA, pages in
    // index order, each existing with its values before any file is loaded.
    explicit CGameConfigPane(ILauncherContext& window);

    // The main window's initialisation: remembers the window title and loads "default".
    void Init();

    CDlgPropSheet* Sheet() const { return sheet_; }
    CPropertyPage* Page(int index) const;
    // The renderer page in front: 0 D3D, 1 OpenGL, 2 Glide, 3 SoftGPU.
    int ActivePage() const;
    void SetActivePage(int index);
    // The four pages' values, moved out of their controls.
    RendererSettingsSet PageValues() const;

    // The flags kgcfg records besides the renderer.
    bool UseController() const { return useController_; }
    void SetUseController(bool on) override { useController_ = on; }
    bool GameSpecific() const; // IDC_USE_GAME_SETTINGS
    void SetGameSpecific(bool on);
    bool UseTrainer() const; // IDC_USE_TRAINER
    void SetUseTrainer(bool on);
    // The flags and the active page's type name as kgcfg holds them.
    GameConfig Config() const;
    GameConfig Flags() const override { return Config(); }

    // The window's part of a launch: active page, page values, flags.
    void FillLaunchState(LaunchWindowState& state) const override;

    // "default" when no game is selected or its row has no set name, else the set name.
    std::string ConfigName() const override;

    // kgcfg/<name>.cfg (created with defaults when missing), the four renderer files into their
    // pages, the recorded renderer in front, IDC_USE_GAME_SETTINGS/IDC_USE_TRAINER/use-controller set;
    // nothing counts as changed afterwards.
    void LoadGameConfig(const std::string& name);
    // kgcfg/<name>.cfg with the active page as renderer, then the four renderer files. A file
    // that cannot be written is reported. Saving the shown configuration clears its change flags.
    bool SaveGameConfig(const std::string& name);
    // kgcfg/<name>.cfg alone (flags and the active page), as button IDC_USE_GAME_SETTINGS and the controller
    // dialog store them.
    bool WriteGameConfigFile(const std::string& name);
    bool WriteConfigFile(const std::string& name) override { return WriteGameConfigFile(name); }

    // A page was edited or another page is in front since the last load or save.
    bool ConfigChanged() const;
    void ClearChangeFlags();

    // The mark a command sets when it changed the game's configuration (a flag switched, the
    // defaults shown); loading or saving the shown game clears it.
    bool MarkedChanged() const { return markedChanged_; }
    void SetMarkedChanged(bool changed) { markedChanged_ = changed; }
    bool IsChanged() const override { return markedChanged_ || ConfigChanged(); }
    void MarkChanged() override { markedChanged_ = true; }
    void MarkSaved() override;

    // Buttons shown with the pane.
    void OnSave();         // IDC_SAVE_CONFIG
    void OnRestore();      // IDC_RESTORE_CONFIG
    void OnLoadDefaults(); // IDC_LOAD_DEFAULTS
    void OnSetAsDefault(); // IDC_SET_AS_DEFAULT

private:
    ILauncherContext& window_;
    CDlgPropSheet* sheet_ = nullptr;
    CPPD3D* d3d_ = nullptr;
    CPPOpenGL* openGL_ = nullptr;
    CPPGlide* glide_ = nullptr;
    CPPSoftGPU* softGpu_ = nullptr;
    bool useController_ = false;
    bool markedChanged_ = false;
    int loadedPage_ = 0;
    QString title_;
};
