/*
 * Connects the main window's renderer property sheet and check boxes to a configuration's kgcfg
 * and rcfg files. The constructor builds the sheet and its four pages and wires the four buttons;
 * Init must follow to remember the title and load "default". LoadGameConfig fills pages and boxes
 * from files and resets change tracking. SaveGameConfig collects the shown values through
 * FillLaunchState and stores them with StoreGameConfig. Change tracking has two parts: the pages'
 * modified flags with loadedPage_, and markedChanged_, which commands set. IsChanged combines the
 * two.
 */
#include "launch/gui/GameConfigPane.h"

#include "app/MessageService.h"
#include "launch/LaunchSequences.h"
#include "renderer/RendererTypes.h"
#include "renderer/gui/DlgPropSheet.h"
#include "renderer/gui/PPD3D.h"
#include "renderer/gui/PPGlide.h"
#include "renderer/gui/PPOpenGL.h"
#include "renderer/gui/PPSoftGPU.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr const char* kDefaultName = "default";

// qobject_cast gives null when the item is not a QAbstractButton; every caller dereferences the
// result, so these ids must name buttons.
QAbstractButton* Button(ILauncherContext& window, int id) {
    return qobject_cast<QAbstractButton*>(GetDlgItem(window.DialogParent(), id));
}

} // namespace

CGameConfigPane::CGameConfigPane(ILauncherContext& window) : QObject(window.DialogParent()), window_(window) {
    // The sheet fills the area IDC_RENDERER_AREA, which the window shows with the pane and moves
    // with its edge.
    auto* area = qobject_cast<QFrame*>(GetDlgItem(window_.DialogParent(), IDC_RENDERER_AREA));
    // A layout with zero margins makes the sheet fill the whole area frame.
    sheet_ = new CDlgPropSheet(area);
    auto* box = new QVBoxLayout(area);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(sheet_);

    const std::string& dir = window_.ProgramDir();
    d3d_ = new CPPD3D(dir);
    openGL_ = new CPPOpenGL(dir);
    glide_ = new CPPGlide(dir);
    softGpu_ = new CPPSoftGPU(dir);
    // The order D3D, OpenGL, Glide, SoftGPU gives the indexes 0 to 3 that ActivePage,
    // RendererTypeName and the renderer file names use.
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(d3d_), static_cast<CPropertyPage*>(openGL_),
                                static_cast<CPropertyPage*>(glide_), static_cast<CPropertyPage*>(softGpu_)})
        sheet_->AddPage(page);
    // Every page is brought to the front once, from last to first, so the loop ends with page 0 in
    // front.
    for (int i = kRendererCount - 1; i >= 0; --i)
        sheet_->SetActivePage(i);

    connect(Button(window_, IDC_SAVE_CONFIG), &QAbstractButton::clicked, this, &CGameConfigPane::OnSave);
    connect(Button(window_, IDC_RESTORE_CONFIG), &QAbstractButton::clicked, this,
            &CGameConfigPane::OnRestore);
    connect(Button(window_, IDC_LOAD_DEFAULTS), &QAbstractButton::clicked, this,
            &CGameConfigPane::OnLoadDefaults);
    connect(Button(window_, IDC_SET_AS_DEFAULT), &QAbstractButton::clicked, this,
            &CGameConfigPane::OnSetAsDefault);
}

void CGameConfigPane::Init() {
    // The bare title is kept so OnLoadDefaults can rebuild it with one name each time instead of
    // appending to the current title.
    title_ = window_.DialogParent()->windowTitle();
    LoadGameConfig(kDefaultName);
}

CPropertyPage* CGameConfigPane::Page(int index) const {
    return sheet_->GetPage(index);
}

int CGameConfigPane::ActivePage() const {
    return sheet_->GetActiveIndex();
}

void CGameConfigPane::SetActivePage(int index) {
    sheet_->SetActivePage(index);
}

RendererSettingsSet CGameConfigPane::PageValues() const {
    // UpdateData(true) moves each page's control values into the page before Values() reads them;
    // without it, the latest edits would be missed.
    for (int i = 0; i < sheet_->GetPageCount(); ++i)
        sheet_->GetPage(i)->UpdateData(true);
    return RendererSettingsSet{d3d_->Values(), openGL_->Values(), glide_->Values(), softGpu_->Values()};
}

bool CGameConfigPane::GameSpecific() const {
    return Button(window_, IDC_USE_GAME_SETTINGS)->isChecked();
}

void CGameConfigPane::SetGameSpecific(bool on) {
    Button(window_, IDC_USE_GAME_SETTINGS)->setChecked(on);
}

bool CGameConfigPane::UseTrainer() const {
    return Button(window_, IDC_USE_TRAINER)->isChecked();
}

void CGameConfigPane::SetUseTrainer(bool on) {
    Button(window_, IDC_USE_TRAINER)->setChecked(on);
}

GameConfig CGameConfigPane::Config() const {
    GameConfig config;
    config.useController = useController_;
    // The renderer recorded is always the page in front, never a stored value.
    config.renderer = std::string(RendererTypeName(ActivePage()));
    config.trainer = UseTrainer();
    config.specific = GameSpecific();
    return config;
}

void CGameConfigPane::FillLaunchState(LaunchWindowState& state) const {
    state.activePage = ActivePage();
    state.pages = PageValues();
    state.config = Config();
}

std::string CGameConfigPane::ConfigName() const {
    const std::string name = window_.SelectedSetName();
    // An empty set name means no game (or a row without a set name) is shown, so the shared
    // "default" configuration is used.
    return name.empty() ? std::string(kDefaultName) : name;
}

void CGameConfigPane::LoadGameConfig(const std::string& name) {
    GameConfig config;
    ProcessGameConfig(window_.ProgramDir(), name, GameConfigMode::Load, config);
    useController_ = config.useController;
    for (int i = 0; i < sheet_->GetPageCount(); ++i)
        sheet_->GetPage(i)->ProcessConfigFile(RendererFileName(name, i), ConfigFileMode::Load, false);
    // Only an exact type name moves the sheet; anything else leaves the page in front.
    if (std::optional<int> index = RendererIndexFromTypeName(config.renderer))
        sheet_->SetActivePage(*index);
    SetUseTrainer(config.trainer);
    SetGameSpecific(config.specific);
    // This runs after the sheet has moved, so loadedPage_ records the new page in front; clearing
    // first would make ConfigChanged report the move as an edit.
    ClearChangeFlags();
    markedChanged_ = false;
}

bool CGameConfigPane::SaveGameConfig(const std::string& name) {
    LaunchWindowState state;
    FillLaunchState(state);
    // StoreGameConfig tries every file even after a failure, so one message covers all of them.
    const bool saved = StoreGameConfig(window_.ProgramDir(), name, state);
    if (!saved)
        ShowMessage("Cannot save the settings of " + name +
                        "\nCheck that the kgcfg and rcfg folders and their files can be written",
                    std::string(), MsgButtons::Ok, MsgIcon::Warning);
    else if (name == ConfigName())
        ClearChangeFlags();
    return saved;
}

bool CGameConfigPane::WriteGameConfigFile(const std::string& name) {
    GameConfig config = Config();
    const bool saved = ProcessGameConfig(window_.ProgramDir(), name, GameConfigMode::Save, config);
    if (!saved)
        ShowMessage("Cannot save the settings of " + name +
                        "\nCheck that the kgcfg folder and its files can be written",
                    std::string(), MsgButtons::Ok, MsgIcon::Warning);
    return saved;
}

bool CGameConfigPane::ConfigChanged() const {
    // Bringing another page to the front counts as a change because kgcfg stores the page in front
    // as the renderer.
    if (ActivePage() != loadedPage_)
        return true;
    for (int i = 0; i < sheet_->GetPageCount(); ++i)
        if (sheet_->GetPage(i)->IsModified())
            return true;
    return false;
}

void CGameConfigPane::ClearChangeFlags() {
    for (int i = 0; i < sheet_->GetPageCount(); ++i)
        sheet_->GetPage(i)->SetModified(false);
    loadedPage_ = ActivePage();
}

void CGameConfigPane::MarkSaved() {
    ClearChangeFlags();
    markedChanged_ = false;
}

void CGameConfigPane::OnSave() {
    // SaveGameConfig has already cleared the page flags; the command mark is cleared only when
    // every file was written.
    if (SaveGameConfig(ConfigName()))
        markedChanged_ = false;
}

void CGameConfigPane::OnRestore() {
    LoadGameConfig(ConfigName());
}

void CGameConfigPane::OnLoadDefaults() {
    LoadGameConfig(kDefaultName);
    const std::string name = ConfigName();
    // For example, with title "KiVoGUI" and set "mslug", the window shows "KiVoGUI mslug" however
    // often defaults are loaded.
    window_.DialogParent()->setWindowTitle(title_ + QLatin1Char(' ') + QString::fromStdString(name));
    // The game now shows the default values, which are not its own yet: leaving it offers to save.
    if (name != kDefaultName)
        markedChanged_ = true;
}

void CGameConfigPane::OnSetAsDefault() {
    // When a game is shown, its change flags are left as they are, because the saved name differs
    // from ConfigName.
    SaveGameConfig(kDefaultName);
}
