#pragma once
// The main dialog: the game list, the screenshot, the launch and configuration buttons, the
// network-play controls, the menu bar and the game context menu. It keeps its layout while the
// user resizes it and holds the program settings store (KiVoGUI.ini) for its whole life; the
// store writes itself when the dialog object is destroyed.

#include "app/IniFile.h"
#include "ui/DialogUnits.h"
#include "ui/LauncherContext.h"
#include "ui/SettingBinder.h"

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>

class CGameConfigPane;
class CGameContextMenu;
class CGameList;
class CLauncherKeyboard;
class CScreenshotPanel;
class CEmulatorCfgCommands;
class CListCtrlEx;
class CTrainerCommands;
class CInstanceChecker;
class CIpAddressCtrl;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSizeGrip;

class CLauncherDlg : public QDialog, public ILauncherContext {
    Q_OBJECT
public:
    // `programDir` ends in a separator. Nothing is read or written until the dialog is first
    // shown (its initialisation runs then), so a dialog that is never shown writes nothing.
    explicit CLauncherDlg(std::string programDir, QWidget* parent = nullptr);
    ~CLauncherDlg() override;

    // --- The parts the window is composed of (the start-up code and tests reach them here). ---
    CListCtrlEx* GameList() const { return list_; }
    CIniFile& Settings() { return settings_; }
    // Catalogue loads, sorting, the filter, the catalogue commands and the selection handling.
    CGameList* GameListLogic() const { return gameList_; }
    // The shown game's configuration: renderer pages, IDC_USE_GAME_SETTINGS/IDC_USE_TRAINER, the
    // use-controller flag.
    CGameConfigPane* ConfigPane() const { return configPane_; }

    // --- What the features see of the window. ---
    const std::string& ProgramDir() const override { return programDir_; }
    QWidget* DialogParent() override { return this; }
    CIniFile& ProgramSettings() override { return settings_; }
    const GameRow* SelectedGame() const override;
    std::string SelectedSetName() const override;
    IShownConfig& ShownConfig() override;
    void ReloadCatalogue() override;
    bool IsLoading() const override;
    void BeginExternalRun() override;
    void EndExternalRun() override;

    // --- Layout state. ---
    int XOffset() const { return xOffset_; }
    int YOffset() const { return yOffset_; }
    QSize ClientSize() const;
    // The size the initialisation gave the window with the renderer panel hidden and no offsets.
    QSize InitialSize() const { return initialSize_; }
    const DialogUnits& Units() const { return units_; }

    // The game list's context menu.
    CGameContextMenu* GameMenu() const { return gameMenu_; }
    // The Tab order and the filter's Down key.
    CLauncherKeyboard* Keyboard() const { return keyboard_; }
    // Main menu check marks from the flags.
    void UpdateMenuChecks();

    // A system-menu command: 16..31 open the about dialog.
    void OnSysCommand(int id);

    bool IsInitialised() const { return initialised_; }
    // Runs the initialisation now (normally done when the dialog is first shown).
    void InitDialog();

    QTimer& RolloverTimer();
    CScreenshotPanel* Screenshots() const { return screenshots_; }

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    QPushButton* AddButton(int id, const char* text, const QRect& dlu);
    QCheckBox* AddCheck(int id, const char* text, const QRect& dlu);
    QLabel* AddMarker(int id, const char* text, const QRect& dlu);
    void ConnectCommands();
    void RetranslateUi();

    void SettingsUpgrade();
    void InitGameList();
    void StoreCloseSettings();

    // Layout.
    void OnSize(QSize client);
    void ResizeClient(int width, int height);
    void PlaceSizeGrip();
    void ApplyScreenshotGrowth();
    void ApplyRendererPane();
    // Moves the controls right of the list by `dx` and widens the list by it (the pane's room).
    void ShiftRightColumns(int dx);
    // Position and client size while the window is neither maximised nor minimised.
    void RememberNormalGeometry();

    // Commands that only touch settings and controls.
    void OnShowOutput();
    void OnRunServer();
    void OnConnectToIp();
    void OnShowRenderer();
    void OnExit();
    void OnAbout();

    std::string programDir_;
    // The template's dialog units in pixels, from the window's font.
    DialogUnits units_;
    CIniFile settings_;
    std::unique_ptr<CInstanceChecker> instanceChecker_;
    bool initialised_ = false;

    QString title_;

    // Layout state.
    QSize prevClient_;
    int xOffset_ = 0;
    int yOffset_ = 0;
    QSize screenshotGrowth_{0, 0};
    int minWidth_ = 0;
    int minHeight_ = 0;
    bool layoutReady_ = false;
    bool minimised_ = false;
    QSize initialSize_;
    int paneTakenWidth_ = 0; // the width the list gave up for the renderer pane
    QPoint normalPos_;
    QSize normalClient_;

    // The menus' check marks: the program settings' flags they switch.
    CSettingBinder menuChecks_{this};
    bool writeLog_ = false;        // ID_OPTIONS_WRITE_LOG
    bool selectedAtStart_ = false; // ID_VIEW_SELECTED_AT_START
    CScreenshotPanel* screenshots_ = nullptr;

    int menuBarHeight_ = 0;
    QMenuBar* menuBar_ = nullptr;
    CGameContextMenu* gameMenu_ = nullptr;
    CListCtrlEx* list_ = nullptr;
    CGameList* gameList_ = nullptr;
    CTrainerCommands* trainerCommands_ = nullptr;
    CEmulatorCfgCommands* emulatorCfgCommands_ = nullptr;
    CGameConfigPane* configPane_ = nullptr;
    CIpAddressCtrl* address_ = nullptr;
    QSizeGrip* sizeGrip_ = nullptr;
    CLauncherKeyboard* keyboard_ = nullptr;
};
