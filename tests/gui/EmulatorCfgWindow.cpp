// The window's emulator settings commands: ID_OPTIONS_DEFAULT_SETTINGS for the default configuration, the
// game switch IDC_USE_GAME_SETTINGS, the edit button IDC_EDIT_GAME_SETTINGS and its context command
// ID_CTX_GAME_SETTINGS, each with the catalogue reload that lets a changed ROM folder show in the list.

#include "app/IniFile.h"
#include "emucfg/gui/EmulatorCfgDlg.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/GameList.h"
#include "support/LauncherFixture.h"
#include "support/Text.h"
#include "support/ZipWriter.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <filesystem>

namespace {

const char* kNoRom = "No Rom Found"; // files missing, no BIOS needed
const char* kGood = "정상";

std::string CrcHex(uint32_t crc) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", crc);
    return buf;
}

// The game sfex (number 1) whose archive lies in `romsFolder` below the program directory.
void WriteGame(LauncherFixture& f, const std::string& romsFolder) {
    const std::string data = "rom of sfex";
    f.dir.Write("dats/sfex.dat",
                "Name=sfex\r\nDescription=Street Fighter EX\r\nGameNumber=1\r\nSystem=ZN1\r\n"
                "RomInfo=sfex.bin:" +
                    CrcHex(Crc32(data)) + "\r\n");
    ZipWriter zip;
    zip.Add("sfex.bin", data);
    zip.WriteTo(f.dir / (romsFolder + "/sfex.zip"));
}

QAbstractButton* Button(QWidget* d, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(d, id));
}
QString Status(CLauncherDlg& dlg) {
    return QString::fromStdString(dlg.GameList()->GetItemText(0, 3));
}

// A window on the game with the archive in `romsFolder`, its row selected.
CLauncherDlg& Window(LauncherFixture& f, const std::string& romsFolder, bool select = true) {
    WriteGame(f, romsFolder);
    CLauncherDlg& dlg = f.Build();
    if (select) {
        dlg.GameList()->SelectRow(0);
        dlg.GameListLogic()->OnSelectionChanged();
    }
    dlg.ConfigPane()->SetMarkedChanged(false);
    f.messages.messages.clear();
    return dlg;
}

// Queues the user's part for the next dialog, which must be the settings dialog; a dialog the
// user leaves open is cancelled. Records its caption.
void AnswerSettings(LauncherFixture& f, std::function<void(CEmulatorCfgDlg&)> user,
                    QString* caption = nullptr) {
    f.AnswerNextDialog([user = std::move(user), caption](QDialog& d) {
        auto* dlg = qobject_cast<CEmulatorCfgDlg*>(&d);
        if (!dlg) {
            QTest::qFail("not the emulator settings dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        if (caption)
            *caption = dlg->windowTitle();
        user(*dlg);
        return int(QDialog::Rejected);
    });
}
std::function<void(CEmulatorCfgDlg&)> SetRomsAndConfirm(const char* folder) {
    return [folder](CEmulatorCfgDlg& d) {
        qobject_cast<QLineEdit*>(GetDlgItem(&d, IDC_EMU_ROMS_DIRECTORY))->setText(QString::fromUtf8(folder));
        SendCommand(&d, IDOK);
    };
}
void Cancel(CEmulatorCfgDlg& d) {
    SendCommand(&d, IDCANCEL);
}

} // namespace

class EmulatorCfgWindow : public QObject {
    Q_OBJECT
private slots:
    void defaultSettingsReloadOnOk_data();
    void defaultSettingsReloadOnOk();
    void switchTickedRunsTheDialogAndStores_data();
    void switchTickedRunsTheDialogAndStores();
    void switchClearedReloadsWithTheDefaultFile();
    void editButtonTicksOnOkAndRestoresOnCancel_data();
    void editButtonTicksOnOkAndRestoresOnCancel();
    void defaultButtonThenOkWritesDefaultsAndReloads();
    void contextItemFollowsTheSwitch();
    void unwritableFileKeepsTheDialog();
    void unwritableGameFileIsReported();
    void noGameSelected();
};

void EmulatorCfgWindow::defaultSettingsReloadOnOk_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void EmulatorCfgWindow::defaultSettingsReloadOnOk() {
    QFETCH(bool, confirm);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, "otherroms", false);
    QCOMPARE(Status(dlg), QString::fromUtf8(kNoRom));
    const std::string before = *f.dir.Read("kcfg/defaultkivo.cfg");
    QString caption;
    AnswerSettings(f, confirm ? SetRomsAndConfirm("./otherroms") : [](CEmulatorCfgDlg& d) {
        qobject_cast<QLineEdit*>(GetDlgItem(&d, IDC_EMU_ROMS_DIRECTORY))->setText("./otherroms");
        Cancel(d);
    }, &caption);
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_DEFAULT_SETTINGS));
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    QCOMPARE(caption, QString::fromUtf8("KiVo 설정 defaultkivo.cfg"));
    QCOMPARE(Status(dlg), QString::fromUtf8(confirm ? kGood : kNoRom));
    if (confirm)
        QVERIFY(f.dir.Read("kcfg/defaultkivo.cfg")->starts_with("--roms-directory=./otherroms\r\n"));
    else
        QCOMPARE(*f.dir.Read("kcfg/defaultkivo.cfg"), before);
    QVERIFY(f.messages.messages.empty());
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void EmulatorCfgWindow::switchTickedRunsTheDialogAndStores_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void EmulatorCfgWindow::switchTickedRunsTheDialogAndStores() {
    QFETCH(bool, confirm);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, "otherroms");
    QCOMPARE(Status(dlg), QString::fromUtf8(kNoRom));
    QString caption;
    AnswerSettings(f, confirm ? SetRomsAndConfirm("./otherroms") : [](CEmulatorCfgDlg& d) {
        qobject_cast<QLineEdit*>(GetDlgItem(&d, IDC_EMU_ROMS_DIRECTORY))->setText("./otherroms");
        Cancel(d);
    }, &caption);
    Button(&dlg, IDC_USE_GAME_SETTINGS)->click();
    f.WaitForLoad();
    QCOMPARE(caption, QString::fromUtf8("KiVo 설정 sfexkivo.cfg"));
    QCOMPARE(Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked(), confirm);
    QCOMPARE(f.dir.Exists("kcfg/sfexkivo.cfg"), confirm);
    // The switch is stored in the game's kgcfg file either way, and the change is offered for saving.
    CIniFile kgcfg;
    QVERIFY(kgcfg.Open(f.dir / "kgcfg/sfex.cfg"));
    QCOMPARE(kgcfg.GetValue("Config", "Specific"), std::string(confirm ? "1" : "0"));
    QVERIFY(dlg.ConfigPane()->MarkedChanged());
    // The game's own file names the folder holding its archive: the reloaded row shows it.
    QCOMPARE(Status(dlg), QString::fromUtf8(confirm ? kGood : kNoRom));
    QVERIFY(dlg.GameList()->GetSelectedRow() == 0);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void EmulatorCfgWindow::switchClearedReloadsWithTheDefaultFile() {
    LauncherFixture f;
    f.dir.Write("kgcfg/sfex.cfg",
                "[Plugins]\r\nController=0\r\nRenderer=D3D\r\nTrainer=0\r\n[Config]\r\nSpecific=1\r\n");
    f.dir.Write("kcfg/sfexkivo.cfg", "--roms-directory=./nowhere\r\n");
    CLauncherDlg& dlg = Window(f, "roms");
    QVERIFY(Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked());
    QCOMPARE(Status(dlg), QString::fromUtf8(kNoRom));
    Button(&dlg, IDC_USE_GAME_SETTINGS)->click();
    f.WaitForLoad();
    QVERIFY(!Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked());
    CIniFile kgcfg;
    QVERIFY(kgcfg.Open(f.dir / "kgcfg/sfex.cfg"));
    QCOMPARE(kgcfg.GetValue("Config", "Specific"), std::string("0"));
    QCOMPARE(Status(dlg), QString::fromUtf8(kGood));
    QVERIFY(dlg.ConfigPane()->MarkedChanged());
    QVERIFY(f.unexpectedDialogs.isEmpty()); // no dialog for clearing
}

void EmulatorCfgWindow::editButtonTicksOnOkAndRestoresOnCancel_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("command");
    QTest::newRow("cleared, ok") << false << true << int(IDC_EDIT_GAME_SETTINGS);
    QTest::newRow("cleared, cancel") << false << false << int(IDC_EDIT_GAME_SETTINGS);
    QTest::newRow("ticked, cancel") << true << false << int(IDC_EDIT_GAME_SETTINGS);
    QTest::newRow("context, cleared, ok") << false << true << int(ID_CTX_GAME_SETTINGS);
    QTest::newRow("context, ticked, cancel") << true << false << int(ID_CTX_GAME_SETTINGS);
}

void EmulatorCfgWindow::editButtonTicksOnOkAndRestoresOnCancel() {
    QFETCH(bool, ticked);
    QFETCH(bool, confirm);
    QFETCH(int, command);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, "roms");
    Button(&dlg, IDC_USE_GAME_SETTINGS)->setChecked(ticked);
    QString caption;
    AnswerSettings(
        f,
        confirm ? std::function<void(CEmulatorCfgDlg&)>([](CEmulatorCfgDlg& d) { SendCommand(&d, IDOK); })
                : Cancel,
        &caption);
    dlg.GameMenu()->Update();
    QVERIFY(SendCommand(&dlg, command));
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    QCOMPARE(caption, QString::fromUtf8("KiVo 설정 sfexkivo.cfg"));
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{"Creating new cfg file based on default "});
    QCOMPARE(Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked(), confirm || ticked);
    QCOMPARE(f.dir.Exists("kcfg/sfexkivo.cfg"), confirm);
    // A newly ticked switch is a change to offer saving; the edit button writes no kgcfg itself.
    QCOMPARE(dlg.ConfigPane()->MarkedChanged(), confirm && !ticked);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void EmulatorCfgWindow::defaultButtonThenOkWritesDefaultsAndReloads() {
    LauncherFixture f;
    // The game uses its own file, whose folder lacks the archive; the defaults name ./roms.
    f.dir.Write("kgcfg/sfex.cfg",
                "[Plugins]\r\nController=0\r\nRenderer=D3D\r\nTrainer=0\r\n[Config]\r\nSpecific=1\r\n");
    f.dir.Write("kcfg/sfexkivo.cfg", "--roms-directory=./nowhere\r\n--use-mem-predict=yes\r\n");
    CLauncherDlg& dlg = Window(f, "roms");
    QCOMPARE(Status(dlg), QString::fromUtf8(kNoRom));
    Button(&dlg, IDC_USE_GAME_SETTINGS)->setChecked(true);
    AnswerSettings(f, [](CEmulatorCfgDlg& d) {
        SendCommand(&d, IDC_EMU_DEFAULT);
        SendCommand(&d, IDOK);
    });
    QVERIFY(SendCommand(&dlg, IDC_EDIT_GAME_SETTINGS));
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    QCOMPARE(*f.dir.Read("kcfg/sfexkivo.cfg"),
             Crlf("--roms-directory=./roms\n--use-sound=yes\n--sound-filter-enable=no\n"
                  "--sound-filter-cutoff=22050\n--sound-surround-lite-enable=no\n"
                  "--sound-surround-lite-multiplier=40\n--sound-stereo-exciter=no\n"
                  "--use-slow-geometry=yes\n--use-stackinram-hack=no\n--use-mem-predict=yes\n"));
    QCOMPARE(Status(dlg), QString::fromUtf8(kGood));
    QVERIFY(Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked());
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void EmulatorCfgWindow::contextItemFollowsTheSwitch() {
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, "roms");
    QAction* item = GetCommand(&dlg, ID_CTX_GAME_SETTINGS);
    dlg.GameMenu()->Update();
    QCOMPARE(item->text(), QString::fromUtf8("게임 개별 설정 사용"));
    AnswerSettings(f, [](CEmulatorCfgDlg& d) { SendCommand(&d, IDOK); });
    QVERIFY(SendCommand(&dlg, ID_CTX_GAME_SETTINGS));
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    dlg.GameMenu()->Update();
    QCOMPARE(item->text(), QStringLiteral("Edit Game specific config"));
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void EmulatorCfgWindow::unwritableFileKeepsTheDialog() {
    LauncherFixture f;
    std::filesystem::create_directories(f.dir / "kcfg/sfexkivo.cfg");
    CLauncherDlg& dlg = Window(f, "roms");
    bool stayedOpen = false;
    AnswerSettings(f, [&](CEmulatorCfgDlg& d) {
        SendCommand(&d, IDOK);
        stayedOpen = d.isVisible();
        Cancel(d);
    });
    QVERIFY(SendCommand(&dlg, IDC_EDIT_GAME_SETTINGS));
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    QVERIFY(stayedOpen);
    QCOMPARE(f.messages.messages.size(), size_t(2)); // the missing-file notice, then the failed write
    QVERIFY(f.messages.messages[1].text.find("sfexkivo.cfg") != std::string::npos);
    QVERIFY(!Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked());
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
}

// The switch's choice goes to kgcfg/<set>.cfg; a failed write is told like the other failed saves.
void EmulatorCfgWindow::unwritableGameFileIsReported() {
    LauncherFixture f;
    std::filesystem::create_directories(f.dir / "kgcfg/sfex.cfg");
    CLauncherDlg& dlg = Window(f, "roms");
    AnswerSettings(f, Cancel);
    Button(&dlg, IDC_USE_GAME_SETTINGS)->click();
    f.WaitForLoad();
    // The dialog's notice of the game's option file made from the defaults, then the failed write.
    QCOMPARE(f.messages.messages.size(), size_t(2));
    QCOMPARE(
        f.messages.messages[1].text,
        std::string(
            "Cannot save the settings of sfex\nCheck that the kgcfg folder and its files can be written"));
    QCOMPARE(f.messages.messages[1].icon, MsgIcon::Warning);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void EmulatorCfgWindow::noGameSelected() {
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, "roms", false);
    Button(&dlg, IDC_USE_GAME_SETTINGS)->click();
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    QVERIFY(!Button(&dlg, IDC_USE_GAME_SETTINGS)->isChecked());
    QVERIFY(SendCommand(&dlg, IDC_EDIT_GAME_SETTINGS));
    f.WaitForLoad(); // a changed ROM folder reloads the catalogue
    QCOMPARE(f.messages.Texts(), (std::vector<std::string>{"No Game Selected", "No Game Selected"}));
    QVERIFY(!f.dir.Exists("kcfg/kivo.cfg"));
    dlg.GameMenu()->Update();
    QVERIFY(!GetCommand(&dlg, ID_CTX_GAME_SETTINGS)->isEnabled());
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

QTEST_MAIN(EmulatorCfgWindow)
#include "EmulatorCfgWindow.moc"
