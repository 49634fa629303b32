#include "app/gui/ProgramFolderChoice.h"

#include "app/MessageService.h"
#include "app/ProgramFolder.h"
#include "app/gui/ProgramFolderDlg.h"
#include "platform/ProgramDirectory.h"
#include "ui/ModalRunner.h"

#include <QDir>

namespace {

std::optional<std::string> g_pendingSwitch;
bool g_toldNotRemembered = false;

} // namespace

std::optional<std::string> ChooseProgramFolder(QWidget* parent, const std::string& start,
                                               const std::string& reason) {
    CProgramFolderDlg dlg(start, reason, parent);
    if (RunModal(dlg) != QDialog::Accepted || dlg.Folder().empty())
        return std::nullopt;
    std::string error;
    // The choice still holds for this run; only the next start would have to ask again.
    if (!RememberFolder(dlg.Folder(), &error) && !g_toldNotRemembered) {
        g_toldNotRemembered = true;
        ShowMessage("The program folder will not be remembered (" + error +
                        "): KiVoGUI will ask for it again at the next start.",
                    std::string(), MsgButtons::Ok, MsgIcon::Warning);
    }
    return dlg.Folder();
}

std::optional<std::string> ProgramFolderForWindow(const std::string& executableDir, bool mayAsk) {
    const std::string argument = ProgramDirectoryWasGiven() ? GetProgramDirectory() : std::string();
    const ProgramFolderResolution r = ResolveProgramFolder(argument, executableDir);
    if (r.source != ProgramFolderSource::None)
        return r.dir;
    if (!mayAsk)
        return std::nullopt;
    if (!r.rememberedGone.empty())
        return ChooseProgramFolder(nullptr, r.rememberedGone,
                                   "The folder chosen before cannot be used any more: " + r.reason + ".");
    return ChooseProgramFolder(nullptr, QDir::homePath().toStdString(), std::string());
}

void OnChooseProgramFolder(QWidget* window, const std::string& programDir) {
    std::optional<std::string> folder = ChooseProgramFolder(window, programDir, std::string());
    if (!folder)
        return;
    // The window's settings and files belong to its folder: it closes as usual (its settings
    // are stored) and start-up opens it again on the new one.
    g_pendingSwitch = std::move(folder);
    window->close();
}

std::optional<std::string> TakeProgramFolderSwitch() {
    std::optional<std::string> folder = std::move(g_pendingSwitch);
    g_pendingSwitch.reset();
    return folder;
}
