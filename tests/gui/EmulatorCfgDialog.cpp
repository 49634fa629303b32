// The emulator settings dialog on its own: the file it reads and writes, every control's option,
// the default button, the folder browser, and the refusals that keep the dialog open.

#include "emucfg/gui/EmulatorCfgDlg.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/Text.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace {

// A defaults file without the multiplier, stack and prediction lines; the game file made from it
// shows which values come from the built-in lines.
const char* kDefaultsText = "--roms-directory=/games/zn\n--use-sound=no\n--sound-filter-enable=yes\n"
                            "--sound-filter-cutoff=11025\n--sound-surround-lite-enable=no\n"
                            "--sound-stereo-exciter=yes\n--use-slow-geometry=no\n";

// The ten lines, in written order, that the dialog writes when no file exists; each option test
// expects this text with one line changed.
const char* kAllDefaults = "--roms-directory=./roms\n--use-sound=yes\n--sound-filter-enable=no\n"
                           "--sound-filter-cutoff=22050\n--sound-surround-lite-enable=no\n"
                           "--sound-surround-lite-multiplier=40\n--sound-stereo-exciter=no\n"
                           "--use-slow-geometry=yes\n--use-stackinram-hack=no\n--use-mem-predict=no\n";

// Returns null when the id does not name a line edit.
QLineEdit* Edit(QWidget* d, int id) {
    return qobject_cast<QLineEdit*>(GetDlgItem(d, id));
}
bool Checked(QWidget* d, int id) {
    // Assumes the id names a button; it is used only with check-box ids.
    return static_cast<QAbstractButton*>(GetDlgItem(d, id))->isChecked();
}

// Runs the dialog for `name`; `user` plays the user (a dialog it leaves open is cancelled).
int RunDialog(const TempDir& dir, const std::string& name, const std::function<void(CEmulatorCfgDlg&)>& user,
              bool* romFolderChanged = nullptr) {
    // The dialog is given the temporary folder as its program directory, so every file it reads or
    // writes lies under dir.
    CEmulatorCfgDlg dlg(dir.Path());
    dlg.SetConfigName(name);
    // The hook takes over the modal run. It hands the dialog to `user`, then answers Rejected; as
    // the tests below show, an OK sent by `user` still ends the run as Accepted.
    ScopedModalHook hook([&](QDialog& d) {
        user(static_cast<CEmulatorCfgDlg&>(d));
        return int(QDialog::Rejected);
    });
    const int result = RunModal(dlg);
    // Read after RunModal returns, while dlg is still alive, so the flag reflects everything the
    // user part did.
    if (romFolderChanged)
        *romFolderChanged = dlg.RomFolderChanged();
    return result;
}

} // namespace

class EmulatorCfgDialog : public QObject {
    Q_OBJECT
private slots:
    void gameWithoutFileShowsDefaults_data();
    void gameWithoutFileShowsDefaults();
    void captionNamesTheFile_data();
    void captionNamesTheFile();
    void everyControlWritesItsOption_data();
    void everyControlWritesItsOption();
    void defaultButtonKeepsUnnamedOptions();
    void romFolderChangedOnlyByEdits();
    void lineBreakKeepsDialogOpen_data();
    void lineBreakKeepsDialogOpen();
    void unwritableFileKeepsDialogOpen_data();
    void unwritableFileKeepsDialogOpen();
    void browserPlacesFolder_data();
    void browserPlacesFolder();
    void browserCancelAndLineBreakChangeNothing();
};

void EmulatorCfgDialog::gameWithoutFileShowsDefaults_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok") << true;
}

void EmulatorCfgDialog::gameWithoutFileShowsDefaults() {
    QFETCH(bool, confirm);
    TempDir dir;
    // Only the defaults file exists, so the game's file must be made from it.
    dir.Write("kcfg/defaultkivo.cfg", Crlf(kDefaultsText));
    RecordingMessageService messages;
    const int result = RunDialog(dir, "sfex", [&](CEmulatorCfgDlg& d) {
        // The notice is already recorded when the user part starts, so it is raised while the
        // dialog is being set up.
        QCOMPARE(messages.Texts(), std::vector<std::string>{"Creating new cfg file based on default "});
        QCOMPARE(messages.messages[0].icon, MsgIcon::Information);
        QCOMPARE(Edit(&d, IDC_EMU_ROMS_DIRECTORY)->text(), QStringLiteral("/games/zn"));
        QVERIFY(!Checked(&d, IDC_EMU_USE_SOUND));
        QVERIFY(Checked(&d, IDC_EMU_FILTER_ENABLE));
        QCOMPARE(Edit(&d, IDC_EMU_FILTER_CUTOFF)->text(), QStringLiteral("11025"));
        // The defaults file has no multiplier line, so the 40 comes from the built-in lines.
        QCOMPARE(Edit(&d, IDC_EMU_SURROUND_MULTIPLIER)->text(), QStringLiteral("40"));
        QVERIFY(Checked(&d, IDC_EMU_STEREO_EXCITER));
        QVERIFY(!Checked(&d, IDC_EMU_SLOW_GEOMETRY));
        QVERIFY(!d.RomFolderChanged());
        SendCommand(&d, confirm ? IDOK : IDCANCEL);
    });
    QCOMPARE(result, confirm ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // One message in both rows: confirming adds no second notice.
    QCOMPARE(messages.messages.size(), size_t(1));
    if (!confirm) {
        // Cancelling writes nothing, not even the file the notice spoke of.
        QVERIFY(!dir.Exists("kcfg/sfexkivo.cfg"));
        return;
    }
    // The game file holds all ten options: those found in the defaults file, then built-in values
    // for the multiplier, stack and prediction lines.
    QCOMPARE(*dir.Read("kcfg/sfexkivo.cfg"),
             Crlf("--roms-directory=/games/zn\n--use-sound=no\n--sound-filter-enable=yes\n"
                  "--sound-filter-cutoff=11025\n--sound-surround-lite-enable=no\n"
                  "--sound-surround-lite-multiplier=40\n--sound-stereo-exciter=yes\n"
                  "--use-slow-geometry=no\n--use-stackinram-hack=no\n--use-mem-predict=no\n"));
    QCOMPARE(*dir.Read("kcfg/defaultkivo.cfg"), Crlf(kDefaultsText)); // the source stays as it was
}

void EmulatorCfgDialog::captionNamesTheFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // An empty name edits defaultkivo.cfg, and a game name edits <name>kivo.cfg.
    QTest::newRow("default") << QString() << QString::fromUtf8("KiVo 설정 defaultkivo.cfg");
    QTest::newRow("game") << QStringLiteral("streetex") << QString::fromUtf8("KiVo 설정 streetexkivo.cfg");
}

void EmulatorCfgDialog::captionNamesTheFile() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TempDir dir;
    RecordingMessageService messages;
    QString shown;
    // The caption is read while the dialog is open; the dialog is then cancelled.
    RunDialog(dir, name.toStdString(), [&](CEmulatorCfgDlg& d) { shown = d.windowTitle(); });
    QCOMPARE(shown, caption);
}

void EmulatorCfgDialog::everyControlWritesItsOption_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text"); // empty: toggle the check box
    QTest::addColumn<QString>("line");
    auto row = [](const char* tag, int id, const char* text, const char* line) {
        QTest::newRow(tag) << id << QString::fromUtf8(text) << QString::fromUtf8(line);
    };
    row("roms", IDC_EMU_ROMS_DIRECTORY, "/mnt/my roms", "--roms-directory=/mnt/my roms");
    // use-sound and slow-geometry default to yes, so a click writes "no"; the other check boxes
    // start at no.
    row("sound", IDC_EMU_USE_SOUND, "", "--use-sound=no");
    row("filter", IDC_EMU_FILTER_ENABLE, "", "--sound-filter-enable=yes");
    row("cutoff", IDC_EMU_FILTER_CUTOFF, "44100", "--sound-filter-cutoff=44100");
    row("surround", IDC_EMU_SURROUND_LITE, "", "--sound-surround-lite-enable=yes");
    // The multiplier is written exactly as typed, so "abc" ends up in the file.
    row("multiplier", IDC_EMU_SURROUND_MULTIPLIER, "abc", "--sound-surround-lite-multiplier=abc");
    row("exciter", IDC_EMU_STEREO_EXCITER, "", "--sound-stereo-exciter=yes");
    row("geometry", IDC_EMU_SLOW_GEOMETRY, "", "--use-slow-geometry=no");
    row("stack", IDC_EMU_STACK_IN_RAM, "", "--use-stackinram-hack=yes");
    row("predict", IDC_EMU_MEM_PREDICT, "", "--use-mem-predict=yes");
}

void EmulatorCfgDialog::everyControlWritesItsOption() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, line);
    TempDir dir;
    RecordingMessageService messages;
    // With an empty name there is no game file, so defaultkivo.cfg is written and compared against
    // kAllDefaults.
    RunDialog(dir, "", [&](CEmulatorCfgDlg& d) {
        QWidget* w = GetDlgItem(&d, id);
        // A line edit gets the row's text; any other control is a check box, and clicking it flips
        // its state.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(text);
        else
            static_cast<QAbstractButton*>(w)->click();
        SendCommand(&d, IDOK);
    });
    // Exactly that option's line differs from the defaults.
    QStringList expected = QString::fromUtf8(kAllDefaults).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The key runs up to and including the first "=". For example, "--use-sound=no" gives
    // "--use-sound=", and the line is replaced in place so the order is kept.
    const QString key = line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    for (QString& l : expected)
        if (l.startsWith(key))
            l = line;
    // The whole file is compared, so a change to any other line fails the row.
    QCOMPARE(QString::fromStdString(*dir.Read("kcfg/defaultkivo.cfg")),
             QString::fromStdString(Crlf(expected.join(QLatin1Char('\n')).toStdString() + "\n")));
}

void EmulatorCfgDialog::defaultButtonKeepsUnnamedOptions() {
    TempDir dir;
    // The game file names its own folder and sets the stack hack to yes, which the default button
    // must keep.
    dir.Write("kcfg/sfexkivo.cfg",
              Crlf("--roms-directory=/games/sfex\n--use-sound=no\n--sound-filter-cutoff=8000\n"
                   "--sound-surround-lite-multiplier=7\n--use-stackinram-hack=yes\n"));
    RecordingMessageService messages;
    bool changed = false;
    const int result = RunDialog(
        dir, "sfex",
        [&](CEmulatorCfgDlg& d) {
            QCOMPARE(Edit(&d, IDC_EMU_ROMS_DIRECTORY)->text(), QStringLiteral("/games/sfex"));
            QVERIFY(!d.RomFolderChanged());
            // The default button refills the controls from the defaults. There is no defaults file
            // here, so the built-in lines are used.
            SendCommand(&d, IDC_EMU_DEFAULT);
            QCOMPARE(Edit(&d, IDC_EMU_ROMS_DIRECTORY)->text(), QStringLiteral("./roms"));
            QCOMPARE(Edit(&d, IDC_EMU_SURROUND_MULTIPLIER)->text(), QStringLiteral("40"));
            QVERIFY(Checked(&d, IDC_EMU_USE_SOUND));
            QVERIFY(Checked(&d, IDC_EMU_STACK_IN_RAM)); // the defaults file has no line for it
            // The folder text changed from /games/sfex to ./roms, so the button counts as a folder
            // change.
            QVERIFY(d.RomFolderChanged());
            // The default button writes nothing yet; the game file changes only on OK.
            QVERIFY(!dir.Read("kcfg/sfexkivo.cfg")->starts_with("--roms-directory=./roms"));
            SendCommand(&d, IDOK);
        },
        &changed);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(changed);
    std::string expected = Crlf(kAllDefaults);
    // 18 is the length of "stackinram-hack=no" (10 + 5 + 3 characters), so only that option's
    // value is swapped for "yes".
    expected.replace(expected.find("stackinram-hack=no"), 18, "stackinram-hack=yes");
    QCOMPARE(*dir.Read("kcfg/sfexkivo.cfg"), expected);
    // The defaults file was missing too: written from the built-in lines, with the notice.
    QCOMPARE(messages.Texts(), std::vector<std::string>{"Creating new cfg file based on default "});
}

void EmulatorCfgDialog::romFolderChangedOnlyByEdits() {
    TempDir dir;
    RecordingMessageService messages;
    bool changed = true;
    RunDialog(
        dir, "",
        [&](CEmulatorCfgDlg& d) {
            QVERIFY(!d.RomFolderChanged());
            // Editing another field does not set the folder flag.
            Edit(&d, IDC_EMU_FILTER_CUTOFF)->setText(QStringLiteral("1"));
            QVERIFY(!d.RomFolderChanged());
            // A real key press on the folder edit appends to "./roms", giving the "./romsx"
            // checked below.
            QTest::keyClick(Edit(&d, IDC_EMU_ROMS_DIRECTORY), Qt::Key_X);
            QVERIFY(d.RomFolderChanged());
            SendCommand(&d, IDOK);
        },
        &changed);
    QVERIFY(changed);
    QVERIFY(dir.Read("kcfg/defaultkivo.cfg")->starts_with("--roms-directory=./romsx\r\n"));
}

void EmulatorCfgDialog::lineBreakKeepsDialogOpen_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");
    QTest::newRow("cutoff crlf") << int(IDC_EMU_FILTER_CUTOFF) << QStringLiteral("100\r\n--use-sound=no");
    QTest::newRow("multiplier lf") << int(IDC_EMU_SURROUND_MULTIPLIER)
                                   << QStringLiteral("4\n--use-mem-predict=yes");
    QTest::newRow("roms cr") << int(IDC_EMU_ROMS_DIRECTORY) << QStringLiteral("/a\r--use-sound=no");
    // Read back, the value would end at the ";": a folder that is never found.
    QTest::newRow("roms semicolon") << int(IDC_EMU_ROMS_DIRECTORY) << QStringLiteral("./roms;old");
    QTest::newRow("cutoff semicolon") << int(IDC_EMU_FILTER_CUTOFF) << QStringLiteral("100;x");
}

void EmulatorCfgDialog::lineBreakKeepsDialogOpen() {
    QFETCH(int, id);
    QFETCH(QString, value);
    TempDir dir;
    RecordingMessageService messages;
    const int result = RunDialog(dir, "sfex", [&](CEmulatorCfgDlg& d) {
        // Clears the notice about the new file, so the count below sees only the refusal.
        messages.messages.clear();
        Edit(&d, id)->setText(value);
        // OK is refused, so the dialog stays visible.
        SendCommand(&d, IDOK);
        QVERIFY(d.isVisible());
        QCOMPARE(messages.messages.size(), size_t(1));
        const bool semicolon = value.contains(QLatin1Char(';'));
        // A value with ";" gets the semicolon warning; a value with CR or LF gets the line-break
        // warning.
        QVERIFY2(messages.messages[0].text.find(semicolon ? "holds a \";\"" : "line break") !=
                     std::string::npos,
                 messages.messages[0].text.c_str());
        QCOMPARE(messages.messages[0].icon, MsgIcon::Warning);
        QVERIFY(!dir.Exists("kcfg/sfexkivo.cfg"));
        QCOMPARE(Edit(&d, id)->text(), value); // nothing dropped behind the user's back
        // Focus moves to the offending edit.
        QVERIFY(d.focusWidget() == Edit(&d, id));
        // Cuts the value at its first CR, LF or ";". For example, "100\r\n--use-sound=no" becomes
        // "100", which OK then accepts.
        Edit(&d, id)->setText(value.section(QRegularExpression(QStringLiteral("[\r\n;]")), 0, 0));
        SendCommand(&d, IDOK);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    const std::string text = *dir.Read("kcfg/sfexkivo.cfg");
    // Ten line breaks means ten option lines, so no injected line reached the file.
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 10L);
    // use-sound is still yes, so the "--use-sound=no" after the break was never written.
    QVERIFY(text.find("--use-sound=yes\r\n") != std::string::npos);
}

void EmulatorCfgDialog::unwritableFileKeepsDialogOpen_data() {
    QTest::addColumn<QString>("blocker"); // a directory in place of the game's file, or a file for kcfg/
    QTest::newRow("file is a directory") << QStringLiteral("kcfg/sfexkivo.cfg/x");
    QTest::newRow("kcfg is a file") << QStringLiteral("kcfg");
}

void EmulatorCfgDialog::unwritableFileKeepsDialogOpen() {
    QFETCH(QString, blocker);
    TempDir dir;
    // Writing "kcfg/sfexkivo.cfg/x" turns the game file's path into a folder. Writing "kcfg" as a
    // file blocks the folder itself.
    dir.Write(blocker.toStdString(), "");
    RecordingMessageService messages;
    const int result = RunDialog(dir, "sfex", [&](CEmulatorCfgDlg& d) {
        messages.messages.clear();
        Edit(&d, IDC_EMU_FILTER_CUTOFF)->setText(QStringLiteral("12345"));
        SendCommand(&d, IDOK);
        QVERIFY(d.isVisible());
        QCOMPARE(messages.messages.size(), size_t(1));
        // The failure message names the file that could not be written.
        QVERIFY(messages.messages[0].text.find("sfexkivo.cfg") != std::string::npos);
        // The refusal keeps the user's entry, so a retry loses nothing.
        QCOMPARE(Edit(&d, IDC_EMU_FILTER_CUTOFF)->text(), QStringLiteral("12345"));
        SendCommand(&d, IDCANCEL);
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

void EmulatorCfgDialog::browserPlacesFolder_data() {
    QTest::addColumn<QString>("edit");     // the edit's text when the browser opens
    QTest::addColumn<QString>("start");    // where the browser opens, below the program directory
    QTest::addColumn<QString>("pick");     // the folder picked: below the program directory, or "<outside>"
    QTest::addColumn<QString>("expected"); // the edit afterwards ("<outside>" for the absolute path)
    QTest::newRow("inside") << "./roms"
                            << "roms"
                            << "roms2"
                            << "./roms2";
    // A start written with a backslash still opens the browser at roms.
    QTest::newRow("nested, backslash start") << ".\\roms"
                                             << "roms"
                                             << "roms/zn 2"
                                             << "./roms/zn 2";
    QTest::newRow("absolute start, outside pick") << "<outside>"
                                                  << "<outside>"
                                                  << "<outside>"
                                                  << "<outside>";
    // A start folder that does not exist opens the browser at the program directory itself (""
    // resolves to base).
    QTest::newRow("missing start") << "nowhere"
                                   << ""
                                   << "roms"
                                   << "./roms";
}

void EmulatorCfgDialog::browserPlacesFolder() {
    QFETCH(QString, edit);
    QFETCH(QString, start);
    QFETCH(QString, pick);
    QFETCH(QString, expected);
    TempDir dir, outside;
    std::filesystem::create_directories(dir / "roms/zn 2");
    std::filesystem::create_directories(dir / "roms2");
    const QString base = QString::fromStdString(dir.Path());
    const QString other = QDir::cleanPath(QString::fromStdString(outside.Path()));
    auto resolve = [&](const QString& s) {
        // "<outside>" maps to the second temporary folder; anything else is resolved below the
        // program directory.
        return s == QLatin1String("<outside>") ? other : QDir::cleanPath(base + s);
    };
    RecordingMessageService messages;
    QString title, opened;
    RunDialog(dir, "", [&](CEmulatorCfgDlg& d) {
        Edit(&d, IDC_EMU_ROMS_DIRECTORY)->setText(edit == QLatin1String("<outside>") ? other : edit);
        // This inner hook answers the file dialog that opens while the settings dialog is running.
        ScopedModalHook browser([&](QDialog& b) {
            auto& fd = static_cast<QFileDialog&>(b);
            title = fd.windowTitle();
            opened = fd.directory().absolutePath();
            fd.selectFile(resolve(pick));
            return int(QDialog::Accepted);
        });
        SendCommand(&d, IDC_EMU_BROWSE);
        // A pick below the program directory becomes "./"-relative; a pick outside it stays
        // absolute.
        QCOMPARE(Edit(&d, IDC_EMU_ROMS_DIRECTORY)->text(),
                 expected == QLatin1String("<outside>") ? other : expected);
    });
    // Title and start folder were recorded inside the browser hook and are checked after the run.
    QCOMPARE(title, QStringLiteral("Select rom folder"));
    QCOMPARE(opened, resolve(start));
    QVERIFY(messages.messages.size() <= 1); // only the missing-file notice
}

void EmulatorCfgDialog::browserCancelAndLineBreakChangeNothing() {
    TempDir dir;
    // Folder names holding a line break and a ";", which the browser can pick but the file cannot
    // hold.
    std::filesystem::create_directories(dir / "bad\nname");
    std::filesystem::create_directories(dir / "bad;name");
    RecordingMessageService messages;
    RunDialog(dir, "", [&](CEmulatorCfgDlg& d) {
        messages.messages.clear();
        {
            // A cancelled browser leaves the edit at "./roms".
            ScopedModalHook browser([](QDialog&) { return int(QDialog::Rejected); });
            SendCommand(&d, IDC_EMU_BROWSE);
        }
        QCOMPARE(Edit(&d, IDC_EMU_ROMS_DIRECTORY)->text(), QStringLiteral("./roms"));
        // Each bad pick is refused with a message, and the edit stays unchanged.
        for (const char* bad : {"bad\nname", "bad;name"}) {
            {
                ScopedModalHook browser([&](QDialog& b) {
                    static_cast<QFileDialog&>(b).selectFile(QString::fromStdString(dir / bad));
                    return int(QDialog::Accepted);
                });
                SendCommand(&d, IDC_EMU_BROWSE);
            }
            QCOMPARE(Edit(&d, IDC_EMU_ROMS_DIRECTORY)->text(), QStringLiteral("./roms"));
        }
        // Two messages, one per refused pick; the semicolon message also names the folder.
        QCOMPARE(messages.messages.size(), size_t(2));
        QVERIFY(messages.messages[0].text.find("line break") != std::string::npos);
        QVERIFY(messages.messages[1].text.find("holds a \";\"") != std::string::npos);
        QVERIFY(messages.messages[1].text.find("bad;name") != std::string::npos);
        // Refused picks do not count as a folder change.
        QVERIFY(!d.RomFolderChanged());
    });
}

QTEST_MAIN(EmulatorCfgDialog)
#include "EmulatorCfgDialog.moc"
