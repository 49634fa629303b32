/*
 * Turns the launcher window's buttons into launches. Each command reads the window's current state
 * through CollectState and passes it, with the program directory, to RunNow, RunAndSave or
 * PrepareShortcut. For runs it also passes hooks that hide the window while the emulator runs and
 * restore it afterwards. The running_ flag set by those hooks, together with the window's busy
 * state, makes every command return at once while a launch or a load is under way. A
 * ScopedBackgroundRunner is held for the whole handler, so the output hook can ask whether the
 * runner was abandoned.
 */
#include "launch/gui/LaunchCommands.h"

#include "app/FileIO.h"
#include "app/ProgramSettings.h"
#include "launch/Shortcut.h"
#include "launch/gui/BackgroundRunner.h"
#include "launch/gui/GameConfigPane.h"
#include "launch/gui/OutputDlg.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "platform/ProgramDirectory.h"
#include "ui/CtrlId.h"
#include "ui/InstanceChecker.h"
#include "ui/IpAddressCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QIcon>
#include <QPixmap>

namespace PS = ProgramSettings;

namespace {

// The size the launcher's picture is written at: what desktops show for launchers.
constexpr int kShortcutIconSize = 64;

// False when the control is missing, when it is not a button, or when it is unchecked, so a window
// without the network or output controls launches with those options off.
bool Checked(QWidget* dialog, int id) {
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(dialog, id));
    return b && b->isChecked();
}

} // namespace

CLaunchCommands::CLaunchCommands(CLauncherDlg& dialog) : QObject(&dialog), dlg_(dialog) {
    // A missing id, or a control that is not a button, is skipped silently and that command simply
    // has no handler.
    auto onClick = [this](int id, void (CLaunchCommands::*handler)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(&dlg_, id)))
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick(IDC_RUN_NOW, &CLaunchCommands::OnRunNow);
    onClick(IDC_RUN_AND_SAVE, &CLaunchCommands::OnRunAndSave);
    onClick(IDC_CREATE_SHORTCUT, &CLaunchCommands::OnCreateShortcut);
}

LaunchWindowState CLaunchCommands::CollectState() const {
    LaunchWindowState state;
    CListCtrlEx* list = dlg_.GameList();
    // GetSelectedRow is negative with no selection, and gameNumberText then stays
    // default-constructed.
    const int row = list->GetSelectedRow();
    if (row >= 0)
        state.gameNumberText = list->GetItemText(row, 0);
    state.setName = dlg_.SelectedSetName();
    // The page in front, the four pages' values, 1041, 1121 and the use-controller flag.
    if (CGameConfigPane* pane = dlg_.ConfigPane())
        pane->FillLaunchState(state);
    state.netServer = Checked(&dlg_, IDC_RUN_SERVER);
    state.netConnect = Checked(&dlg_, IDC_CONNECT_TO_IP);
    if (auto* address = qobject_cast<CIpAddressCtrl*>(GetDlgItem(&dlg_, IDC_SERVER_ADDRESS)))
        state.connectAddress = address->GetAddressText();
    state.showOutput = Checked(&dlg_, IDC_SHOW_OUTPUT);
    // Only the stored value 1 turns logging on; 2 or any other integer leaves it off.
    state.writeLogOnShowOutput = PS::ReadInt(dlg_.Settings(), PS::kWriteLogOnShowOutput) == 1;
    return state;
}

bool CLaunchCommands::Ready() const {
    // Both are checked: running_ covers a launch from these commands, and IsBusy covers whatever
    // else keeps the window busy.
    return !running_ && !dlg_.IsBusy();
}

LaunchHooks CLaunchCommands::Hooks(const CBackgroundRunner& runner) {
    LaunchHooks hooks;
    // running_ is set first, so a click delivered while the window is hidden is refused by Ready.
    // The rollover timer's state is saved before it is stopped, so afterRun restarts it only if it
    // was running.
    hooks.beforeRun = [this] {
        running_ = true;
        CInstanceChecker::HoldRaises();
        rolloverWasActive_ = dlg_.RolloverTimer().isActive();
        dlg_.RolloverTimer().stop();
        dlg_.hide();
    };
    // Undoes beforeRun in reverse order: the window shows and its timer resumes before raises are
    // released and commands are accepted again.
    hooks.afterRun = [this] {
        dlg_.show();
        if (rolloverWasActive_)
            dlg_.RolloverTimer().start();
        CInstanceChecker::ReleaseRaises();
        running_ = false;
    };
    // The runner is captured by reference, so this hook is valid only while the
    // ScopedBackgroundRunner in the calling handler is alive.
    hooks.showOutput = [this, &runner](const std::string& output) {
        if (!runner.Abandoned()) // the application is quitting; the output never came
            ShowEmulatorOutput(output, &dlg_);
    };
    return hooks;
}

void CLaunchCommands::OnRunNow() {
    if (!Ready())
        return;
    ScopedBackgroundRunner background;
    RunNow(dlg_.ProgramDir(), CollectState(), Hooks(background.Runner()));
}

void CLaunchCommands::OnRunAndSave() {
    if (!Ready())
        return;
    const LaunchWindowState state = CollectState();
    ScopedBackgroundRunner background;
    const LaunchOutcome outcome = RunAndSave(dlg_.ProgramDir(), state, Hooks(background.Runner()));
    // The stored configuration clears both the pane's change flags and the window's changed flag,
    // so neither reports unsaved changes afterwards.
    if (outcome.built) { // the game's configuration was stored: nothing is left to save
        if (CGameConfigPane* pane = dlg_.ConfigPane())
            pane->ClearChangeFlags();
        dlg_.SetSettingsChanged(false);
    }
}

// An existing file is kept as it is, even when it differs from the current window icon.
bool CLaunchCommands::EnsureShortcutIcon() const {
    const std::string path = JoinPath(dlg_.ProgramDir(), kShortcutIconFile);
    if (FileExists(path))
        return true;
    // A window without an icon gives a null pixmap, and the method then returns false without
    // writing anything.
    const QPixmap picture = dlg_.windowIcon().pixmap(kShortcutIconSize, kShortcutIconSize);
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded in memory first, so the file is written only when encoding succeeded.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return false;
    return WriteFileAtomically(path, std::string_view(png.constData(), static_cast<size_t>(png.size())));
}

void CLaunchCommands::OnCreateShortcut() {
    if (!Ready())
        return;
    // An empty optional ends the command with nothing created.
    std::optional<ShortcutRequest> request = PrepareShortcut(dlg_.ProgramDir(), CollectState());
    if (!request)
        return;
    // The result is ignored: the shortcut is still created when the picture could not be written.
    EnsureShortcutIcon();
    CreateDesktopShortcut(dlg_.ProgramDir(), *request); // a failure is told with its reason
}
