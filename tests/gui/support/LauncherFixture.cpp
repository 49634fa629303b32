#include "support/LauncherFixture.h"

#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "mainwnd/gui/GameList.h"
#include "ui/UrlOpener.h"

#include <QCoreApplication>
#include <QTest>

#include <filesystem>

RecordingProcessRunner::RecordingProcessRunner() : previous_(SetProcessRunner(this)) {}

RecordingProcessRunner::~RecordingProcessRunner() {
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
    out.output = nextOutput.substr(0, maxBytes);
    out.truncated = nextOutput.size() > maxBytes;
    return out;
}

LauncherFixture::LauncherFixture(bool withEmulator) {
    hadRuntimeDir_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    previousRuntimeDir_ = qgetenv("XDG_RUNTIME_DIR");
    std::string runtime = runtimeDir.Path();
    runtime.pop_back();
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));

    if (withEmulator) {
        const std::string kivo = dir.Write("kivo", "#!/bin/sh\nexit 0\n");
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
        auto answer = std::move(dialogAnswers_.front());
        dialogAnswers_.pop_front();
        return answer(dlg);
    });
}

LauncherFixture::~LauncherFixture() {
    dialog_.reset();
    modalHook_.reset();
    SetUrlOpener(UrlOpener());
    if (hadRuntimeDir_)
        qputenv("XDG_RUNTIME_DIR", previousRuntimeDir_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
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
    QCoreApplication::processEvents();
}

void LauncherFixture::Destroy() {
    dialog_.reset();
    QCoreApplication::processEvents();
}
