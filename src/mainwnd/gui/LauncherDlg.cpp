/*
 * Builds the launcher's main dialog by hand from dialog-unit rectangles, shifted down below a menu
 * bar the dialog places itself, and hands most behaviour to helper objects created in the
 * constructor. Initialisation waits for the first setVisible(true), which runs InitDialog once: it
 * opens the settings, applies the renderer pane, replays the stored size and position and starts
 * the catalogue load. Size changes go through resizeEvent or ResizeClient into OnSize. OnSize
 * shifts the right-hand and bottom controls by the client delta, grows the list and adds the delta
 * to xOffset_ and yOffset_, which closeEvent stores with the normal geometry. layoutReady_ is
 * cleared while the code moves controls itself, so those moves are not counted as the user's
 * resizing.
 */
#include "mainwnd/gui/LauncherDlg.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "app/ProgramSettings.h"
#include "app/gui/Language.h"
#include "app/gui/ProgramFolderChoice.h"
#include "catalogue/DatGeneration.h"
#include "controller/gui/ControllerCommands.h"
#include "emucfg/gui/EmulatorCfgCommands.h"
#include "launch/gui/GameConfigPane.h"
#include "launch/gui/LaunchCommands.h"
#include "mainwnd/gui/AboutDlg.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/LauncherKeyboard.h"
#include "mainwnd/gui/LauncherLayout.h"
#include "mainwnd/gui/LauncherPlacement.h"
#include "mainwnd/gui/ScreenshotPanel.h"
#include "mainwnd/gui/VerifyCommands.h"
#include "platform/ProgramDirectory.h"
#include "renderer/RendererMigration.h"
#include "renderer/gui/DlgPropSheet.h"
#include "renderer/gui/RendererChoiceLine.h"
#include "trainer/TrainerIni.h"
#include "trainer/gui/TrainerCommands.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/DialogUnits.h"
#include "ui/GameListModel.h"
#include "ui/InstanceChecker.h"
#include "ui/IpAddressCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"
#include "ui/StatusIcons.h"
#include "ui/StringTable.h"
#include "ui/Translation.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>

#include <algorithm>

namespace PS = ProgramSettings;

namespace {

// Controls that keep their distance from the right edge when the window is resized.
constexpr int kMoveRight[] = {
    IDC_RENDERER_AREA,     IDC_GROWSIZE,           IDC_RUN_AND_SAVE,        IDC_SET_AS_DEFAULT,
    IDC_RUN_NOW,           IDC_CREATE_SHORTCUT,    IDC_LOAD_DEFAULTS,       IDC_REREAD_ROMS,
    IDC_RESTORE_CONFIG,    IDC_EDIT_GAME_SETTINGS, IDC_CONTROLLER_SETTINGS, IDC_SAVE_CONFIG,
    IDC_USE_GAME_SETTINGS, IDC_SHOW_OUTPUT,        IDC_SHOW_RENDERER,       IDC_SCREENSHOT,
    IDC_USE_TRAINER,       IDC_TRAINER_SETTINGS};
// Controls that keep their distance from the bottom edge.
constexpr int kMoveDown[] = {IDC_RUN_SERVER, IDC_CONNECT_TO_IP, IDC_SERVER_ADDRESS};
// The middle column's controls under the picture.
constexpr int kBelowScreenshot[] = {
    IDC_RUN_NOW,           IDC_RUN_AND_SAVE,       IDC_CREATE_SHORTCUT,     IDC_REREAD_ROMS,
    IDC_USE_GAME_SETTINGS, IDC_EDIT_GAME_SETTINGS, IDC_CONTROLLER_SETTINGS, IDC_USE_TRAINER,
    IDC_TRAINER_SETTINGS,  IDC_SHOW_OUTPUT,        IDC_SHOW_RENDERER};
// Buttons shown only with the renderer panel.
constexpr int kPanelButtons[] = {IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT};

// The largest width or height the saved settings may give the window or a column: beyond any
// desktop, yet small enough that a damaged file cannot ask for gigabytes of window surface.
constexpr int kMaxWindowExtent = 8192;

// The sum is taken in long long, so a huge stored offset cannot overflow int, and is then clamped
// to 0..kMaxWindowExtent: 800 + (-1000) gives 0, and 800 + 2000000000 gives 8192.
int GrownExtent(int extent, int offset) {
    const long long grown = static_cast<long long>(extent) + offset;
    return static_cast<int>(std::clamp<long long>(grown, 0, kMaxWindowExtent));
}

// String 101 with K, as AboutStandInText() makes it: named here for the translation files.
[[maybe_unused]] constexpr const char* kAboutStandInSource =
    QT_TRANSLATE_NOOP("CLauncherDlg", "KivoGui에 대하여(&K)");

// The translation context passed with every text marked in this class's members, named after the
// class.
constexpr const char* kContext = "CLauncherDlg";

// Only the first "(&A)" is replaced, 4 characters long, by "(&K)"; a text without it comes back
// unchanged.
std::string AboutStandInText() {
    std::string text = LoadResString(IDS_ABOUT);
    const size_t at = text.find("(&A)");
    if (at != std::string::npos)
        text.replace(at, 4, "(&K)");
    return text;
}

} // namespace

CLauncherDlg::CLauncherDlg(std::string programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), units_(DialogUnits::Of(this)) {
    setCtrlId(this, IDD_LAUNCHER);
    setWindowTitle(Q(kLauncherCaption));
    setWindowIcon(MainIcon());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Menus come first: CreateMenus sets menuBarHeight_, and CreateControls shifts every control
    // down by it.
    CreateMenus();
    CreateControls();
    // The context menu must exist before ConnectCommands, which connects the list's right click to
    // gameMenu_.
    gameMenu_ = new CGameContextMenu(*this, *screenshots_);
    ConnectCommands();
    trainerCommands_ = new CTrainerCommands(*this);
    trainerCommands_->Attach();
    emulatorCfgCommands_ = new CEmulatorCfgCommands(*this);
    emulatorCfgCommands_->Attach();
    new CLaunchCommands(*this);
    (new CControllerCommands(*this))->Attach();
    gameList_ = new CGameList(*this, *list_);
    configPane_ = new CGameConfigPane(*this);
    connect(gameList_, &CGameList::PictureRequested, screenshots_, &CScreenshotPanel::SelectionChange);
    connect(gameList_, &CGameList::ConfigRequested, configPane_, &CGameConfigPane::LoadGameConfig);
    connect(gameList_, &CGameList::SaveRequested, configPane_, &CGameConfigPane::SaveGameConfig);
    gameList_->Attach();
    (new CVerifyCommands(*this, *gameList_))->Attach();
    // The line naming the renderer the game will use, above the pages.
    QWidget* area = GetDlgItem(this, IDC_RENDERER_AREA);
    // When the area has no box layout, the renderer line is not added.
    if (auto* box = qobject_cast<QBoxLayout*>(area->layout()))
        box->insertWidget(0, new CRendererChoiceLine(*configPane_->Sheet(), area));
    keyboard_ = new CLauncherKeyboard(*this, *list_);
    // The client size in dialog units becomes pixels, and the menu bar's height is added because
    // the bar sits inside the window's own area.
    const QSize client = units_.ToPixels(QSize(kClientWidthDlu, kClientHeightDlu));
    resize(client.width(), client.height() + menuBarHeight_);
    // OnSize measures its deltas from prevClient_, so it starts at the size just set.
    prevClient_ = ClientSize();
    PlaceSizeGrip();
}

CLauncherDlg::~CLauncherDlg() = default;

QTimer& CLauncherDlg::RolloverTimer() {
    return screenshots_->RolloverTimer();
}

const GameRow* CLauncherDlg::SelectedGame() const {
    const int row = list_->GetSelectedRow();
    // A negative row means no selection and gives nullptr; otherwise the pointer refers to the
    // model's own row.
    return row < 0 ? nullptr : &list_->Model()->RowAt(row);
}

IShownConfig& CLauncherDlg::ShownConfig() {
    return *configPane_;
}

bool CLauncherDlg::IsLoading() const {
    return gameList_->IsLoading();
}

void CLauncherDlg::ReloadCatalogue() {
    gameList_->LoadCatalogue();
}

void CLauncherDlg::BeginExternalRun() {
    // The rollover is paused before the window hides and resumed only after it is shown again.
    screenshots_->PauseRollover();
    hide();
}

void CLauncherDlg::EndExternalRun() {
    show();
    screenshots_->ResumeRollover();
}

QSize CLauncherDlg::ClientSize() const {
    // The menu bar is a plain child at the top, so the client area is the window's height minus
    // the bar.
    return QSize(width(), height() - menuBarHeight_);
}

// ---------------------------------------------------------------------------------------------
// Controls and menus

QPushButton* CLauncherDlg::AddButton(int id, const char* text, const QRect& dlu) {
    auto* b = new QPushButton(this);
    SetTrText(b, kContext, text);
    // A focused button would otherwise become the one Enter presses; Enter stays with the run-now
    // default set in CreateControls.
    b->setAutoDefault(false);
    setCtrlId(b, id);
    // The dialog-unit rectangle is converted to pixels and moved below the menu bar; AddCheck and
    // AddMarker place their controls the same way.
    b->setGeometry(units_.ToPixels(dlu).translated(0, menuBarHeight_));
    return b;
}

QCheckBox* CLauncherDlg::AddCheck(int id, const char* text, const QRect& dlu) {
    auto* c = new QCheckBox(this);
    SetTrText(c, kContext, text);
    setCtrlId(c, id);
    c->setGeometry(units_.ToPixels(dlu).translated(0, menuBarHeight_));
    return c;
}

QLabel* CLauncherDlg::AddMarker(int id, const char* text, const QRect& dlu) {
    auto* l = new QLabel(this);
    SetTrText(l, kContext, text);
    setCtrlId(l, id);
    l->setGeometry(units_.ToPixels(dlu).translated(0, menuBarHeight_));
    // Markers stay hidden and only supply measurements: the widths and positions of IDC_GROWSIZE
    // and IDC_MINSIZE size the window in InitDialog and ApplyRendererPane.
    l->hide();
    return l;
}

void CLauncherDlg::CreateMenus() {
    menuBar_ = new QMenuBar(this);
    setCtrlId(menuBar_, IDR_MAINMENU);
    auto addMenu = [this](const char* title) {
        // The title is set through SetTrText instead of addMenu, so RetranslateUi can set it again
        // in another language.
        QMenu* m = menuBar_->addMenu(QString());
        SetTrText(m->menuAction(), kContext, title);
        return m;
    };
    auto add = [this](QMenu* menu, int id, const char* text, bool checkable = false) {
        QAction* a = menu->addAction(QString());
        SetTrText(a, kContext, text);
        setCtrlId(a, id);
        a->setCheckable(checkable);
        return a;
    };
    QMenu* file = addMenu(QT_TR_NOOP("파일(&F)"));
    add(file, ID_FILE_SAVE_AND_RUN, QT_TR_NOOP("저장 및 실행(&R)"));
    add(file, ID_FILE_RUN_WITHOUT_SAVING, QT_TR_NOOP("저장안함 및 실행(&n)"));
    add(file, ID_FILE_CHOOSE_PROGRAM_FOLDER, QT_TR_NOOP("프로그램 폴더 선택(&P)..."));
    add(file, ID_FILE_VERIFY_ROMS, QT_TR_NOOP("ROM 내용 검사(&V)"));
    add(file, ID_FILE_EXIT, QT_TR_NOOP("종료(&x)"));
    QMenu* options = addMenu(QT_TR_NOOP("옵션(&O)"));
    add(options, ID_OPTIONS_DEFAULT_SETTINGS, QT_TR_NOOP("기본 설정 열기(&D)"));
    add(options, ID_OPTIONS_CREATE_DATS, QT_TR_NOOP("dats 생성(&C)"));
    add(options, ID_OPTIONS_CREATE_AUDIT, QT_TR_NOOP("audit파일 생성(&a)"));
    add(options, ID_OPTIONS_WRITE_LOG, QT_TR_NOOP("출력 보기 및 로그 작성(&W)"), true);
    add(options, ID_OPTIONS_FAV_COMBOS, QT_TR_NOOP("즐겨쓰는 콤보 편집(&E)"));
    QMenu* view = addMenu(QT_TR_NOOP("보기(&V)"));
    add(view, ID_VIEW_SELECTED_AT_START, QT_TR_NOOP("시작 시 선택 게임실행(&g)"), true);
    add(view, ID_VIEW_SHOW_AVAILABLE, QT_TR_NOOP("사용 가능만 보기(&A)"), true);
    add(view, ID_VIEW_IMAGE_ROLLOVER, QT_TR_NOOP("이미지 덧 보기(&R)"), true);
    view->addSeparator();
    AddLanguageMenu(view, settings_);
    QMenu* help = addMenu(QT_TR_NOOP("도움말(&H)"));
    add(help, ID_HELP_ABOUT, QT_TR_NOOP("대하여(&A)"));
    // The system menu's about item: the window manager's menu is out of reach here, so the
    // item lives in the help menu too and its command stays reachable by its id. Beside
    // "대하여(&A)" it takes K, so that Alt+A still reaches one item only.
    help->addSeparator();
    add(help, IDM_ABOUTBOX, AboutStandInText().c_str());
    // Each menu refreshes its check marks from the bound flags just before it opens.
    for (QMenu* m : {file, options, view, help})
        connect(m, &QMenu::aboutToShow, this, &CLauncherDlg::UpdateMenuChecks);
    // The height is fixed from the bar's size hint here; resizeEvent keeps the bar at this height
    // across the window's full width.
    menuBarHeight_ = menuBar_->sizeHint().height();
}

void CLauncherDlg::CreateControls() {
    list_ = new CListCtrlEx(this);
    setCtrlId(list_, IDC_GAME_LIST);
    list_->setGeometry(units_.ToPixels(kListRect).translated(0, menuBarHeight_));

    auto* shotLabel = AddMarker(0, QT_TR_NOOP("스크린 샷"), kScreenshotLabelRect);
    shotLabel->setObjectName(QStringLiteral("screenshotLabel"));
    screenshots_ = new CScreenshotPanel(this, programDir_, settings_);
    // The panel's control is only moved; its size comes from the panel.
    screenshots_->Control()->move(units_.ToPixels(kScreenshotRect.topLeft()) + QPoint(0, menuBarHeight_));

    QPushButton* runNow = AddButton(IDC_RUN_NOW, QT_TR_NOOP("바로 실행(&R)"), kRunNowRect);
    runNow->setDefault(true);
    AddButton(IDC_RUN_AND_SAVE, QT_TR_NOOP("실행 및 저장(&U)"), kRunAndSaveRect);
    AddButton(IDC_CREATE_SHORTCUT, QT_TR_NOOP("바탕화면 아이콘 생성(&K)"), kShortcutRect);
    AddButton(IDC_REREAD_ROMS, QT_TR_NOOP("롬 다시 읽기(&M)"), kRereadRect);
    AddCheck(IDC_USE_GAME_SETTINGS, QT_TR_NOOP("게임 개별 설정 사용(&P)"), kUseGameSettingsRect);
    AddButton(IDC_EDIT_GAME_SETTINGS, QT_TR_NOOP("게임 설정 편집(&G)"), kEditGameSettingsRect);
    AddButton(IDC_CONTROLLER_SETTINGS, QT_TR_NOOP("조종기 설정(&C)"), kControllerRect);
    QCheckBox* useTrainer = AddCheck(IDC_USE_TRAINER, "", kUseTrainerRect);
    useTrainer->hide();
    useTrainer->setEnabled(false);
    AddButton(IDC_TRAINER_SETTINGS, QT_TR_NOOP("트레이너 설정(&T)"), kTrainerRect);
    QPushButton* showRenderer =
        AddButton(IDC_SHOW_RENDERER, QT_TR_NOOP("렌더러 설정 보기(&N)"), kShowRendererRect);
    showRenderer->setCheckable(true); // a push-like check box
    AddCheck(IDC_SHOW_OUTPUT, QT_TR_NOOP("KiVo 출력 보기(&W)"), kShowOutputRect);
    AddCheck(IDC_RUN_SERVER, QT_TR_NOOP("서버 실행(&S)"), kRunServerRect);
    AddCheck(IDC_CONNECT_TO_IP, QT_TR_NOOP("이 IP로 접속(&J)"), kConnectRect);
    address_ = new CIpAddressCtrl(this);
    setCtrlId(address_, IDC_SERVER_ADDRESS);
    address_->setGeometry(units_.ToPixels(kAddressRect).translated(0, menuBarHeight_));
    // The address stays disabled until "connect to IP" is checked (OnConnectToIp).
    address_->setEnabled(false);
    AddButton(IDC_SAVE_CONFIG, QT_TR_NOOP("저장(&A)"), kSaveRect);
    AddButton(IDC_RESTORE_CONFIG, QT_TR_NOOP("복원(&E)"), kRestoreRect);
    AddButton(IDC_LOAD_DEFAULTS, QT_TR_NOOP("기본값 부르기(&D)"), kLoadDefaultsRect);
    AddButton(IDC_SET_AS_DEFAULT, QT_TR_NOOP("기본값으로 설정(&L)"), kSetAsDefaultRect);
    // The panel buttons appear only when ApplyRendererPane shows the renderer pane.
    for (int id : kPanelButtons)
        GetDlgItem(this, id)->hide();

    auto* area = new QFrame(this);
    setCtrlId(area, IDC_RENDERER_AREA);
    area->setGeometry(units_.ToPixels(kRendererAreaRect).translated(0, menuBarHeight_));
    area->hide();
    AddMarker(IDC_GROWSIZE, "Growsize", kGrowsizeRect);
    AddMarker(IDC_MINSIZE, "min size", kMinsizeRect);

    sizeGrip_ = new QSizeGrip(this);
    setCtrlId(sizeGrip_, IDC_SIZE_GRIP);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The grip is a square as wide as a scroll bar in the current style.
    sizeGrip_->resize(extent, extent);
}

void CLauncherDlg::ConnectCommands() {
    // qobject_cast yields nullptr when the control with that id is not a button.
    auto button = [this](int id) { return qobject_cast<QAbstractButton*>(GetDlgItem(this, id)); };
    auto onClick = [&](int id, void (CLauncherDlg::*handler)()) {
        connect(button(id), &QAbstractButton::clicked, this, handler);
    };
    onClick(IDC_SHOW_OUTPUT, &CLauncherDlg::OnShowOutput);
    onClick(IDC_RUN_SERVER, &CLauncherDlg::OnRunServer);
    onClick(IDC_CONNECT_TO_IP, &CLauncherDlg::OnConnectToIp);
    onClick(IDC_SHOW_RENDERER, &CLauncherDlg::OnShowRenderer);

    // Menu and context-menu commands that do what a button does reach that button's handlers.
    auto asButton = [this, button](int commandId, int buttonId) {
        QAbstractButton* b = button(buttonId);
        // Emitting clicked runs every slot connected to the button, including those the command
        // helpers connect later, and leaves a checkable button's check state as it is.
        connect(GetCommand(this, commandId), &QAction::triggered, this, [b] { emit b->clicked(false); });
    };
    asButton(ID_FILE_SAVE_AND_RUN, IDC_RUN_AND_SAVE);
    asButton(ID_FILE_RUN_WITHOUT_SAVING, IDC_RUN_NOW);
    asButton(ID_CTX_RUN_WITHOUT_SAVING, IDC_RUN_NOW);
    asButton(ID_CTX_SAVE_AND_RUN, IDC_RUN_AND_SAVE);
    asButton(ID_CTX_GAME_SETTINGS, IDC_EDIT_GAME_SETTINGS);
    asButton(ID_CTX_CONTROLLER, IDC_CONTROLLER_SETTINGS);
    asButton(ID_CTX_TRAINER, IDC_TRAINER_SETTINGS);

    auto onCommand = [this](int id, void (CLauncherDlg::*handler)()) {
        connect(GetCommand(this, id), &QAction::triggered, this, handler);
    };
    onCommand(ID_FILE_EXIT, &CLauncherDlg::OnExit);
    connect(GetCommand(this, ID_FILE_CHOOSE_PROGRAM_FOLDER), &QAction::triggered, this,
            [this] { OnChooseProgramFolder(this, programDir_); });
    // The lambda passed with each bound flag stores it: writeLog_ as an int 1 or 0,
    // selectedAtStart_ as a flag.
    menuChecks_.Check(GetCommand(this, ID_OPTIONS_WRITE_LOG), writeLog_,
                      [this] { PS::WriteInt(settings_, PS::kWriteLogOnShowOutput, writeLog_ ? 1 : 0); });
    menuChecks_.Check(GetCommand(this, ID_VIEW_SELECTED_AT_START), selectedAtStart_,
                      [this] { PS::WriteFlag(settings_, PS::kShowSelectedAtStart, selectedAtStart_); });
    // The rollover's flag is the panel's own.
    QAction* rollover = GetCommand(this, ID_VIEW_IMAGE_ROLLOVER);
    // Only the push to the action is given, and the pull is empty; after a trigger the panel
    // toggles its own state and UpdateMenuChecks reads it back.
    menuChecks_.Custom([this, rollover] { rollover->setChecked(screenshots_->RolloverEnabled()); }, [] {});
    connect(rollover, &QAction::triggered, this, [this] {
        screenshots_->OnImageRollover();
        UpdateMenuChecks();
    });
    connect(GetCommand(this, ID_CTX_NEXT_IMAGE), &QAction::triggered, screenshots_,
            &CScreenshotPanel::OnNextImageCommand);
    connect(GetCommand(this, ID_CTX_IMAGE_AS_DEFAULT), &QAction::triggered, screenshots_,
            &CScreenshotPanel::OnSetImageAsDefault);
    onCommand(ID_HELP_ABOUT, &CLauncherDlg::OnAbout);
    connect(GetCommand(this, IDM_ABOUTBOX), &QAction::triggered, this,
            [this] { OnSysCommand(IDM_ABOUTBOX); });

    connect(list_, &CListCtrlEx::DoubleClicked, this,
            [button] { emit button(IDC_RUN_AND_SAVE)->clicked(false); });
    connect(list_, &CListCtrlEx::RightClicked, gameMenu_, &CGameContextMenu::Exec);
}

// ---------------------------------------------------------------------------------------------
// Initialisation

void CLauncherDlg::setVisible(bool visible) {
    // InitDialog runs before the first real show, so the window appears with its stored size and
    // state.
    const bool first = visible && !initialised_;
    if (first)
        InitDialog();
    QDialog::setVisible(visible);
    // The frame is known once the window is shown: the pane's room and the placement are checked
    // with it.
    if (first && !isMaximized()) {
        auto* pane = static_cast<QAbstractButton*>(GetDlgItem(this, IDC_SHOW_RENDERER));
        // If the pane is shown and the real frame is wider than the screen area under it, the pane
        // is applied again against the frame's true width.
        if (pane->isChecked() && frameGeometry().width() > AvailableAreaUnder(frameGeometry()).width())
            ApplyRendererPane();
        KeepOnScreen(this);
    }
}

void CLauncherDlg::InitDialog() {
    // Guards against a second run; setVisible also checks initialised_.
    if (initialised_)
        return;
    initialised_ = true;

    // 1. The address is entered only for a connection; the first size is the smallest height.
    address_->setEnabled(false);
    // The height given by the constructor becomes the smallest height allowed.
    minHeight_ = height();

    // 2. Single-instance registration.
    instanceChecker_ = std::make_unique<CInstanceChecker>(programDir_);
    // Only the first running instance registers this window.
    if (!instanceChecker_->IsAnotherInstanceRunning())
        instanceChecker_->RegisterThisInstance(this);

    // 3.
    title_ = windowTitle();
    configPane_->SetMarkedChanged(false);
    screenshots_->SelectionChange(std::string());

    // 4.
    PS::Open(settings_, programDir_);

    // 5. Without the trainer program its controls stay off.
    if (!FileExists(JoinPath(programDir_, std::string(kTrainerProgramName)))) {
        GetDlgItem(this, IDC_USE_TRAINER)->setEnabled(false);
        GetDlgItem(this, IDC_TRAINER_SETTINGS)->setEnabled(false);
    }

    // 6. Renderer files of the older layout.
    if (NeedsRendererMigration(programDir_))
        MigrateOldRendererFiles(programDir_);

    // 7.
    settings_.SetAutoSave(true);
    SettingsUpgrade();

    // 8, 9. The renderer sheet exists since construction; the "default" configuration.
    configPane_->Init();

    // 10. Column widths and the filter; the sort with them, applied as the rows come in.
    gameList_->ReadViewSettings();

    // 11. The renderer panel starts hidden: the window loses its width.
    layoutReady_ = false;
    const QWidget* grow = GetDlgItem(this, IDC_GROWSIZE);
    // The width of the IDC_GROWSIZE marker is the part of the window the renderer pane uses, so
    // the window starts without it. With layoutReady_ off, OnSize only records the new size: no
    // control moves, and no offset is counted.
    ResizeClient(ClientSize().width() - grow->width(), ClientSize().height());
    initialSize_ = size();
    // The narrow window's width is the first minimum; ApplyRendererPane sets it again at step 13.
    minWidth_ = width();
    setMinimumSize(minWidth_, minHeight_);
    layoutReady_ = true;

    // 12. The size the user added, replayed through the size handling. A damaged file may
    // hold any number: the sum is kept within what a window can be.
    const int xo = PS::ReadInt(settings_, PS::kXOffset);
    const int yo = PS::ReadInt(settings_, PS::kYOffset);
    // With layoutReady_ back on, this resize is handled as a user resize. A stored xo of 120 on a
    // 600-pixel client gives 720, OnSize sees dx 120, moves the right-hand controls and adds 120
    // to xOffset_.
    ResizeClient(GrownExtent(ClientSize().width(), xo), GrownExtent(ClientSize().height(), yo));

    // The stored position first, so the pane below finds room on the screen the window will be on.
    const std::string storedX = PS::ReadText(settings_, PS::kXPosition);
    const std::string storedY = PS::ReadText(settings_, PS::kYPosition);
    // A position is used only when both coordinates are stored; ParseLeadingInt reads the leading
    // number of each.
    const bool hasPosition = !storedX.empty() && !storedY.empty();
    if (hasPosition)
        move(ParseLeadingInt(storedX), ParseLeadingInt(storedY));

    // 13.
    static_cast<QAbstractButton*>(GetDlgItem(this, IDC_SHOW_RENDERER))
        ->setChecked(PS::ReadInt(settings_, PS::kShowConfig) != 0);
    ApplyRendererPane();

    // 14. Centred on the desktop the first time; later where it was, brought back onto a screen
    // when that position is off every screen now.
    if (hasPosition) {
        KeepOnScreen(this);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        // The window is centred in the primary screen's available area, and BroughtInto keeps the
        // rectangle inside it.
        r.moveCenter(screen->availableGeometry().center());
        move(BroughtInto(r, screen->availableGeometry()).topLeft());
    }
    // The normal place and size are recorded before the window may be maximised, so
    // StoreCloseSettings has them.
    RememberNormalGeometry();
    if (PS::ReadInt(settings_, PS::kMaximized) == 1)
        setWindowState(windowState() | Qt::WindowMaximized); // applied as the window is shown

    // 15.
    InitGameList();

    // 16.
    writeLog_ = PS::ReadInt(settings_, PS::kWriteLogOnShowOutput) != 0;
    screenshots_->LoadRolloverSettings();

    // 17.
    static_cast<QAbstractButton*>(GetDlgItem(this, IDC_SHOW_OUTPUT))
        ->setChecked(PS::ReadInt(settings_, PS::kShowOutput) != 0);

    // 18. The saved sort, direction and header mark were applied with the view settings (10).
    // 20. The previous game is looked for when the load started in 15 has put its rows in.
    selectedAtStart_ = PS::ReadInt(settings_, PS::kShowSelectedAtStart) != 0;

    // 21.
    PlaceSizeGrip();

    // 22.
    configPane_->SetMarkedChanged(false);
    // The menu check marks now reflect the flags read above.
    UpdateMenuChecks();
}

void CLauncherDlg::SettingsUpgrade() {
    // Any stored version other than the current one, including none, leads to the question. The
    // current version is written whatever the answer, so the question comes once per version.
    if (PS::ReadText(settings_, PS::kIniVersion) != PS::kCurrentIniVersion) {
        if (ShowMessage("Would you like to add the default comments to your dat files", "Recreate dats?",
                        MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
            gameList_->GenerateDatsBeforeNextLoad(); // on the load's worker, before it reads
        settings_.SetValue(PS::kIniVersion.section, PS::kIniVersion.key, PS::kCurrentIniVersion);
    }
}

void CLauncherDlg::InitGameList() {
    for (int c = 0; c < PS::kColumnCount && c < list_->GetColumnCount(); ++c)
        list_->SetColumnWidth(c, std::min(PS::ReadInt(settings_, PS::kColWidth[c]), kMaxWindowExtent));
    list_->SetImageList(StatusImageList());
    // The callback runs when the load has put its rows in, and reads selectedAtStart_ at that
    // time.
    gameList_->LoadCatalogue([this] {
        if (selectedAtStart_)
            gameList_->SelectPreviousGame();
    });
}

// ---------------------------------------------------------------------------------------------
// Selection

std::string CLauncherDlg::SelectedSetName() const {
    const int row = list_->GetSelectedRow();
    if (row < 0)
        return std::string();
    // Column 2 holds the set name; it is cut to at most 255 bytes.
    std::string name = list_->GetItemText(row, 2);
    if (name.size() > 255)
        name.resize(255);
    return name;
}

// ---------------------------------------------------------------------------------------------
// Menus

void CLauncherDlg::UpdateMenuChecks() {
    menuChecks_.ToControls();
}

void CLauncherDlg::OnSysCommand(int id) {
    // Every id from IDM_ABOUTBOX through IDM_ABOUTBOX_LAST opens the same box.
    if (id >= IDM_ABOUTBOX && id <= IDM_ABOUTBOX_LAST)
        OnAbout();
}

void CLauncherDlg::OnAbout() {
    CAboutDlg about(programDir_, this);
    RunModal(about);
}

// ---------------------------------------------------------------------------------------------
// Toggles

void CLauncherDlg::OnShowOutput() {
    PS::WriteFlag(settings_, PS::kShowOutput,
                  static_cast<QAbstractButton*>(GetDlgItem(this, IDC_SHOW_OUTPUT))->isChecked());
}

void CLauncherDlg::OnRunServer() {
    // Running a server and connecting to an address exclude each other: checking one disables the
    // other.
    const bool server = static_cast<QAbstractButton*>(GetDlgItem(this, IDC_RUN_SERVER))->isChecked();
    GetDlgItem(this, IDC_CONNECT_TO_IP)->setEnabled(!server);
}

void CLauncherDlg::OnConnectToIp() {
    const bool connectTo = static_cast<QAbstractButton*>(GetDlgItem(this, IDC_CONNECT_TO_IP))->isChecked();
    GetDlgItem(this, IDC_RUN_SERVER)->setEnabled(!connectTo);
    // The address can be edited only while connecting to one.
    address_->setEnabled(connectTo);
}

void CLauncherDlg::OnShowRenderer() {
    ApplyRendererPane();
}

// The exit command closes the window as its close button does: the same question about unsaved
// changes, the same settings stored.
void CLauncherDlg::OnExit() {
    close();
}

// Every text the window keeps open is set again in the language just installed.
void CLauncherDlg::RetranslateUi() {
    RetranslateTree(this);
    // Header texts and status words are model data, so the model retranslates them apart from the
    // widget tree.
    list_->Model()->Retranslate(); // headers and status words
}

// ---------------------------------------------------------------------------------------------
// Layout

void CLauncherDlg::ResizeClient(int width, int height) {
    // On a hidden window Qt delays the resize event until the window is shown, so OnSize is called
    // directly. A later call from resizeEvent then finds a delta of zero.
    resize(width, height + menuBarHeight_);
    OnSize(ClientSize());
}

void CLauncherDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The bar has no layout, so it is stretched to the new width by hand.
    menuBar_->setGeometry(0, 0, width(), menuBarHeight_);
    OnSize(ClientSize());
    // Keeps normalPos_ and normalClient_ current unless the window is maximised, minimised or full
    // screen.
    RememberNormalGeometry();
}

void CLauncherDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool nowMinimised = isMinimized();
    if (minimised_ && !nowMinimised)
        prevClient_ = ClientSize(); // coming back: whatever the platform reported meanwhile is no user resize
    minimised_ = nowMinimised;
}

void CLauncherDlg::OnSize(QSize client) {
    // A minimised window reports sizes that are not the user's; changeEvent resets prevClient_
    // when the window comes back.
    if (minimised_ || isMinimized())
        return;
    if (layoutReady_) {
        // From 760x600 to 800x600, dx is 40: the right-hand controls move 40 to the right, the
        // list widens by 40, and the bottom controls stay put.
        const int dx = client.width() - prevClient_.width();
        const int dy = client.height() - prevClient_.height();
        if (dx || dy) {
            for (int id : kMoveRight)
                if (QWidget* w = GetDlgItem(this, id))
                    w->move(w->x() + dx, w->y());
            list_->resize(list_->width() + dx, list_->height() + dy);
            for (int id : kMoveDown)
                if (QWidget* w = GetDlgItem(this, id))
                    w->move(w->x(), w->y() + dy);
            xOffset_ += dx;
            yOffset_ += dy;
            // The screenshot growth depends on the total offsets, so it follows each change of
            // them.
            ApplyScreenshotGrowth();
        }
    }
    prevClient_ = client;
    PlaceSizeGrip();
    update();
}

void CLauncherDlg::ApplyScreenshotGrowth() {
    // Only the difference from the growth last applied is used. From 0x0 to 30x20, the picture's
    // left edge moves 30 to the left and it gets 30 wider and 20 taller, the list loses 30 of
    // width, and the controls below the picture move down 20.
    const QSize growth = ScreenshotGrowth(xOffset_, yOffset_);
    const int dw = growth.width() - screenshotGrowth_.width();
    const int dh = growth.height() - screenshotGrowth_.height();
    if (!dw && !dh)
        return;
    screenshotGrowth_ = growth;
    QWidget* shot = GetDlgItem(this, IDC_SCREENSHOT);
    shot->setGeometry(shot->x() - dw, shot->y(), shot->width() + dw, shot->height() + dh);
    list_->resize(list_->width() - dw, list_->height());
    for (int id : kBelowScreenshot)
        if (QWidget* w = GetDlgItem(this, id))
            w->move(w->x(), w->y() + dh);
}

void CLauncherDlg::PlaceSizeGrip() {
    // Nothing is placed while sizeGrip_ is still null; otherwise the grip sits in the window's
    // bottom-right corner.
    if (sizeGrip_)
        sizeGrip_->move(width() - sizeGrip_->width(), height() - sizeGrip_->height());
}

void CLauncherDlg::ShiftRightColumns(int dx) {
    // A positive dx moves the right-hand controls right and widens the list by the same amount; a
    // negative dx moves them left and narrows it.
    for (int id : kMoveRight)
        if (QWidget* w = GetDlgItem(this, id))
            w->move(w->x() + dx, w->y());
    list_->resize(list_->width() + dx, list_->height());
}

void CLauncherDlg::ApplyRendererPane() {
    auto* toggle = static_cast<QAbstractButton*>(GetDlgItem(this, IDC_SHOW_RENDERER));
    const bool show = toggle->isChecked();
    for (int id : kPanelButtons)
        GetDlgItem(this, id)->setVisible(show);

    layoutReady_ = false; // the pane's own moves are no user resize
    // The width the list lent the pane the last time goes back to it.
    ShiftRightColumns(paneTakenWidth_);
    paneTakenWidth_ = 0;

    const QWidget* grow = GetDlgItem(this, IDC_GROWSIZE);
    const QWidget* min = GetDlgItem(this, IDC_MINSIZE);
    // The gap between the toggle's right edge and the IDC_GROWSIZE marker is the margin kept
    // beside the right-hand column.
    const int gap = grow->x() - (toggle->x() + toggle->width());
    // The narrow window's minimum is the IDC_MINSIZE marker's width plus that margin.
    const int narrowMinimum = min->width() + gap;

    if (show) {
        // The window grown by the pane must lie on its screen: the list gives up width where the
        // screen is too narrow, down to its narrowest.
        const int frameExtra = frameGeometry().width() - width();
        const QRect area = AvailableAreaUnder(frameGeometry());
        const int wide = grow->x() + grow->width();
        const PaneRoom room = area.isEmpty()
                                  ? PaneRoom{}
                                  : RoomForPane(wide + frameExtra, area.width(), list_->width(),
                                                std::min(list_->width(), units_.ToPixelsX(kListMinWidthDlu)));
        // When the pane does not fit, the window goes back to its narrow form, the toggle is
        // unchecked, the hidden state is stored and the user is warned.
        if (!room.fits) {
            minWidth_ = narrowMinimum;
            setMinimumSize(minWidth_, minHeight_);
            ResizeClient(grow->x(), ClientSize().height());
            toggle->setChecked(false);
            for (int id : kPanelButtons)
                GetDlgItem(this, id)->hide();
            PS::WriteFlag(settings_, PS::kShowConfig, false);
            ShowMessage(kPaneRefusedMessage, std::string(), MsgButtons::Ok, MsgIcon::Warning);
        } else {
            ShiftRightColumns(-room.listGivesUp);
            // Remembered so the next call first gives this width back to the list.
            paneTakenWidth_ = room.listGivesUp;
            const int width = grow->x() + grow->width();
            // The minimum width is the narrow minimum plus the pane's width, but never more than
            // the window's full width.
            minWidth_ = std::min(narrowMinimum + grow->width(), width);
            setMinimumSize(minWidth_, minHeight_);
            ResizeClient(width, ClientSize().height());
            PS::WriteFlag(settings_, PS::kShowConfig, true);
            KeepOnScreen(this);
        }
    } else {
        minWidth_ = narrowMinimum;
        setMinimumSize(minWidth_, minHeight_);
        ResizeClient(grow->x(), ClientSize().height());
        PS::WriteFlag(settings_, PS::kShowConfig, false);
    }
    // The toggle may have been unchecked above, so the area follows its final state.
    GetDlgItem(this, IDC_RENDERER_AREA)->setVisible(toggle->isChecked());
    layoutReady_ = true;
    list_->setFocus();
    update();
}

// ---------------------------------------------------------------------------------------------
// Close

void CLauncherDlg::StoreCloseSettings() {
    // The rollover stops before the settings are stored.
    screenshots_->StopRollover();
    for (int c = 0; c < PS::kColumnCount && c < list_->GetColumnCount(); ++c)
        PS::WriteInt(settings_, PS::kColWidth[c], list_->GetColumnWidth(c));
    gameList_->StoreViewSettings();
    // A maximised window stores its normal size and place, and that it was maximised.
    const bool maximised = isMaximized();
    // This records nothing while the window is maximised, so normalClient_ keeps the last normal
    // size.
    RememberNormalGeometry();
    // xOffset_ includes the growth from maximising. With a normal client of 800x600 maximised to
    // 1900x1000, 1100 and 400 are taken off, so the stored offsets describe the normal window.
    const QSize grownBy = maximised ? ClientSize() - normalClient_ : QSize(0, 0);
    PS::WriteInt(settings_, PS::kXOffset, xOffset_ - grownBy.width());
    PS::WriteInt(settings_, PS::kYOffset, yOffset_ - grownBy.height());
    PS::WriteInt(settings_, PS::kXPosition, normalPos_.x());
    PS::WriteInt(settings_, PS::kYPosition, normalPos_.y());
    PS::WriteFlag(settings_, PS::kMaximized, maximised);
}

void CLauncherDlg::RememberNormalGeometry() {
    // Sizes in these states are not the normal geometry and must not overwrite it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    normalPos_ = pos();
    normalClient_ = ClientSize();
}

void CLauncherDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    RememberNormalGeometry();
}

void CLauncherDlg::closeEvent(QCloseEvent* event) {
    // Edits of the shown game are offered for saving as when the game is left; Cancel keeps the
    // window open with the edits.
    if (initialised_ && !gameList_->OfferSaveOrCancel()) {
        event->ignore();
        return;
    }
    // The load stops before the settings are written.
    gameList_->StopLoading();
    // Settings are written only when InitDialog has read them, so a window that was never shown
    // leaves the stored values as they are.
    if (initialised_)
        StoreCloseSettings();
    QDialog::closeEvent(event);
}
