#pragma once
// The main dialog: the game list, the screenshot, the launch and configuration buttons, the
// network-play controls, the menu bar and the game context menu. It keeps its layout while the
// user resizes it and holds the program settings store (KiVoGUI.ini) for its whole life; the
// store writes itself when the dialog object is destroyed.

#include "app/IniFile.h"
#include "ui/DialogUnits.h"
#include "ui/LauncherContext.h"

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>

class CGameConfigPane;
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

    // --- For the game list and the other parts that work on the dialog. ---
    CListCtrlEx* GameList() const { return list_; }
    CIniFile& Settings() { return settings_; }

    // --- What the features see of the window. ---
    const std::string& ProgramDir() const override { return programDir_; }
    QWidget* DialogParent() override { return this; }
    CIniFile& ProgramSettings() override { return settings_; }
    const GameRow* SelectedGame() const override;
    std::string SelectedSetName() const override;
    IShownConfig& ShownConfig() override;
    void ReloadCatalogue() override;
    bool IsLoading() const override { return busy_; }
    void BeginExternalRun() override;
    void EndExternalRun() override;

    // Up while the catalogue loads: selection notifications are ignored.
    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    // The list's view state, stored on close.
    int SortCol() const { return sortCol_; }
    bool SortAscending() const { return sortAscending_ != 0; }
    void SetSortState(int column, bool ascending);
    bool ShowAvailable() const { return showAvailable_ != 0; }
    void SetShowAvailable(bool on) { showAvailable_ = on ? 1 : 0; }
    int RememberedRow() const { return selectedRow_; }
    void SetRememberedRow(int row) { selectedRow_ = row; }
    // Catalogue loads, sorting, the filter and the catalogue commands.
    CGameList* GameListLogic() const { return gameList_; }
    // The shown game's configuration: renderer pages, 1041/1121, the use-controller flag.
    CGameConfigPane* ConfigPane() const { return configPane_; }
    // The configuration pane's changed mark.
    bool SettingsChanged() const;
    void SetSettingsChanged(bool changed);

    // The selection-change handling of the list (click or item change).
    void OnSelectionChanged();

    // --- Layout state. ---
    int XOffset() const { return xOffset_; }
    int YOffset() const { return yOffset_; }
    QSize ClientSize() const;
    // The size the initialisation gave the window with the renderer panel hidden and no offsets.
    QSize InitialSize() const { return initialSize_; }
    const DialogUnits& Units() const { return units_; }

    // Context menu: sets texts and enabled states as when it opens (the test reads them).
    void UpdateContextMenu();
    QMenu* ContextMenu() const { return contextMenu_; }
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
    void CreateContextMenu();
    QPushButton* AddButton(int id, const char* text, const QRect& dlu);
    QCheckBox* AddCheck(int id, const char* text, const QRect& dlu);
    QLabel* AddMarker(int id, const char* text, const QRect& dlu);
    void ConnectCommands();
    void RetranslateUi();

    void SettingsUpgrade();
    void InitGameList();
    void SelectPreviousGame();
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
    void OnWriteLog();
    void OnSelectedAtStart();
    void OnImageRollover();
    void OnExit();
    void OnAbout();
    void OnListRightClick(QPoint globalPos);

    std::string programDir_;
    // The template's dialog units in pixels, from the window's font.
    DialogUnits units_;
    CIniFile settings_;
    std::unique_ptr<CInstanceChecker> instanceChecker_;
    bool initialised_ = false;

    QString title_;
    int selectedRow_ = -1;
    bool busy_ = false;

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

    // Program settings flags.
    int showAvailable_ = 0;
    int sortCol_ = 0;
    int sortAscending_ = 1;
    int writeLogOnShowOutput_ = 0;
    int showSelectedAtStart_ = 0;
    CScreenshotPanel* screenshots_ = nullptr;

    int menuBarHeight_ = 0;
    QMenuBar* menuBar_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    CListCtrlEx* list_ = nullptr;
    CGameList* gameList_ = nullptr;
    CTrainerCommands* trainerCommands_ = nullptr;
    CEmulatorCfgCommands* emulatorCfgCommands_ = nullptr;
    CGameConfigPane* configPane_ = nullptr;
    CIpAddressCtrl* address_ = nullptr;
    QSizeGrip* sizeGrip_ = nullptr;
    CLauncherKeyboard* keyboard_ = nullptr;
};
