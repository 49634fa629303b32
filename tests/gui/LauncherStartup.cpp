// Start-up: the emulator check with "no kivo", the single-instance guard per program folder (in
// process and with real KiVoGUI processes: two folders side by side, the same folder handed over),
// a socket left by a crashed instance, the settings upgrade question.

#include "app/gui/LauncherApp.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "ui/InstanceChecker.h"
#include "ui/ResourceIds.h"

#include "platform/ProgramDirectory.h"
#include "support/FileSizeLimit.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {
// The path is the value of KIVO_BIN_DIR with "/KiVoGUI" appended; when the variable is unset this
// is just "/KiVoGUI". Each test that starts the binary checks that the file exists first and skips
// if it does not.
QString GuiBinary() {
    return qEnvironmentVariable("KIVO_BIN_DIR") + QStringLiteral("/KiVoGUI");
}
} // namespace

// Each private slot is one test that Qt Test runs. A slot ending in _data supplies the rows for
// the slot of the same name without the suffix.
class LauncherStartup : public QObject {
    Q_OBJECT
private slots:
    void noKivo_data();
    void noKivo();
    void emulatorPresentNeedsNoMessage();
    void secondInstanceInProcessRaisesFirst_data();
    void secondInstanceInProcessRaisesFirst();
    void secondInstanceProcessRaisesFirst();
    void twoProgramDirectoriesSideBySide();
    void staleSocketIsRemoved();
    void registrationEndsWithWindow();
    void upgradeQuestionComesOnce();
    void upgradeYesRegeneratesDats();
    void negativeRolloverTimeIsStoredAsZero();
    void unwritableSettingsAreToldOnce();
    void helpAndVersionNeedNoDisplay();
    void screenshotCommandWritesPicture();
};

// Rows for noKivo in which the emulator is always missing, so the only thing that changes is the
// "no kivo" setting. Only the value 1 opens the window. The fourth row uses a lower-case section,
// an upper-case key and a trailing ";" comment, and the test expects all three to be accepted. The
// values 0 and 2, the text "yes" and a missing key all leave the window closed.
void LauncherStartup::noKivo_data() {
    QTest::addColumn<bool>("withEmulator");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("opens");
    // Every row starts from an ini already at version 1.5. That keeps the upgrade question of
    // upgradeQuestionComesOnce away, so the missing-emulator message is the only message expected.
    const QString v = QStringLiteral("[Version]\r\nIni version=1.5\r\n");
    QTest::newRow("missing, no key") << false << v << false;
    QTest::newRow("missing, 0") << false << v + "[Options]\r\nno kivo=0\r\n" << false;
    QTest::newRow("missing, 1") << false << v + "[Options]\r\nno kivo=1\r\n" << true;
    QTest::newRow("missing, 1 with a comment") << false << v + "[options]\r\nNO KIVO=1 ;start anyway\r\n"
                                               << true;
    QTest::newRow("missing, 2") << false << v + "[Options]\r\nno kivo=2\r\n" << false;
    QTest::newRow("missing, text") << false << v + "[Options]\r\nno kivo=yes\r\n" << false;
}

// Builds a fixture with or without the emulator, writes the row's ini and a single dat, and starts
// a real CLauncherApp. It expects exactly one Stop message, "kivo not found", and a dialog that
// runs only when the row says it opens.
void LauncherStartup::noKivo() {
    QFETCH(bool, withEmulator);
    QFETCH(QString, ini);
    QFETCH(bool, opens);
    LauncherFixture f(withEmulator);
    f.WriteIni(ini.toStdString());
    f.WriteDat("game", 1, "Game");
    // Set before the app is created, so that InitInstance reads the fixture's folder.
    SetProgramDirectory(f.ProgramDir());
    bool shown = false;
    // Records whether the dialog was visible when its modal run was answered, then rejects it to
    // end the run. If no dialog ever runs, shown stays false.
    f.AnswerNextDialog([&shown](QDialog& d) {
        shown = d.isVisible();
        return int(QDialog::Rejected);
    });

    CLauncherApp app;
    // InitInstance returns false in every row, including those where the window opened and was
    // closed.
    QCOMPARE(app.InitInstance(), false);

    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(f.messages.messages[0].text, std::string("kivo not found"));
    QCOMPARE(f.messages.messages[0].icon, MsgIcon::Stop);
    QCOMPARE(app.DialogRun(), opens);
    QCOMPARE(shown, opens);
    QVERIFY(f.unexpectedDialogs.isEmpty());
    // With no window the ini must stay byte for byte as written, CR LF endings and the ";" comment
    // included.
    if (!opens)
        QCOMPARE(f.IniText(), ini.toStdString()); // nothing written without a window
}

// Starts with the emulator present and an ini the test never writes itself. After the rejected
// run, the version and a rollover time of 5 must be found in the file.
void LauncherStartup::emulatorPresentNeedsNoMessage() {
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    SetProgramDirectory(f.ProgramDir());
    f.AnswerNextDialog([](QDialog&) { return int(QDialog::Rejected); });
    CLauncherApp app;
    app.InitInstance();
    QVERIFY(f.messages.messages.empty());
    QVERIFY(app.DialogRun());
    // The first run leaves the settings that are always written at start.
    QCOMPARE(f.IniValue("Version", "Ini version"), std::string("1.5"));
    QCOMPARE(f.IniValue("Options", "Rollover time"), std::string("5"));
}

// firstFolder picks how the first checker spells the program folder: the same text, the text
// without its last character, a symlink to it, or an unrelated folder. handedOver is whether the
// launcher must then hand over to that first instance.
void LauncherStartup::secondInstanceInProcessRaisesFirst_data() {
    QTest::addColumn<QString>("firstFolder"); // how the first instance named its folder
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("the same folder") << QStringLiteral("same") << true;
    QTest::newRow("without the trailing separator") << QStringLiteral("no separator") << true;
    QTest::newRow("through a link") << QStringLiteral("link") << true;
    QTest::newRow("another folder") << QStringLiteral("other") << false;
}

// A minimized widget registered through a CInstanceChecker stands in for the first instance, and a
// real CLauncherApp on the fixture's folder is the second. The checker must treat spellings of the
// same folder as one instance and different folders as separate ones.
void LauncherStartup::secondInstanceInProcessRaisesFirst() {
    QFETCH(QString, firstFolder);
    QFETCH(bool, handedOver);
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    TempDir elsewhere;
    std::string folder = f.ProgramDir();
    if (firstFolder == QLatin1String("no separator")) {
        // ProgramDir ends with a separator, as the ini path built from it further down shows, so
        // dropping the last character names the same folder without it.
        folder.pop_back();
    } else if (firstFolder == QLatin1String("link")) {
        // The link lives in a different temporary folder, so its path text shares nothing with the
        // program folder it points to.
        folder = elsewhere / "link";
        std::filesystem::create_directory_symlink(f.ProgramDir(), folder);
    } else if (firstFolder == QLatin1String("other")) {
        folder = elsewhere.Path();
    }
    // The first window starts minimized, so that being raised can be seen later as isMinimized
    // turning false.
    QWidget first;
    first.showMinimized();
    CInstanceChecker firstChecker(folder);
    // The first checker must find nothing running before it registers, and registering must then
    // succeed.
    QVERIFY(!firstChecker.IsAnotherInstanceRunning());
    QVERIFY(firstChecker.RegisterThisInstance(&first));

    // A snapshot of the ini, used to prove that a second instance which hands over writes nothing.
    const std::string iniBefore = f.IniText();
    SetProgramDirectory(f.ProgramDir());
    bool shown = false;
    f.AnswerNextDialog([&shown](QDialog& d) {
        shown = d.isVisible();
        return int(QDialog::Rejected);
    });
    CLauncherApp second;
    second.InitInstance();
    QCOMPARE(second.HandedToOtherInstance(), handedOver);
    QCOMPARE(second.DialogRun(), !handedOver);
    QCOMPARE(shown, !handedOver); // the other folder's window opens beside the first
    QVERIFY(f.unexpectedDialogs.isEmpty());
    // In the "other" row the first window stays minimized and the test ends here. The checks below
    // assume the first window registered the fixture's own folder.
    if (!handedOver) {
        QVERIFY(first.isMinimized());
        return;
    }
    // The raise arrives through the event loop, so it is polled until the timeout rather than
    // checked once.
    QTRY_VERIFY_WITH_TIMEOUT(!first.isMinimized(), kWaitMs);
    QCOMPARE(f.IniText(), iniBefore);

    // A third checker still finds the first instance; the first cannot register twice.
    CInstanceChecker third(f.ProgramDir());
    QVERIFY(third.IsAnotherInstanceRunning());
    CInstanceChecker again(f.ProgramDir());
    QVERIFY(!again.RegisterThisInstance(&first));
}

// Starts a real KiVoGUI process against a folder that an in-process checker registered under the
// name "KiVoGUI". The child must raise that window, print one line on stderr, exit with 0 and
// leave the ini untouched.
void LauncherStartup::secondInstanceProcessRaisesFirst() {
    const QString bin = GuiBinary();
    if (!QFile::exists(bin))
        QSKIP("KiVoGUI is not built");
    LauncherFixture f;
    QWidget first;
    // The window is maximized before it is minimized. Raising it must then restore the maximized
    // state, not a normal-sized window.
    first.showMaximized();
    first.showMinimized();
    CInstanceChecker firstChecker(f.ProgramDir(), QStringLiteral("KiVoGUI"));
    QVERIFY(firstChecker.RegisterThisInstance(&first));
    const std::string iniBefore = f.IniText();

    QProcess second;
    second.setProgram(bin);
    second.setArguments({QStringLiteral("--program-dir"), QString::fromStdString(f.ProgramDir())});
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment()); // our XDG_RUNTIME_DIR
    second.start();
    QVERIFY(second.waitForStarted(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!first.isMinimized(), kWaitMs);
    QVERIFY(first.isMaximized()); // back as it was before it went to the task bar
    // The child is expected to exit on its own once the raise has been seen.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kWaitMs);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The stderr line must match exactly and names the folder as it was passed with --program-dir.
    QCOMPARE(QString::fromUtf8(second.readAllStandardError()),
             QStringLiteral("KiVoGUI: already running for %1; its window was brought to the front\n")
                 .arg(QString::fromStdString(f.ProgramDir())));
    QCOMPARE(f.IniText(), iniBefore);
}

// Starts two real instances on two separate install folders and checks that both keep running. A
// third start on the first folder must hand over, report it on stderr and exit with 0.
void LauncherStartup::twoProgramDirectoriesSideBySide() {
    const QString bin = GuiBinary();
    if (!QFile::exists(bin))
        QSKIP("KiVoGUI is not built");
    LauncherFixture f;
    f.WriteDat("sfex", 1, "Street Fighter EX");
    TempDir other; // a second install, in the same user session
    // The second install's kivo is a shell script that exits with 0. owner_all makes it executable
    // for the owner only, which is enough for it to be found and run.
    std::filesystem::permissions(other.Write("kivo", "#!/bin/sh\nexit 0\n"),
                                 std::filesystem::perms::owner_all);
    other.Write("KiVoGUI.ini", "[Version]\r\nIni version=1.5\r\n");
    other.Write("dats/tekken.dat", "Name=tekken\r\nDescription=Tekken\r\nGameNumber=2\r\n");

    QProcess a, b, again;
    // On every way out of the test, including a failed QVERIFY returning early, any child still
    // running is killed and waited for. Without this, a and b would outlive the test.
    auto cleanup = qScopeGuard([&] {
        for (QProcess* p : {&a, &b, &again}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kWaitMs);
            }
        }
    });
    auto start = [&](QProcess& p, const std::string& dir) {
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment()); // our XDG_RUNTIME_DIR
        p.start(bin, {QStringLiteral("--program-dir"), QString::fromStdString(dir)});
        return p.waitForStarted(kWaitMs);
    };
    // An instance counts as listening once the socket file at its server path exists.
    auto listening = [](const std::string& dir) {
        return QFile::exists(CInstanceChecker::ServerPathFor(QStringLiteral("KiVoGUI"), dir));
    };

    QVERIFY(start(a, f.ProgramDir()));
    // Waits for either the socket to appear or the child to exit. If the child exited, QVERIFY2
    // reports its stderr instead of a bare timeout.
    QTRY_VERIFY_WITH_TIMEOUT(listening(f.ProgramDir()) || a.state() == QProcess::NotRunning, kWaitMs);
    QVERIFY2(a.state() == QProcess::Running, a.readAllStandardError().constData());
    // A second folder has its own server path, which is still free while only the first instance
    // runs.
    QVERIFY(!listening(other.Path()));

    // The other install opens its own window while the first stays.
    QVERIFY(start(b, other.Path()));
    QTRY_VERIFY_WITH_TIMEOUT(listening(other.Path()) || b.state() == QProcess::NotRunning, kWaitMs);
    QVERIFY2(b.state() == QProcess::Running, b.readAllStandardError().constData());

    // The first folder again: handed over, said so, ended.
    QVERIFY(start(again, f.ProgramDir()));
    // Unlike a and b, this start is expected to finish by itself.
    QVERIFY(again.waitForFinished(kWaitMs));
    QCOMPARE(again.exitStatus(), QProcess::NormalExit);
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(again.readAllStandardError()),
             QStringLiteral("KiVoGUI: already running for %1; its window was brought to the front\n")
                 .arg(QString::fromStdString(f.ProgramDir())));
    // After the hand-over both earlier instances must still be running.
    QCOMPARE(a.state(), QProcess::Running);
    QCOMPARE(b.state(), QProcess::Running);
}

// A socket is bound at the server path and closed without listening, leaving a file with no
// listener. The checker must not report that as a running instance, and registering must succeed
// despite the existing file.
void LauncherStartup::staleSocketIsRemoved() {
    LauncherFixture f;
    // What a crashed instance leaves: a bound socket file nobody listens on.
    const QByteArray path =
        CInstanceChecker::ServerPathFor(QStringLiteral("StaleTest"), f.ProgramDir()).toLocal8Bit();
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The zeroed sockaddr_un supplies the terminating zero after the memcpy, so the path must be
    // shorter than sun_path.
    QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    // bind creates the socket file, and close leaves it on disk.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));

    // The name "StaleTest" gives a server path of its own for the same folder, apart from the
    // "KiVoGUI" one.
    CInstanceChecker checker(f.ProgramDir(), QStringLiteral("StaleTest"));
    QVERIFY(!checker.IsAnotherInstanceRunning());
    QWidget w;
    QVERIFY(checker.RegisterThisInstance(&w));
    // Once a real instance is registered, a later checker finds it again.
    CInstanceChecker later(f.ProgramDir(), QStringLiteral("StaleTest"));
    QVERIFY(later.IsAnotherInstanceRunning());
}

// Registration lasts only as long as the registered widget. Destroying it removes the socket file
// even though the checker lives on, and a new checker can then register.
void LauncherStartup::registrationEndsWithWindow() {
    LauncherFixture f;
    CInstanceChecker checker(f.ProgramDir(), QStringLiteral("EndTest"));
    {
        QWidget w;
        QVERIFY(checker.RegisterThisInstance(&w));
        QVERIFY(QFile::exists(checker.ServerPath()));
    }
    QVERIFY(!QFile::exists(checker.ServerPath()));
    CInstanceChecker next(f.ProgramDir(), QStringLiteral("EndTest"));
    QVERIFY(!next.IsAnotherInstanceRunning());
    QWidget w2;
    QVERIFY(next.RegisterThisInstance(&w2));
}

// An empty ini causes the "Recreate dats?" question. Answering No runs no command, and closing
// still stores version 1.5. A second build then asks nothing.
void LauncherStartup::upgradeQuestionComesOnce() {
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    f.WriteIni("");
    // Queued before Build, because the question is asked while the dialog is built.
    f.messages.answers.push_back(MsgAnswer::No);
    f.Build();
    QCOMPARE(f.messages.Texts(),
             std::vector<std::string>{"Would you like to add the default comments to your dat files"});
    QCOMPARE(f.messages.messages[0].caption, std::string("Recreate dats?"));
    QCOMPARE(f.messages.messages[0].buttons, MsgButtons::YesNo);
    QVERIFY(f.runner.runs.empty());
    // Destroy is what writes the settings, so the version is read after it.
    f.Destroy();
    QCOMPARE(f.IniValue("Version", "Ini version"), std::string("1.5"));

    f.messages.messages.clear();
    f.Build();
    QVERIFY(f.messages.messages.empty());
}

// Version 1.4 causes the upgrade question. Answering Yes must make "kivo --list-sets" the first
// command run, and the version becomes 1.5 when the dialog is destroyed.
void LauncherStartup::upgradeYesRegeneratesDats() {
    LauncherFixture f;
    f.WriteIni("[Version]\r\nIni version=1.4\r\n");
    f.messages.answers.push_back(MsgAnswer::Yes);
    f.Build();
    QVERIFY(!f.runner.runs.empty());
    QCOMPARE(f.runner.runs[0].argv, (std::vector<std::string>{"kivo", "--list-sets"}));
    f.Destroy();
    QCOMPARE(f.IniValue("Version", "Ini version"), std::string("1.5"));
}

// KiVoGUI.ini cannot be written when the window ends (a full disk): the user is told once, by
// the file's name, and the old file stays as it was.
void LauncherStartup::unwritableSettingsAreToldOnce() {
    LauncherFixture f;
    const std::string old = "[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nSort Col=1\r\n";
    f.WriteIni(old);
    f.WriteDat("game", 1, "Game");
    SetProgramDirectory(f.ProgramDir());
    std::unique_ptr<FileSizeLimit> full;
    // The hook closes the dialog itself, so the close handler's writes happen, and only then
    // installs the limit. The limit stays alive until after InitInstance returns, so the writes at
    // the window's end run under it.
    f.AnswerNextDialog([&full](QDialog& d) {
        d.close(); // the close stores the column widths and the window offsets
        full = std::make_unique<FileSizeLimit>(8);
        return int(QDialog::Rejected);
    });
    CLauncherApp app;
    app.InitInstance();
    // The limit is lifted once the app is done, before the file and messages are checked.
    full.reset();
    QVERIFY(app.DialogRun());
    // Exactly one message, although the close and the end of the run both write settings, and it
    // must contain the ini's full path.
    QCOMPARE(f.messages.messages.size(), size_t(1));
    const std::string iniPath = f.ProgramDir() + "KiVoGUI.ini";
    QVERIFY2(f.messages.messages[0].text.find(iniPath) != std::string::npos,
             f.messages.messages[0].text.c_str());
    QCOMPARE(f.messages.messages[0].icon, MsgIcon::Stop);
    QCOMPARE(f.IniText(), old);
}

// A rollover time of -3 read from the ini must be written back as 0 when the dialog is destroyed.
void LauncherStartup::negativeRolloverTimeIsStoredAsZero() {
    LauncherFixture f;
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nRollover time=-3\r\n");
    f.Build();
    f.Destroy();
    QCOMPARE(f.IniValue("Options", "Rollover time"), std::string("0"));
}

// With every display variable removed, --version and --help must still exit with 0 and print their
// text. An unknown option must exit with 2; that last process inherits this process's environment
// unchanged.
void LauncherStartup::helpAndVersionNeedNoDisplay() {
    if (!QFile::exists(GuiBinary()))
        QSKIP("KiVoGUI is not built");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const std::pair<const char*, const char*> cases[] = {{"--version", "KiVoGUI 1.9.5"},
                                                         {"--help", "--program-dir"}};
    // arg is the failure message, so a failure names the option that failed.
    for (auto [arg, expected] : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(GuiBinary(), {QString::fromLatin1(arg)});
        QVERIFY(p.waitForFinished(kWaitMs));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(p.readAllStandardOutput().contains(expected), arg);
    }
    QProcess bad;
    bad.start(GuiBinary(), {QStringLiteral("--no-such-option")});
    QVERIFY(bad.waitForFinished(kWaitMs));
    QCOMPARE(bad.exitCode(), 2);
}

// A real KiVoGUI run with --screenshot must exit with 0, write a readable image and leave the ini
// untouched. Without an emulator it must exit with 1, print "kivo not found" and write no file.
void LauncherStartup::screenshotCommandWritesPicture() {
    if (!QFile::exists(GuiBinary()))
        QSKIP("KiVoGUI is not built");
    LauncherFixture f;
    f.WriteDat("sfex", 1, "Street Fighter EX");
    // A start would store the rollover time and the pane's state: a picture of the window stores
    // nothing in the user's file.
    const std::string ini = "[Version]\r\nIni version=1.5\r\n[Options]\r\nShowConfig=1\r\n";
    f.WriteIni(ini);
    const QString png = QString::fromStdString(f.dir / "main.png");
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(GuiBinary(), {QStringLiteral("--program-dir"), QString::fromStdString(f.ProgramDir()),
                          QStringLiteral("--screenshot"), png});
    QVERIFY(p.waitForFinished(kWaitMs));
    QCOMPARE(p.exitCode(), 0);
    QImage picture(png);
    QVERIFY(!picture.isNull());
    QCOMPARE(f.IniText(), ini);

    // The picture is the window as a dialog built here lays it out.
    CLauncherDlg& dlg = f.Build();
    // The picture is in device pixels, so the dialog's logical size is scaled by its device pixel
    // ratio before comparing.
    QCOMPARE(picture.size(), dlg.size() * dlg.devicePixelRatio());

    // Without the emulator nothing is shown and the command fails.
    LauncherFixture empty(false);
    QProcess q;
    q.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    q.start(GuiBinary(), {QStringLiteral("--program-dir"), QString::fromStdString(empty.ProgramDir()),
                          QStringLiteral("--screenshot"), QString::fromStdString(empty.dir / "none.png")});
    QVERIFY(q.waitForFinished(kWaitMs));
    QCOMPARE(q.exitCode(), 1);
    QVERIFY(q.readAllStandardError().contains("kivo not found"));
    QVERIFY(!empty.dir.Exists("none.png"));
}

QTEST_MAIN(LauncherStartup)
#include "LauncherStartup.moc"
