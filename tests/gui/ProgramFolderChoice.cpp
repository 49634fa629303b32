// Where the program directory comes from: the resolution order (argument, beside the program,
// remembered, remembered but gone, nothing), the chooser's refusals, the remembered choice across
// a restart, the File menu's folder change, an unwritable configuration folder, and the same
// order in kivogui-cli.

#include "app/gui/ProgramFolderChoice.h"
#include "app/ProgramFolder.h"
#include "app/gui/LauncherApp.h"
#include "app/gui/ProgramFolderDlg.h"
#include "mainwnd/gui/GameList.h"
#include "platform/ProgramDirectory.h"
#include "support/FileSizeLimit.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// XDG_CONFIG_HOME pointed at `dir` for one test.
class ScopedConfigHome {
public:
    // Keeps the value that was there before overwriting it, so the destructor puts it back; a
    // scope opened inside a test gives the outer test's value back when that scope ends, as
    // cliFollowsTheSameOrder relies on.
    explicit ScopedConfigHome(const std::string& dir) : previous_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir));
    }
    ~ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", previous_); }

private:
    QByteArray previous_;
};

// Makes `dir`, then writes a shell script named kivo into it, because the file cannot be opened
// before its folder exists; owner_all replaces the mode, so the owner can run the script and no
// one else has rights to it.
void PutEmulator(const std::string& dir) {
    fs::create_directories(dir);
    const std::string kivo = JoinPath(dir, "kivo");
    std::ofstream(kivo) << "#!/bin/sh\nexit 0\n";
    fs::permissions(kivo, fs::perms::owner_all);
}

// Reads a control whether it is a line edit or a label; any other widget, or an id with no widget,
// gives an empty string.
QString Text(QWidget* dlg, int id) {
    QWidget* w = GetDlgItem(dlg, id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return QString();
}

// What a chooser shown during a test looked like.
struct ChooserSeen {
    // True only when the modal dialog really was a CProgramFolderDlg, not just any dialog that
    // reached the hook.
    bool shown = false;
    // The path field's text when the dialog was answered, that is, the folder it offered to start
    // from.
    QString start;
    // The reason label's text, left empty when the label was hidden, so an old hidden text never
    // counts as a reason.
    QString reason;
};

// A modal answer for the chooser: records it, then types `folder` and presses OK (Cancel when
// `folder` is empty).
std::function<int(QDialog&)> AnswerChooser(ChooserSeen& seen, const std::string& folder) {
    // `seen` is captured by reference, so the ChooserSeen must outlive the dialog it records;
    // `folder` is copied.
    return [&seen, folder](QDialog& d) {
        seen.shown = qobject_cast<CProgramFolderDlg*>(&d) != nullptr;
        seen.start = Text(&d, IDC_PROGRAM_FOLDER_PATH);
        // The visibility check comes first, because a hidden reason label may still hold text.
        seen.reason = GetDlgItem(&d, IDC_PROGRAM_FOLDER_REASON)->isVisible()
                          ? Text(&d, IDC_PROGRAM_FOLDER_REASON)
                          : QString();
        // An empty folder means Cancel: the dialog is rejected without typing anything.
        if (folder.empty())
            return int(QDialog::Rejected);
        qobject_cast<QLineEdit*>(GetDlgItem(&d, IDC_PROGRAM_FOLDER_PATH))
            ->setText(QString::fromStdString(folder));
        // The dialog judges the typed folder itself, and its result is passed on; a refused folder
        // does not give Accepted here.
        SendCommand(&d, IDOK);
        return d.result();
    };
}

// Removes one trailing slash but leaves "/" alone; for example "/tmp/r/games/" gives
// "/tmp/r/games". The remembered folder and the chooser's start are compared in this form, while
// ProgramDir values end with a slash.
std::string NoSep(std::string dir) {
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

} // namespace

// QTest runs each private slot as a test; init runs before every one of them.
class ProgramFolderChoice : public QObject {
    Q_OBJECT
private slots:
    // Clears any program directory set by an earlier test, so the argument source is absent unless
    // a row sets it.
    void init() { SetProgramDirectory(std::string()); }
    void resolution_data();
    void resolution();
    void chooserRefusesFolderWithoutKivo_data();
    void chooserRefusesFolderWithoutKivo();
    void cancelGivesNotFound();
    void choiceSurvivesRestart();
    void fileMenuMovesWindowToAnotherFolder();
    void unwritableConfigIsToldOnce();
    void unsavedSettingsKeepTheChoice();
    void cliFollowsTheSameOrder();
};

void ProgramFolderChoice::resolution_data() {
    QTest::addColumn<bool>("argument");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("remembered"); // "", "valid", "gone"
    QTest::addColumn<QString>("expected");   // which folder: "argument", "beside", "remembered", "" (none)
    QTest::addColumn<bool>("asks");
    // Each row removes the source above it: here all three are present and the argument wins.
    QTest::newRow("argument") << true << true << "valid"
                              << "argument" << false;
    QTest::newRow("beside") << false << true << "valid"
                            << "beside" << false;
    QTest::newRow("remembered") << false << false << "valid"
                                << "remembered" << false;
    // The remembered folder is deleted after being remembered, so no folder is found and the
    // chooser asks.
    QTest::newRow("remembered but gone") << false << false << "gone"
                                         << "" << true;
    // Nothing is remembered and no kivo is beside the program, so the chooser asks and shows no
    // reason.
    QTest::newRow("nothing") << false << false << ""
                             << "" << true;
}

void ProgramFolderChoice::resolution() {
    QFETCH(bool, argument);
    QFETCH(bool, beside);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    QFETCH(bool, asks);

    LauncherFixture f; // the argument's folder, with kivo
    TempDir root;
    // The configuration home lies inside the temporary root, so RememberFolder writes there and
    // not into the user's configuration.
    ScopedConfigHome config(root / "config");
    const std::string exeDir = root / "bin/";
    fs::create_directories(exeDir);
    if (beside)
        PutEmulator(exeDir);
    // This folder always gets a kivo; only rows with a non-empty `remembered` column record it.
    const std::string rememberedDir = root / "games/";
    PutEmulator(rememberedDir);
    if (!remembered.isEmpty())
        QVERIFY(RememberFolder(rememberedDir));
    // The deletion comes after RememberFolder, because that call must still find a valid folder.
    if (remembered == QLatin1String("gone"))
        fs::remove_all(rememberedDir);
    if (argument)
        SetProgramDirectory(f.ProgramDir());

    ChooserSeen seen;
    // Every row that asks is cancelled, so in those rows `dir` must stay empty.
    f.AnswerNextDialog(AnswerChooser(seen, std::string())); // Cancel
    const std::optional<std::string> dir = ProgramFolderForWindow(exeDir, true);

    // Maps the `expected` column to the actual path; for example "beside" maps to exeDir,
    // root/bin/.
    const std::map<QString, std::string> folders{
        {"argument", f.ProgramDir()}, {"beside", exeDir}, {"remembered", rememberedDir}};
    if (expected.isEmpty())
        QVERIFY(!dir);
    else
        QCOMPARE(dir.value_or("<none>"), folders.at(expected));
    QCOMPARE(seen.shown, asks);
    if (remembered == QLatin1String("gone")) {
        // The chooser starts at the folder that failed and says why.
        QCOMPARE(seen.start.toStdString(), NoSep(rememberedDir));
        QVERIFY2(seen.reason.contains(QString::fromStdString(NoSep(rememberedDir))), qPrintable(seen.reason));
    } else if (asks) {
        QVERIFY(seen.reason.isEmpty());
    }
    // In no row does resolution pop up a message; a gone folder is explained only in the chooser's
    // reason label.
    QVERIFY(f.messages.messages.empty());
}

void ProgramFolderChoice::chooserRefusesFolderWithoutKivo_data() {
    // Each row builds one layout under root/folder, and `why` is a piece of the refusal text.
    QTest::addColumn<QString>("layout"); // what the typed folder is
    QTest::addColumn<QString>("why");    // part of the reason; empty: accepted
    QTest::newRow("empty text") << "empty"
                                << "no folder";
    QTest::newRow("missing folder") << "missing"
                                    << "does not exist";
    QTest::newRow("a file") << "file"
                            << "is not a folder";
    QTest::newRow("no kivo") << "nokivo"
                             << "there is no kivo in";
    QTest::newRow("kivo not executable") << "plain"
                                         << "is not executable";
    QTest::newRow("kivo a folder") << "kivodir"
                                   << "is not a file";
    QTest::newRow("kivo there") << "kivo"
                                << "";
}

void ProgramFolderChoice::chooserRefusesFolderWithoutKivo() {
    QFETCH(QString, layout);
    QFETCH(QString, why);
    TempDir root;
    // For "missing" nothing is created, so the typed path does not exist.
    std::string typed = root / "folder";
    if (layout == QLatin1String("empty"))
        typed.clear();
    else if (layout == QLatin1String("file"))
        root.Write("folder", "x");
    else if (layout == QLatin1String("nokivo"))
        root.Write("folder/kivo.txt", "x");
    else if (layout == QLatin1String("plain"))
        root.Write("folder/kivo", "#!/bin/sh\n");
    else if (layout == QLatin1String("kivodir"))
        fs::create_directories(root / "folder/kivo");
    else if (layout == QLatin1String("kivo"))
        PutEmulator(typed);

    // The dialog is shown but not run modally, so pressing OK can be observed while it stays open.
    CProgramFolderDlg dlg(root.Path(), std::string());
    dlg.show();
    // Before any OK the reason label is hidden.
    QVERIFY(!GetDlgItem(&dlg, IDC_PROGRAM_FOLDER_REASON)->isVisible());
    qobject_cast<QLineEdit*>(GetDlgItem(&dlg, IDC_PROGRAM_FOLDER_PATH))
        ->setText(QString::fromStdString(typed));
    QVERIFY(SendCommand(&dlg, IDOK));
    if (why.isEmpty()) {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // An accepted folder comes back with a trailing slash, for example root/folder becomes
        // root/folder/.
        QCOMPARE(dlg.Folder(), typed + "/");
        return;
    }
    // A refusal leaves the dialog open and Folder() empty, with the reason shown below.
    QVERIFY(dlg.isVisible()); // still asking
    QVERIFY(dlg.Folder().empty());
    QLabel* reason = qobject_cast<QLabel*>(GetDlgItem(&dlg, IDC_PROGRAM_FOLDER_REASON));
    QVERIFY(reason->isVisible());
    QVERIFY2(reason->text().contains(why), qPrintable(reason->text()));
}

void ProgramFolderChoice::cancelGivesNotFound() {
    LauncherFixture f;
    TempDir root;
    ScopedConfigHome config(root / "config");
    // bin has no kivo and nothing is remembered, so the start must ask.
    fs::create_directories(root / "bin");
    ChooserSeen seen;
    f.AnswerNextDialog(AnswerChooser(seen, std::string()));
    CLauncherApp app(root / "bin/");
    app.InitInstance();
    QVERIFY(seen.shown);
    // Cancelling the chooser means no launcher dialog runs, and the user is told once that kivo
    // was not found.
    QVERIFY(!app.DialogRun());
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{"kivo not found"});
    QVERIFY(!ReadRememberedFolder());
    // Nothing is written beside the program, since no window ever opened.
    QVERIFY(!fs::exists(root / "bin/KiVoGUI.ini")); // nothing written without a window
}

void ProgramFolderChoice::choiceSurvivesRestart() {
    LauncherFixture f;
    f.WriteDat("sfex", 3, "Street Fighter EX");
    TempDir root;
    ScopedConfigHome config(root / "config");
    const std::string exeDir = root / "bin/"; // an installed program: no kivo beside it
    fs::create_directories(exeDir);

    ChooserSeen seen;
    // The answers are used in queue order: first the chooser picks the fixture's folder, then the
    // launcher dialog records its folder and closes.
    f.AnswerNextDialog(AnswerChooser(seen, f.ProgramDir()));
    std::string firstDir;
    f.AnswerNextDialog([&firstDir](QDialog& d) {
        firstDir = static_cast<CLauncherDlg&>(d).ProgramDir();
        return int(QDialog::Rejected);
    });
    {
        CLauncherApp app(exeDir);
        app.InitInstance();
        QVERIFY(app.DialogRun());
    }
    QVERIFY(seen.shown);
    QCOMPARE(firstDir, f.ProgramDir());
    QCOMPARE(ReadRememberedFolder().value_or(""), NoSep(f.ProgramDir()));

    // The next start asks nothing and opens the same folder.
    std::string secondDir;
    int rows = -1;
    // Only the launcher dialog is answered this time; if a chooser appeared, it would land in
    // unexpectedDialogs, which is checked below.
    f.AnswerNextDialog([&](QDialog& d) {
        auto& dlg = static_cast<CLauncherDlg&>(d);
        secondDir = dlg.ProgramDir();
        // The rows are counted only after WaitForLoad, so that 1 reflects the loaded list of the
        // single dat.
        dlg.GameListLogic()->WaitForLoad();
        rows = dlg.GameList()->GetItemCount();
        return int(QDialog::Rejected);
    });
    CLauncherApp again(exeDir);
    again.InitInstance();
    QCOMPARE(secondDir, f.ProgramDir());
    QCOMPARE(rows, 1);
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QVERIFY(f.messages.messages.empty());
}

void ProgramFolderChoice::fileMenuMovesWindowToAnotherFolder() {
    LauncherFixture first;
    first.WriteDat("sfex", 3, "Street Fighter EX");
    LauncherFixture second;
    second.WriteDat("tekken3", 7, "Tekken 3");
    second.WriteDat("ehrgeiz", 9, "Ehrgeiz");
    TempDir root;
    ScopedConfigHome config(root / "config");
    // The first folder arrives as the argument, so the first window opens without asking.
    SetProgramDirectory(first.ProgramDir());

    ChooserSeen seen;
    int firstRows = -1;
    int secondRows = -1;
    bool commandSent = false;
    std::string secondDir;
    // `second` was made last: its modal hook answers every dialog of this test.
    second.AnswerNextDialog([&](QDialog& d) {
        auto& dlg = static_cast<CLauncherDlg&>(d);
        dlg.GameListLogic()->WaitForLoad();
        firstRows = dlg.GameList()->GetItemCount();
        // The folder command is sent from inside the first window's modal answer, before that
        // window is rejected.
        commandSent = SendCommand(&dlg, ID_FILE_CHOOSE_PROGRAM_FOLDER);
        return int(QDialog::Rejected);
    });
    second.AnswerNextDialog(AnswerChooser(seen, second.ProgramDir()));
    second.AnswerNextDialog([&](QDialog& d) {
        auto& dlg = static_cast<CLauncherDlg&>(d);
        secondDir = dlg.ProgramDir();
        dlg.GameListLogic()->WaitForLoad();
        secondRows = dlg.GameList()->GetItemCount();
        return int(QDialog::Rejected);
    });
    // No executable folder is passed here; the argument set above is what resolution uses.
    CLauncherApp app;
    app.InitInstance();

    QVERIFY(commandSent);
    QVERIFY(second.unexpectedDialogs.isEmpty());
    QVERIFY(seen.shown);
    // The chooser offers the current folder as its starting point.
    QCOMPARE(seen.start.toStdString(), first.ProgramDir());
    QCOMPARE(firstRows, 1);
    QCOMPARE(secondDir, second.ProgramDir());
    // Two dats were written into the second folder.
    QCOMPARE(secondRows, 2);
    QCOMPARE(ReadRememberedFolder().value_or(""), NoSep(second.ProgramDir()));
    // The first folder's window closed as usual: its close settings reached its KiVoGUI.ini.
    QVERIFY(first.IniValue("Program Settings", "ColWidth 0") != "<missing>");
    // The switch request is taken again here, and nothing may be left pending after the run.
    QVERIFY(!TakeProgramFolderSwitch());
}

void ProgramFolderChoice::unwritableConfigIsToldOnce() {
    LauncherFixture f;
    TempDir root;
    // A file where the configuration folder should be: nothing can be made below it.
    ScopedConfigHome config(root.Write("config", "not a folder"));
    ChooserSeen seen;
    // Two answers for two calls; both return the chosen folder although it cannot be remembered.
    f.AnswerNextDialog(AnswerChooser(seen, f.ProgramDir()));
    f.AnswerNextDialog(AnswerChooser(seen, f.ProgramDir()));
    QCOMPARE(ChooseProgramFolder(nullptr, root.Path(), std::string()).value_or(""), f.ProgramDir());
    QCOMPARE(ChooseProgramFolder(nullptr, root.Path(), std::string()).value_or(""), f.ProgramDir());
    // Only one message for the two calls: the second failure to remember is not reported again.
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QVERIFY2(f.messages.messages[0].text.find("will not be remembered") != std::string::npos,
             f.messages.messages[0].text.c_str());
    QVERIFY(!ReadRememberedFolder());
}

void ProgramFolderChoice::unsavedSettingsKeepTheChoice() {
    // A chosen folder whose files cannot be written (a full disk, a read-only mount): the first
    // save says which file failed, and the choice stays remembered.
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    // Snapshot of the ini file, taken before the run, to prove that a failed save leaves it
    // unchanged.
    const std::string ini = f.IniText();
    TempDir root;
    ScopedConfigHome config(root / "config");
    fs::create_directories(root / "bin");
    ChooserSeen seen;
    f.AnswerNextDialog(AnswerChooser(seen, f.ProgramDir()));
    std::unique_ptr<FileSizeLimit> full;
    // The launcher dialog closes first, and only then is the FileSizeLimit created, so loading ran
    // without it and the saves after close run under it.
    f.AnswerNextDialog([&full](QDialog& d) {
        d.close();
        full = std::make_unique<FileSizeLimit>(8);
        return int(QDialog::Rejected);
    });
    CLauncherApp app(root / "bin/");
    app.InitInstance();
    // Released after InitInstance returns, so the checks below read files without the limit.
    full.reset();
    QVERIFY(app.DialogRun());
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QVERIFY2(f.messages.messages[0].text.find(f.ProgramDir() + "KiVoGUI.ini") != std::string::npos,
             f.messages.messages[0].text.c_str());
    // The failed write left KiVoGUI.ini exactly as it was.
    QCOMPARE(f.IniText(), ini);
    QCOMPARE(ReadRememberedFolder().value_or(""), NoSep(f.ProgramDir()));
}

void ProgramFolderChoice::cliFollowsTheSameOrder() {
    // KIVO_BIN_DIR locates the built tool; without it the test is skipped, not failed.
    const QString built = qEnvironmentVariable("KIVO_BIN_DIR") + QStringLiteral("/kivogui-cli");
    if (!QFile::exists(built))
        QSKIP("kivogui-cli is not built");
    LauncherFixture f;
    f.WriteDat("sfex", 3, "Street Fighter EX");
    TempDir root;
    // An installed copy: no kivo beside it.
    const std::string cli = root / "bin/kivogui-cli";
    fs::create_directories(root / "bin");
    fs::copy_file(built.toStdString(), cli);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets its configuration home through its environment; ScopedConfigHome would change
    // only this process.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(root / "config"));
    // Waits up to kWaitMs and merges stdout and stderr, so hints are found whichever stream
    // carries them.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(cli), args);
        p.waitForFinished(kWaitMs);
        return std::make_pair(p.exitCode(),
                              QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };

    // No argument, nothing beside and nothing remembered: exit status 2 and a hint naming
    // --program-dir.
    auto [status, out] = run({QStringLiteral("list")});
    QCOMPARE(status, 2);
    QVERIFY2(out.contains(QLatin1String("--program-dir")), qPrintable(out));

    std::tie(status, out) = run(
        {QStringLiteral("--program-dir"), QString::fromStdString(f.ProgramDir()), QStringLiteral("list")});
    QCOMPARE(status, 0);
    QVERIFY2(out.contains(QLatin1String("sfex")), qPrintable(out));

    {
        // Scoped only around RememberFolder, so this process writes into the same configuration
        // the child reads.
        ScopedConfigHome config(root / "config");
        QVERIFY(RememberFolder(f.ProgramDir()));
    }
    std::tie(status, out) = run({QStringLiteral("list")});
    QCOMPARE(status, 0);
    QVERIFY2(out.contains(QLatin1String("sfex")), qPrintable(out));

    // Removing kivo turns the remembered folder into "remembered but gone": status 2 again, with
    // both the remembered folder and the option mentioned.
    fs::remove(JoinPath(f.ProgramDir(), "kivo"));
    std::tie(status, out) = run({QStringLiteral("list")});
    QCOMPARE(status, 2);
    QVERIFY2(out.contains(QLatin1String("remembered")) && out.contains(QLatin1String("--program-dir")),
             qPrintable(out));
}

QTEST_MAIN(ProgramFolderChoice)
#include "ProgramFolderChoice.moc"
