#include "launch/gui/LaunchCommands.h"

#include "app/FileIO.h"
#include "app/ProgramSettings.h"
#include "catalogue/GameRows.h"
#include "launch/Shortcut.h"
#include "launch/gui/BackgroundRunner.h"
#include "launch/gui/OutputDlg.h"
#include "platform/ProgramDirectory.h"
#include "ui/CtrlId.h"
#include "ui/InstanceChecker.h"
#include "ui/IpAddressCtrl.h"
#include "ui/LauncherContext.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QIcon>
#include <QPixmap>

namespace PS = ProgramSettings;

namespace {

// The size the launcher's picture is written at: what desktops show for launchers.
constexpr int kShortcutIconSize = 64;

bool Checked(QWidget* dialog, int id) {
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(dialog, id));
    return b && b->isChecked();
}

} // namespace

CLaunchCommands::CLaunchCommands(ILauncherContext& window) : QObject(window.DialogParent()), window_(window) {
    auto onClick = [this](int id, void (CLaunchCommands::*handler)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(window_.DialogParent(), id)))
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick(IDC_RUN_NOW, &CLaunchCommands::OnRunNow);
    onClick(IDC_RUN_AND_SAVE, &CLaunchCommands::OnRunAndSave);
    onClick(IDC_CREATE_SHORTCUT, &CLaunchCommands::OnCreateShortcut);
}

LaunchWindowState CLaunchCommands::CollectState() const {
    LaunchWindowState state;
    if (const GameRow* row = window_.SelectedGame())
        state.gameNumberText = GameNumberText(row->gameNumber);
    state.setName = window_.SelectedSetName();
    // The page in front, the four pages' values, IDC_USE_GAME_SETTINGS, IDC_USE_TRAINER and the
    // use-controller flag.
    window_.ShownConfig().FillLaunchState(state);
    QWidget* dialog = window_.DialogParent();
    state.netServer = Checked(dialog, IDC_RUN_SERVER);
    state.netConnect = Checked(dialog, IDC_CONNECT_TO_IP);
    if (auto* address = qobject_cast<CIpAddressCtrl*>(GetDlgItem(dialog, IDC_SERVER_ADDRESS)))
        state.connectAddress = address->GetAddressText();
    state.showOutput = Checked(dialog, IDC_SHOW_OUTPUT);
    state.writeLogOnShowOutput = PS::ReadInt(window_.ProgramSettings(), PS::kWriteLogOnShowOutput) == 1;
    return state;
}

bool CLaunchCommands::Ready() const {
    return !running_ && !window_.IsLoading();
}

LaunchHooks CLaunchCommands::Hooks(const CBackgroundRunner& runner) {
    LaunchHooks hooks;
    hooks.beforeRun = [this] {
        running_ = true;
        CInstanceChecker::HoldRaises();
        window_.BeginExternalRun();
    };
    hooks.afterRun = [this] {
        window_.EndExternalRun();
        CInstanceChecker::ReleaseRaises();
        running_ = false;
    };
    hooks.showOutput = [this, &runner](const std::string& output) {
        if (!runner.Abandoned()) // the application is quitting; the output never came
            ShowEmulatorOutput(output, window_.DialogParent());
    };
    return hooks;
}

void CLaunchCommands::OnRunNow() {
    if (!Ready())
        return;
    ScopedBackgroundRunner background;
    RunNow(window_.ProgramDir(), CollectState(), Hooks(background.Runner()));
}

void CLaunchCommands::OnRunAndSave() {
    if (!Ready())
        return;
    const LaunchWindowState state = CollectState();
    ScopedBackgroundRunner background;
    const LaunchOutcome outcome = RunAndSave(window_.ProgramDir(), state, Hooks(background.Runner()));
    if (outcome.built) // the game's configuration was stored: nothing is left to save
        window_.ShownConfig().MarkSaved();
}

bool CLaunchCommands::EnsureShortcutIcon() const {
    const std::string path = JoinPath(window_.ProgramDir(), kShortcutIconFile);
    if (FileExists(path))
        return true;
    const QPixmap picture = window_.DialogParent()->windowIcon().pixmap(kShortcutIconSize, kShortcutIconSize);
    QByteArray png;
    QBuffer buffer(&png);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return false;
    return WriteFileAtomically(path, std::string_view(png.constData(), static_cast<size_t>(png.size())));
}

void CLaunchCommands::OnCreateShortcut() {
    if (!Ready())
        return;
    std::optional<ShortcutRequest> request = PrepareShortcut(window_.ProgramDir(), CollectState());
    if (!request)
        return;
    EnsureShortcutIcon();
    CreateDesktopShortcut(window_.ProgramDir(), *request); // a failure is told with its reason
}
