// The main dialog's settings and layout: a round trip through a real close by either way of
// closing, the question about unsaved changes before closing, the maximised state, minimising,
// the offsets replayed at start, the minimum size, the toggles that only touch settings and controls.

#include "app/FileIO.h"
#include "catalogue/GameRows.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/LauncherLayout.h"
#include "renderer/gui/PropertyPage.h"
#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QScreen>
#include <QTest>

namespace {

// Casts the control with this id to a button and returns its checked state, so the id must name a
// checkable button. The cast is static, so nothing checks the control's type.
bool Checked(QWidget* dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(dlg, id))->isChecked();
}

// Version section that every ini written by these tests starts with. Tests append their own
// sections after it, using the same CRLF line ends.
const char* kBaseIni = "[Version]\r\nIni version=1.5\r\n";

} // namespace

// Qt Test class: each private slot runs as one test, and each slot ending in _data supplies the
// rows for the slot of the same name.
class LauncherSettings : public QObject {
    Q_OBJECT
private slots:
    // One row per way of closing, so the same round trip covers both the close button and the Exit
    // command.
    void roundTripThroughClose_data();
    void roundTripThroughClose();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void maximisedWindowComesBackMaximised();
    void minimisingKeepsOffsets();
    void offsetsGrowWindowAndMoveControls();
    void windowNotSmallerThanInitialLayout();
    void networkControlsEnableEachOther();
    void showOutputStoresAtOnce();
    void rendererPaneWidensWithoutCountingOffsets();
    void rendererPaneTakesWidthFromTheList();
};

// The close button and File > Exit.
void CloseBy(LauncherFixture& f, bool exitCommand) {
    // A failing QVERIFY here returns only from this helper. The test is still marked failed, but
    // the caller goes on to its next line.
    if (exitCommand)
        QVERIFY(SendCommand(&f.Dialog(), ID_FILE_EXIT));
    else
        f.CloseWindow();
}

void LauncherSettings::roundTripThroughClose_data() {
    QTest::addColumn<bool>("exitCommand");
    QTest::newRow("close button") << false;
    QTest::newRow("File > Exit") << true;
}

void LauncherSettings::roundTripThroughClose() {
    QFETCH(bool, exitCommand);
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // Moves the window 30 right and 20 down from where it was built, so the stored position must
    // differ from the built-in one.
    const QPoint place = dlg.pos() + QPoint(30, 20);
    dlg.move(place);
    const QSize start = dlg.size();
    const QSize listStart = dlg.GameList()->size();
    // Growing the window by 200 x 100 past its built size is what the X and Y offsets record, as
    // the next two checks show.
    dlg.resize(start + QSize(200, 100));
    QCOMPARE(dlg.XOffset(), 200);
    QCOMPARE(dlg.YOffset(), 100);
    // Two rows with ids 7 and 12. Selecting row 1 picks id 12, which is why PreviousSel must come
    // back as "12".
    dlg.GameList()->SetRows({TestRow(7, "Seven", "seven"), TestRow(12, "Twelve", "twelve")});
    dlg.GameList()->SelectRow(1);
    dlg.GameList()->SetColumnWidth(1, 150);
    dlg.GameList()->SetColumnWidth(4, 33);
    // Sorting by column 2, descending, must be stored as Sort Col=2 and Sort Ascending=0.
    dlg.GameListLogic()->ApplySort(2, false);
    QVERIFY(SendCommand(&dlg, IDC_SHOW_OUTPUT));
    QVERIFY(SendCommand(&dlg, ID_VIEW_SELECTED_AT_START));
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
    // Clearing here means the empty check after closing covers only messages raised by the close
    // itself.
    f.messages.messages.clear(); // those of the start (no dats)
    CloseBy(f, exitCommand);
    QVERIFY(!dlg.isVisible());
    QVERIFY2(f.messages.messages.empty(), f.messages.Texts().empty() ? "" : f.messages.Texts()[0].c_str());
    // Destroying the dialog before reading the ini ensures the values checked below come from what
    // the close wrote.
    f.Destroy();

    const std::pair<const char*, const char*> expected[] = {
        {"ColWidth 1", "150"}, {"ColWidth 4", "33"}, {"X Offset", "200"},
        {"Y Offset", "100"},   {"Sort Col", "2"},    {"Sort Ascending", "0"},
    };
    for (auto [key, value] : expected)
        QCOMPARE(f.IniValue("Program Settings", key), std::string(value));
    QCOMPARE(f.IniValue("Program Settings", "X Position"), std::to_string(place.x()));
    QCOMPARE(f.IniValue("Program Settings", "Y Position"), std::to_string(place.y()));
    QCOMPARE(f.IniValue("Program Settings", "Maximized"), std::string("0"));
    QCOMPARE(f.IniValue("Options", "PreviousSel"), std::string("12"));
    QCOMPARE(f.IniValue("Options", "ShowOutput"), std::string("1"));
    QCOMPARE(f.IniValue("Options", "ShowSelectedAtStart"), std::string("1"));
    QCOMPARE(f.IniValue("Options", "WriteLogOnShowOutput"), std::string("1"));
    // The written ini keeps CRLF line ends, like the ini the tests write themselves.
    QVERIFY(f.IniText().find("\r\n") != std::string::npos);

    // Building again on the same fixture reads the ini just written, so every value below must
    // survive the full store-and-load cycle.
    CLauncherDlg& again = f.Build();
    QCOMPARE(again.pos(), place);
    QVERIFY(!again.isMaximized());
    // The restored size is the built size plus the stored offsets, not a separately stored size.
    QCOMPARE(again.size(), start + QSize(200, 100));
    QCOMPARE(again.XOffset(), 200);
    QCOMPARE(again.YOffset(), 100);
    // The picture takes half of the added width (the added height allows it).
    QCOMPARE(again.GameList()->size(), listStart + QSize(100, 100));
    QCOMPARE(again.GameList()->GetColumnWidth(1), 150);
    QCOMPARE(again.GameList()->GetColumnWidth(4), 33);
    QCOMPARE(again.GameListLogic()->SortColumn(), 2);
    QVERIFY(!again.GameListLogic()->SortAscending());
    QVERIFY(Checked(&again, IDC_SHOW_OUTPUT));
    QVERIFY(GetCommand(&again, ID_VIEW_SELECTED_AT_START)->isChecked());
    QVERIFY(GetCommand(&again, ID_OPTIONS_WRITE_LOG)->isChecked());
}

// Two ways of closing times three answers gives six rows. The answer is kept as an int so it can
// be a test column.
void LauncherSettings::closeAsksAboutUnsavedChanges_data() {
    QTest::addColumn<bool>("exitCommand");
    QTest::addColumn<int>("answer");
    for (bool exit : {false, true}) {
        const char* way = exit ? "File > Exit" : "close button";
        QTest::addRow("%s, Yes", way) << exit << int(MsgAnswer::Yes);
        QTest::addRow("%s, No", way) << exit << int(MsgAnswer::No);
        QTest::addRow("%s, Cancel", way) << exit << int(MsgAnswer::Cancel);
    }
}

// A renderer value changed and the window closed: "Save settings" as when the game is left, with
// Cancel beside Yes and No. Yes saves the shown configuration, No drops it; both close the window
// and store the session's settings. Cancel keeps the window open with the change, storing nothing.
void LauncherSettings::closeAsksAboutUnsavedChanges() {
    QFETCH(bool, exitCommand);
    QFETCH(int, answer);
    LauncherFixture f;
    // A stored X Offset of 30, plus the 50 added below, must come out as 80 whatever the answer
    // is.
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=30\r\n");
    CLauncherDlg& dlg = f.Build();
    // The default D3D config is read before the change, so a save can be detected by comparing it
    // with the content after closing. Either read may be empty.
    const std::optional<std::string> before = f.dir.Read("rcfg/defaultD3D.cfg");
    QWidget* d3d = dlg.ConfigPane()->Page(0);
    // Clicking the dithering box marks the page as modified, which is what makes the close ask.
    static_cast<QAbstractButton*>(GetDlgItem(d3d, IDC_PP_DITHERING))->click(); // page modified
    dlg.resize(dlg.size() + QSize(50, 0));
    dlg.GameList()->SetColumnWidth(1, 222);

    f.messages.messages.clear(); // those of the start (no dats)
    // The queued answer is returned by the next message box the dialog shows.
    f.messages.answers.push_back(MsgAnswer(answer));
    CloseBy(f, exitCommand);
    // Exactly one message is expected: the question. Any other message would make the count 2 or
    // more.
    QCOMPARE(f.messages.messages.size(), size_t(1));
    const RecordedMessage& asked = f.messages.messages.front();
    QCOMPARE(asked.text, std::string("Save settings"));
    QCOMPARE(asked.caption, std::string("Save"));
    QCOMPARE(int(asked.buttons), int(MsgButtons::YesNoCancel));
    const std::optional<std::string> after = f.dir.Read("rcfg/defaultD3D.cfg");
    // The config file differs from before only when the answer was Yes. No and Cancel must leave
    // it untouched.
    QCOMPARE(after != before, answer == int(MsgAnswer::Yes));

    if (answer == int(MsgAnswer::Cancel)) {
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.ConfigPane()->ConfigChanged()); // the change is still there
        // An empty value means the column width set above has not been stored yet, because Cancel
        // stores nothing.
        QCOMPARE(dlg.Settings().GetValue("Program Settings", "ColWidth 1"), std::string());
        // Closing again asks again.
        f.messages.answers.push_back(MsgAnswer::No);
        // The second close is answered No, so it closes the window without saving. The count then
        // shows that it asked once more.
        CloseBy(f, exitCommand);
        QCOMPARE(f.messages.messages.size(), size_t(2));
    }
    // Every answer ends with the window hidden, including Cancel after its second close.
    QVERIFY(!dlg.isVisible());
    f.Destroy();
    // 30 stored plus 50 added by the resize gives 80.
    QCOMPARE(f.IniValue("Program Settings", "X Offset"), std::string("80"));
    QCOMPARE(f.IniValue("Program Settings", "ColWidth 1"), std::string("222"));
}

// Closed while maximised: the normal size and place are stored with Maximized=1, and the next
// start comes back maximised over that normal geometry.
void LauncherSettings::maximisedWindowComesBackMaximised() {
    LauncherFixture f;
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=40\r\nY Offset=10\r\n");
    CLauncherDlg& dlg = f.Build();
    const QSize normal = dlg.size();
    const QPoint place = dlg.pos();
    // Maximising takes effect asynchronously on the platform, hence the QTRY checks that wait for
    // the state and the wider size.
    dlg.showMaximized();
    QTRY_VERIFY(dlg.isMaximized());
    QTRY_VERIFY(dlg.width() > normal.width());
    f.CloseWindow();
    f.Destroy();
    QCOMPARE(f.IniValue("Program Settings", "Maximized"), std::string("1"));
    QCOMPARE(f.IniValue("Program Settings", "X Offset"), std::string("40"));
    QCOMPARE(f.IniValue("Program Settings", "Y Offset"), std::string("10"));
    // The stored position is the one from before maximising, which is the normal geometry, not the
    // maximised one.
    QCOMPARE(f.IniValue("Program Settings", "X Position"), std::to_string(place.x()));
    QCOMPARE(f.IniValue("Program Settings", "Y Position"), std::to_string(place.y()));

    CLauncherDlg& again = f.Build();
    QTRY_VERIFY(again.isMaximized());
    // Restoring to normal must give back the size and place recorded before maximising in the
    // first session.
    again.showNormal();
    QTRY_COMPARE(again.size(), normal);
    QCOMPARE(again.pos(), place);
}

void LauncherSettings::minimisingKeepsOffsets() {
    LauncherFixture f;
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=200\r\nY Offset=100\r\n");
    CLauncherDlg& dlg = f.Build();
    const QSize before = dlg.size();
    // Processing events lets the minimise and restore take effect before sizes and offsets are
    // compared.
    dlg.showMinimized();
    QCoreApplication::processEvents();
    dlg.showNormal();
    QCoreApplication::processEvents();
    // The restored size matches the one before minimising, and the offsets still read 200 and 100
    // rather than being reset.
    QCOMPARE(dlg.size(), before);
    QCOMPARE(dlg.XOffset(), 200);
    QCOMPARE(dlg.YOffset(), 100);
    f.CloseWindow();
    f.Destroy();
    QCOMPARE(f.IniValue("Program Settings", "X Offset"), std::string("200"));
    QCOMPARE(f.IniValue("Program Settings", "Y Offset"), std::string("100"));
}

// Compares a dialog built without offsets with one built with X Offset 200 and Y Offset 100,
// control by control.
void LauncherSettings::offsetsGrowWindowAndMoveControls() {
    LauncherFixture plain;
    CLauncherDlg& a = plain.Build();
    LauncherFixture grown;
    grown.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=200\r\nY Offset=100\r\n");
    CLauncherDlg& b = grown.Build();

    QCOMPARE(b.size(), a.size() + QSize(200, 100));
    // Half of the added width goes to the picture, which grows to the left and down with its
    // proportions; the buttons under it move down by its added height.
    const QSize growth(100, 100 * 116 / 154);
    // growth is (100, 75), since 11600 / 154 truncates to 75. The list takes the other 100 of the
    // width and all 100 of the height.
    QCOMPARE(b.GameList()->geometry(), a.GameList()->geometry().adjusted(0, 0, 200 - growth.width(), 100));
    // The picture's left edge moves right by 100 and its right edge by 200. Its bottom moves down
    // by 75.
    QCOMPARE(
        GetDlgItem(&b, IDC_SCREENSHOT)->geometry(),
        GetDlgItem(&a, IDC_SCREENSHOT)->geometry().adjusted(200 - growth.width(), 0, 200, growth.height()));
    // The buttons under the picture follow its right edge and its added height of 75.
    for (int id : {IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_CREATE_SHORTCUT, IDC_REREAD_ROMS, IDC_TRAINER_SETTINGS,
                   IDC_SHOW_RENDERER})
        QCOMPARE(GetDlgItem(&b, id)->pos(), GetDlgItem(&a, id)->pos() + QPoint(200, growth.height()));
    // These two follow the right edge only, not the picture's height.
    for (int id : {IDC_SAVE_CONFIG, IDC_GROWSIZE})
        QCOMPARE(GetDlgItem(&b, id)->pos(), GetDlgItem(&a, id)->pos() + QPoint(200, 0));
    // The network controls keep their x and move down by the full 100.
    for (int id : {IDC_RUN_SERVER, IDC_CONNECT_TO_IP, IDC_SERVER_ADDRESS})
        QCOMPARE(GetDlgItem(&b, id)->pos(), GetDlgItem(&a, id)->pos() + QPoint(0, 100));
    // The size grip sits in the bottom-right corner.
    QWidget* grip = GetDlgItem(&b, IDC_SIZE_GRIP);
    QVERIFY(grip);
    // bottomRight is x + width - 1, so the grip's last pixel must be the dialog's last pixel in
    // both directions.
    QCOMPARE(grip->geometry().bottomRight(), QPoint(b.width() - 1, b.height() - 1));
}

void LauncherSettings::windowNotSmallerThanInitialLayout() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    const QSize initial = dlg.size();
    QCOMPARE(initial, dlg.InitialSize());
    // Without the panel the window is narrower than its template by the panel's width.
    QCOMPARE(dlg.width(), GetDlgItem(&dlg, IDC_GROWSIZE)->x());
    // A resize far below the initial size is clamped back to it, so the offsets stay at 0.
    dlg.resize(100, 100);
    QCOMPARE(dlg.size(), initial);
    QCOMPARE(dlg.XOffset(), 0);
    QCOMPARE(dlg.YOffset(), 0);
}

void LauncherSettings::networkControlsEnableEachOther() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    QWidget* server = GetDlgItem(&dlg, IDC_RUN_SERVER);
    QWidget* connect = GetDlgItem(&dlg, IDC_CONNECT_TO_IP);
    QWidget* address = GetDlgItem(&dlg, IDC_SERVER_ADDRESS);
    // The address field starts disabled and is enabled only while connecting is checked.
    QVERIFY(!address->isEnabled());

    // Checking Run Server disables Connect, and unchecking it enables Connect again. The next
    // block checks the same in the other direction.
    QVERIFY(SendCommand(&dlg, IDC_RUN_SERVER));
    QVERIFY(!connect->isEnabled());
    QVERIFY(SendCommand(&dlg, IDC_RUN_SERVER));
    QVERIFY(connect->isEnabled());

    QVERIFY(SendCommand(&dlg, IDC_CONNECT_TO_IP));
    QVERIFY(!server->isEnabled());
    QVERIFY(address->isEnabled());
    QVERIFY(SendCommand(&dlg, IDC_CONNECT_TO_IP));
    QVERIFY(server->isEnabled());
    QVERIFY(!address->isEnabled());
}

void LauncherSettings::showOutputStoresAtOnce() {
    LauncherFixture f;
    f.WriteIni(std::string(kBaseIni) + "[Options]\r\nShowOutput=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(Checked(&dlg, IDC_SHOW_OUTPUT));
    QVERIFY(SendCommand(&dlg, IDC_SHOW_OUTPUT));
    // The value changes in the live settings at once, with no close needed.
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowOutput"), std::string("0"));
    QVERIFY(SendCommand(&dlg, IDC_SHOW_OUTPUT));
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowOutput"), std::string("1"));
}

void LauncherSettings::rendererPaneWidensWithoutCountingOffsets() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    const QSize narrow = dlg.size();
    // The hidden panel's width is the exact amount the pane adds to the window.
    const int panel = GetDlgItem(&dlg, IDC_GROWSIZE)->width();
    const int buttons[] = {IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT};
    for (int id : buttons)
        QVERIFY(GetDlgItem(&dlg, id)->isHidden());

    QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    QCOMPARE(dlg.size(), narrow + QSize(panel, 0));
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowConfig"), std::string("1"));
    for (int id : buttons)
        QVERIFY(!GetDlgItem(&dlg, id)->isHidden());
    // The pane's width is not counted as user growth, so XOffset stays 0 both while it is open and
    // after it closes.
    QCOMPARE(dlg.XOffset(), 0);
    // The list keeps its template width because this screen has room for the pane.
    QCOMPARE(dlg.GameList()->width(), dlg.Units().ToPixels(kListRect).width());

    QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    QCOMPARE(dlg.size(), narrow);
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowConfig"), std::string("0"));
    QCOMPARE(dlg.XOffset(), 0);
}

// Restored wider than the screen leaves room for the pane: the list gives up what the pane needs
// and the window lies on the screen; the user's added width stays as it was.
void LauncherSettings::rendererPaneTakesWidthFromTheList() {
    LauncherFixture f;
    // With one dat present, the start raises no messages, which the empty check below relies on.
    f.WriteDat("game", 1, "Game");
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=400\r\n[Options]\r\nShowConfig=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY2(f.messages.messages.empty(), f.messages.Texts().empty() ? "" : f.messages.Texts()[0].c_str());
    QVERIFY(Checked(&dlg, IDC_SHOW_RENDERER));
    const QRect area = dlg.screen()->availableGeometry();
    QTRY_VERIFY(area.contains(dlg.frameGeometry()));
    // The list is narrower than its template width plus the 400 the user added, so it gave up
    // width to the pane.
    QVERIFY(dlg.GameList()->width() < dlg.Units().ToPixels(kListRect).width() + 400);
    // Only the layout gives up width: XOffset still reads 400 and is stored back unchanged.
    QCOMPARE(dlg.XOffset(), 400);
    f.CloseWindow();
    f.Destroy();
    QCOMPARE(f.IniValue("Program Settings", "X Offset"), std::string("400"));
}

// Creates the application and runs every test slot of the class.
QTEST_MAIN(LauncherSettings)
#include "LauncherSettings.moc"
