// Damaged input around the main window: a KiVoGUI.ini full of garbage, a settings file that
// cannot be a file, broken dat files, a program directory that cannot be written. The window
// opens every time and nothing that was there is lost.

#include "app/FileIO.h"
#include "mainwnd/gui/GameList.h"
#include "support/LauncherFixture.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Looks the list up by its control id on every call.
CListCtrlEx* List(CLauncherDlg& dlg) {
    return static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST));
}

// Matches on column 2, the set name, and returns -1 when no row has it.
int RowOf(CLauncherDlg& dlg, const std::string& set) {
    for (int r = 0; r < List(dlg)->GetItemCount(); ++r)
        if (List(dlg)->GetItemText(r, 2) == set)
            return r;
    return -1;
}

} // namespace

class LauncherBadInput : public QObject {
    Q_OBJECT
private slots:
    void garbageSettingsOpenAndKeepForeignLines();
    void extremeNumbersStayInBounds_data();
    void extremeNumbersStayInBounds();
    void settingsPathIsADirectory();
    void brokenDatFilesLeaveTheGoodGames();
    void datsIsAFile();
    void unwritableProgramDirectoryLosesNothing();
};

void LauncherBadInput::garbageSettingsOpenAndKeepForeignLines() {
    LauncherFixture f;
    f.WriteDat("good", 3, "Good Game");
    std::string ini = "[Version]\r\nIni version=1.5\r\n";
    // The explicit length of 26 keeps the embedded NUL and the bytes after it; a plain C string
    // would stop at the NUL.
    ini += std::string("\x01\xff\xfe garbage \0 with a NUL\r\n", 26);
    ini += "[Program Settings]\r\nSort Col=two\r\nColWidth 1=-40\r\nX Offset=abc\r\n";
    ini += "[Mine]\r\nkeep=this ; and its comment\r\n; a comment line\r\n";
    // A single line of 1 MiB of 'x' with no section and no key.
    ini += std::string(1 << 20, 'x') + "\r\n";
    f.WriteIni(ini);
    CLauncherDlg& dlg = f.Build();
    QVERIFY(dlg.isVisible());
    QCOMPARE(List(dlg)->GetItemCount(), 1);
    QCOMPARE(dlg.GameListLogic()->SortColumn(), 0); // text reads as 0
    // "ColWidth 1=-40" results in a width of 0, and "X Offset=abc" reads as 0.
    QCOMPARE(List(dlg)->GetColumnWidth(1), 0);
    QCOMPARE(dlg.XOffset(), 0);
    // The window is closed and destroyed so that the settings are written back before the file is
    // read.
    f.CloseWindow();
    f.Destroy();
    const std::string after = f.IniText();
    // The value is cut at ';' and keeps its trailing space, yet the line in the file stays whole,
    // comment included.
    QCOMPARE(f.IniValue("Mine", "keep"), std::string("this "));
    QVERIFY(after.find("keep=this ; and its comment\r\n") != std::string::npos);
    QVERIFY(after.find(std::string(1 << 20, 'x')) != std::string::npos);
    // The text "two" is stored back as the number it was read as.
    QCOMPARE(f.IniValue("Program Settings", "Sort Col"), std::string("0"));
}

// One row overflows int upward, one is exactly INT_MAX, and one overflows int downward.
void LauncherBadInput::extremeNumbersStayInBounds_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("beyond int") << "99999999999";
    QTest::newRow("int max") << "2147483647";
    QTest::newRow("below int") << "-99999999999";
}

void LauncherBadInput::extremeNumbersStayInBounds() {
    QFETCH(QString, value);
    const std::string v = value.toStdString();
    LauncherFixture f;
    f.WriteDat("good", 3, "Good Game");
    // The same value goes into every numeric key, so each reader meets the same extreme.
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nSort Col=" + v + "\r\nX Offset=" + v +
               "\r\nY Offset=" + v + "\r\nColWidth 1=" + v + "\r\nSort Ascending=" + v +
               "\r\n[Options]\r\nRollover time=" + v + "\r\nShowSelectedAtStart=1\r\nPreviousSel=" + v +
               "\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(dlg.isVisible());
    // The two positive rows count as huge; only the row that begins with '-' does not.
    const bool huge = v[0] != '-';
    // The window grows as far as a window can, or not at all; the list keeps its one row.
    QVERIFY(dlg.width() >= dlg.InitialSize().width() && dlg.width() <= 8192);
    QVERIFY(dlg.height() >= dlg.InitialSize().height() && dlg.ClientSize().height() <= 8192);
    QCOMPARE(dlg.width() > dlg.InitialSize().width(), huge);
    QCOMPARE(List(dlg)->GetItemCount(), 1);
    QVERIFY(List(dlg)->GetColumnWidth(1) >= 0 && List(dlg)->GetColumnWidth(1) <= 8192);
    // No column that far: unsorted, the mark saturates instead of overflowing.
    QCOMPARE(dlg.GameListLogic()->SortColumn(), huge ? INT_MAX : INT_MIN);
    QVERIFY(dlg.GameListLogic()->SortAscending());
    QCOMPARE(List(dlg)->GetHeaderMark(), huge ? INT_MAX : INT_MIN + 1);
    // A selection index far outside the one row selects nothing.
    QCOMPARE(dlg.SelectedSetName(), std::string());
    f.CloseWindow();
    f.Destroy();
    // What is stored again is what the window had.
    const int xOffset = ParseLeadingInt(f.IniValue("Program Settings", "X Offset"));
    QVERIFY(xOffset >= 0 && xOffset <= 8192);
    QCOMPARE(f.IniValue("Program Settings", "Sort Ascending"), std::string("1"));
    // The rollover time is stored as INT_MAX for the positive rows and as 0 for the negative one.
    QCOMPARE(f.IniValue("Options", "Rollover time"), huge ? std::to_string(INT_MAX) : std::string("0"));
}

void LauncherBadInput::settingsPathIsADirectory() {
    LauncherFixture f;
    f.WriteDat("good", 3, "Good Game");
    // The settings file is swapped for a directory with a file inside, which the window must leave
    // alone.
    std::filesystem::remove(f.dir / "KiVoGUI.ini");
    std::filesystem::create_directory(f.dir / "KiVoGUI.ini");
    f.dir.Write("KiVoGUI.ini/inside.txt", "mine");
    f.messages.answers.push_back(MsgAnswer::No); // no version can be read: the dat question comes
    CLauncherDlg& dlg = f.Build();
    QVERIFY(dlg.isVisible());
    QCOMPARE(List(dlg)->GetItemCount(), 1);
    // Toggles a setting so that there is something to save when the window closes.
    QVERIFY(SendCommand(&dlg, ID_VIEW_SELECTED_AT_START));
    f.CloseWindow();
    f.Destroy();
    QVERIFY(std::filesystem::is_directory(f.dir / "KiVoGUI.ini"));
    QCOMPARE(f.dir.Read("KiVoGUI.ini/inside.txt").value_or(""), std::string("mine"));
    // rfind at position 0 is a prefix test. The only entry whose name begins with "KiVoGUI.ini"
    // may be the directory itself.
    for (const auto& entry : std::filesystem::directory_iterator(f.ProgramDir()))
        QVERIFY2(entry.path().filename().string().rfind("KiVoGUI.ini", 0) != 0 ||
                     entry.path().filename() == "KiVoGUI.ini",
                 entry.path().c_str()); // no temporary file left behind
}

void LauncherBadInput::brokenDatFilesLeaveTheGoodGames() {
    LauncherFixture f;
    f.WriteDat("good", 3, "Good Game");
    f.dir.Write("dats/empty.dat", "");
    // The explicit length of 12 keeps both NULs and the name after the second one.
    f.dir.Write("dats/binary.dat", std::string("\0\xff\x01=\x80\r\n\0Name", 12));
    // A set name containing "../" must not show up as a row.
    f.dir.Write("dats/escape.dat", "Name=../escape\r\nDescription=Escape\r\nGameNumber=4\r\n");
    f.dir.Write("dats/long.dat",
                "Name=long\r\nDescription=" + std::string(1 << 20, 'L') + "\r\nGameNumber=5\r\n");
    // A directory whose name ends in ".dat", among the dat files.
    std::filesystem::create_directories(f.dir / "dats/folder.dat");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(dlg.isVisible());
    QVERIFY(RowOf(dlg, "good") >= 0);
    QVERIFY(RowOf(dlg, "long") >= 0);
    QCOMPARE(RowOf(dlg, "../escape"), -1);
    // The list still sorts and re-reads.
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    // The re-read runs on a worker, so the wait is needed before rows can be looked up again.
    f.WaitForLoad();
    QVERIFY(RowOf(dlg, "good") >= 0);
    QVERIFY(f.dir.Exists("dats/binary.dat"));
    QVERIFY(std::filesystem::is_directory(f.dir / "dats/folder.dat"));
}

void LauncherBadInput::datsIsAFile() {
    LauncherFixture f;
    f.dir.Write("dats", "not a folder");
    // Fake output for the next program run. Because "dats" is a file, writing dat files from it
    // fails.
    f.runner.nextOutput = "banner\n\rFirst Game [one]\na.bin    00000001\n\r";
    CLauncherDlg& dlg = f.Build();
    QVERIFY(dlg.isVisible());
    QCOMPARE(List(dlg)->GetItemCount(), 0);
    const std::vector<std::string> texts = f.messages.Texts();
    QVERIFY(std::find(texts.begin(), texts.end(), "data creation failed") != texts.end());
    // The file standing where the folder should be keeps its content.
    QCOMPARE(f.dir.Read("dats").value_or(""), std::string("not a folder"));
}

void LauncherBadInput::unwritableProgramDirectoryLosesNothing() {
    LauncherFixture f;
    f.WriteDat("good", 3, "Good Game");
    const std::string ini = "[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nColWidth 1=150\r\n";
    f.WriteIni(ini);
    const std::filesystem::path dir = f.ProgramDir();
    // Read and execute only: files can be listed and read but not created.
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Restores owner_all on every way out of the test, including QSKIP and failed checks, so the
    // directory stays writable for whatever removes it afterwards.
    struct Restore {
        std::filesystem::path dir;
        ~Restore() { std::filesystem::permissions(dir, std::filesystem::perms::owner_all); }
    } restore{dir};
    {
        // Some users, such as root, can still create files here; then the case cannot be tested.
        std::ofstream probe(dir / "probe");
        if (probe) {
            std::filesystem::remove(dir / "probe");
            QSKIP("this user can write a read-only directory");
        }
    }
    CLauncherDlg& dlg = f.Build();
    QVERIFY(dlg.isVisible());
    QCOMPARE(List(dlg)->GetItemCount(), 1);
    // Two changes are made so that closing the window has something it would want to save.
    QVERIFY(SendCommand(&dlg, ID_VIEW_SELECTED_AT_START));
    List(dlg)->SetColumnWidth(1, 99);
    f.CloseWindow();
    f.Destroy();
    // The file must match byte for byte what was written before the window opened.
    QCOMPARE(f.IniText(), ini);
}

QTEST_MAIN(LauncherBadInput)
#include "LauncherBadInput.moc"
