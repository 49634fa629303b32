/*
 * Sets up and tears down the environment the GUI tests run in. The fixture points three XDG
 * variables at folders of its own, writes a starting KiVoGUI.ini, and sends URL opening and modal
 * dialogs to recording lambdas, while RecordingProcessRunner records process runs instead of
 * starting them. Build() constructs and shows CLauncherDlg, then waits for its catalogue load.
 * CloseWindow() and Destroy() process events, so whatever the dialog does on close or destruction
 * has happened by the time they return. The destructor undoes the setup in reverse: the dialog
 * first, then the hooks, then the environment.
 */
#include "support/LauncherFixture.h"

#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "mainwnd/gui/GameList.h"
#include "ui/UrlOpener.h"

#include <QCoreApplication>
#include <QTest>

#include <filesystem>

// Registers itself as the process runner and keeps whatever SetProcessRunner hands back, so the
// destructor can put that runner back.
RecordingProcessRunner::RecordingProcessRunner() : previous_(SetProcessRunner(this)) {}

RecordingProcessRunner::~RecordingProcessRunner() {
    // If the saved runner was this object itself, null is installed rather than leaving a pointer
    // to a destroyed runner.
    SetProcessRunner(previous_ == this ? nullptr : previous_);
}

RunStatus RecordingProcessRunner::RunAndWait(const std::vector<std::string>& argv, const std::string&,
                                             const std::string& workingDir) {
    runs.push_back({argv, workingDir, false});
    return nextStatus;
}

CapturedOutput RecordingProcessRunner::RunCaptured(const std::vector<std::string>& argv, const std::string&,
                                                   const std::string& workingDir, std::size_t maxBytes) {
    runs.push_back({argv, workingDir, true});
    CapturedOutput out;
    out.status = nextStatus;
    // Output is cut to maxBytes and flagged: nextOutput "abcdef" with maxBytes 4 gives "abcd" with
    // truncated true. With maxBytes 0 the output is empty, and truncated is true whenever
    // nextOutput has any bytes.
    out.output = nextOutput.substr(0, maxBytes);
    out.truncated = nextOutput.size() > maxBytes;
    return out;
}

LauncherFixture::LauncherFixture(bool withEmulator) {
    const std::pair<const char*, std::string> own[] = {{"XDG_RUNTIME_DIR", RuntimeDir()},
                                                       {"XDG_CONFIG_HOME", ConfigHome()},
                                                       {"XDG_DESKTOP_DIR", DesktopDir()}};
    for (const auto& [name, path] : own) {
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all); // as a runtime dir must be
        // The old state is saved before it is overwritten, including whether the variable existed,
        // so the destructor can unset a variable that was absent rather than leave it set to
        // empty.
        savedEnv_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, QByteArray::fromStdString(path));
    }

    if (withEmulator) {
        const std::string kivo = dir.Write("kivo", "#!/bin/sh\nexit 0\n");
        // owner_all includes the execute bit, which the script needs to be started as a program.
        std::filesystem::permissions(kivo, std::filesystem::perms::owner_all);
    }
    WriteIni("[Version]\r\nIni version=1.5\r\n");

    SetUrlOpener([this](const QUrl& url) {
        openedUrls.push_back(url);
        return urlOpenSucceeds;
    });
    modalHook_ = std::make_unique<ScopedModalHook>([this](QDialog& dlg) {
        if (dialogAnswers_.empty()) {
            unexpectedDialogs << QString::fromLatin1(dlg.metaObject()->className());
            return int(QDialog::Rejected);
        }
        // The answer is taken off the queue before it runs, so a modal dialog it opens in turn is
        // handed the next queued answer.
        auto answer = std::move(dialogAnswers_.front());
        dialogAnswers_.pop_front();
        return answer(dlg);
    });
}

LauncherFixture::~LauncherFixture() {
    // The dialog goes first, while the modal hook and the URL recorder still exist, so anything it
    // does during destruction is still caught by them.
    dialog_.reset();
    modalHook_.reset();
    SetUrlOpener(UrlOpener());
    // Variables are restored in the reverse of the order they were saved.
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->wasSet)
            qputenv(it->name, it->value);
        else
            qunsetenv(it->name);
    }
}

void LauncherFixture::WriteIni(std::string_view content) {
    dir.Write(ProgramSettings::kFileName, content);
}

void LauncherFixture::WriteDat(const std::string& set, int gameNumber, const std::string& title) {
    dir.Write("dats/" + set + ".dat", "Name=" + set + "\r\nDescription=" + title + "\r\nGameNumber=" +
                                          std::to_string(gameNumber) + "\r\nSystem=ZN1\r\n");
}

std::string LauncherFixture::IniText() const {
    return dir.Read(ProgramSettings::kFileName).value_or(std::string());
}

std::string LauncherFixture::IniValue(std::string_view section, std::string_view key,
                                      std::string_view def) const {
    CIniFile ini;
    if (!ini.Open(dir / ProgramSettings::kFileName))
        return std::string(def);
    return ini.GetValue(section, key, def);
}

CLauncherDlg& LauncherFixture::Build() {
    BuildLoading();
    WaitForLoad();
    return *dialog_;
}

CLauncherDlg& LauncherFixture::BuildLoading() {
    dialog_ = std::make_unique<CLauncherDlg>(dir.Path());
    if (beforeShow)
        beforeShow(*dialog_);
    dialog_->show();
    // Processing events lets the work queued by show() run before the test continues.
    QCoreApplication::processEvents();
    return *dialog_;
}

void LauncherFixture::WaitForLoad() {
    if (dialog_)
        dialog_->GameListLogic()->WaitForLoad();
}

void LauncherFixture::CloseWindow() {
    if (dialog_)
        dialog_->close();
    // Processing events after close() lets the close handling finish before the test inspects the
    // ini.
    QCoreApplication::processEvents();
}

void LauncherFixture::Destroy() {
    dialog_.reset();
    QCoreApplication::processEvents();
}
