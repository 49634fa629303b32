// The main dialog's settings and layout: a round trip through a real close, the File > Exit road,
// minimising, the offsets replayed at start, the minimum size, the toggles that only touch
// settings and controls.

#include "app/FileIO.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/LauncherLayout.h"
#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>

namespace {

bool Checked(QWidget* dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(dlg, id))->isChecked();
}

const char* kBaseIni = "[Version]\r\nIni version=1.5\r\n";

} // namespace

class LauncherSettings : public QObject {
    Q_OBJECT
private slots:
    void roundTripThroughClose();
    void exitKeepsCloseSettings();
    void minimisingKeepsOffsets();
    void offsetsGrowWindowAndMoveControls();
    void windowNotSmallerThanInitialLayout();
    void networkControlsEnableEachOther();
    void showOutputStoresAtOnce();
    void rendererPaneWidensWithoutCountingOffsets();
    void rendererPaneRefusedOnNarrowScreen();
};

void LauncherSettings::roundTripThroughClose() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    const QSize start = dlg.size();
    const QSize listStart = dlg.GameList()->size();
    dlg.resize(start + QSize(200, 100));
    QCOMPARE(dlg.XOffset(), 200);
    QCOMPARE(dlg.YOffset(), 100);
    dlg.GameList()->SetRows({TestRow(7, "Seven", "seven"), TestRow(12, "Twelve", "twelve")});
    dlg.GameList()->SelectRow(1);
    dlg.GameList()->SetColumnWidth(1, 150);
    dlg.GameList()->SetColumnWidth(4, 33);
    dlg.SetSortState(2, false);
    QVERIFY(SendCommand(&dlg, IDC_SHOW_OUTPUT));
    QVERIFY(SendCommand(&dlg, ID_VIEW_SELECTED_AT_START));
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
    f.CloseWindow();
    QVERIFY(!dlg.isVisible());
    f.Destroy();

    const std::pair<const char*, const char*> expected[] = {
        {"ColWidth 1", "150"}, {"ColWidth 4", "33"}, {"X Offset", "200"},
        {"Y Offset", "100"},   {"Sort Col", "2"},    {"Sort Ascending", "0"},
    };
    for (auto [key, value] : expected)
        QCOMPARE(f.IniValue("Program Settings", key), std::string(value));
    QCOMPARE(f.IniValue("Options", "PreviousSel"), std::string("12"));
    QCOMPARE(f.IniValue("Options", "ShowOutput"), std::string("1"));
    QCOMPARE(f.IniValue("Options", "ShowSelectedAtStart"), std::string("1"));
    QCOMPARE(f.IniValue("Options", "WriteLogOnShowOutput"), std::string("1"));
    QVERIFY(f.IniText().find("\r\n") != std::string::npos);

    CLauncherDlg& again = f.Build();
    QCOMPARE(again.size(), start + QSize(200, 100));
    QCOMPARE(again.XOffset(), 200);
    QCOMPARE(again.YOffset(), 100);
    // The picture takes half of the added width (the added height allows it).
    QCOMPARE(again.GameList()->size(), listStart + QSize(100, 100));
    QCOMPARE(again.GameList()->GetColumnWidth(1), 150);
    QCOMPARE(again.GameList()->GetColumnWidth(4), 33);
    QCOMPARE(again.SortCol(), 2);
    QVERIFY(!again.SortAscending());
    QVERIFY(Checked(&again, IDC_SHOW_OUTPUT));
    QVERIFY(GetCommand(&again, ID_VIEW_SELECTED_AT_START)->isChecked());
    QVERIFY(GetCommand(&again, ID_OPTIONS_WRITE_LOG)->isChecked());
}

void LauncherSettings::exitKeepsCloseSettings() {
    LauncherFixture f;
    f.WriteIni(std::string(kBaseIni) +
               "[Program Settings]\r\nX Offset=30\r\nY Offset=20\r\nColWidth 1=100\r\n");
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(dlg.XOffset(), 30);
    dlg.resize(dlg.size() + QSize(50, 40));
    dlg.GameList()->SetColumnWidth(1, 222);
    QVERIFY(SendCommand(&dlg, ID_VIEW_SELECTED_AT_START));
    QVERIFY(SendCommand(&dlg, ID_FILE_EXIT));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    f.Destroy();
    QCOMPARE(f.IniValue("Program Settings", "X Offset"), std::string("30"));
    QCOMPARE(f.IniValue("Program Settings", "Y Offset"), std::string("20"));
    QCOMPARE(f.IniValue("Program Settings", "ColWidth 1"), std::string("100"));
    QCOMPARE(f.IniValue("Program Settings", "Sort Col"), std::string("<missing>"));
    QCOMPARE(f.IniValue("Options", "PreviousSel"), std::string("<missing>"));
    // The toggle reached the disk all the same.
    QCOMPARE(f.IniValue("Options", "ShowSelectedAtStart"), std::string("1"));
}

void LauncherSettings::minimisingKeepsOffsets() {
    LauncherFixture f;
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=200\r\nY Offset=100\r\n");
    CLauncherDlg& dlg = f.Build();
    const QSize before = dlg.size();
    dlg.showMinimized();
    QCoreApplication::processEvents();
    dlg.showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(dlg.size(), before);
    QCOMPARE(dlg.XOffset(), 200);
    QCOMPARE(dlg.YOffset(), 100);
    f.CloseWindow();
    f.Destroy();
    QCOMPARE(f.IniValue("Program Settings", "X Offset"), std::string("200"));
    QCOMPARE(f.IniValue("Program Settings", "Y Offset"), std::string("100"));
}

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
    QCOMPARE(b.GameList()->geometry(), a.GameList()->geometry().adjusted(0, 0, 200 - growth.width(), 100));
    QCOMPARE(GetDlgItem(&b, IDC_SCREENSHOT)->geometry(),
             GetDlgItem(&a, IDC_SCREENSHOT)->geometry().adjusted(200 - growth.width(), 0, 200, growth.height()));
    for (int id : {IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_CREATE_SHORTCUT, IDC_REREAD_ROMS, IDC_TRAINER_SETTINGS,
                   IDC_SHOW_RENDERER})
        QCOMPARE(GetDlgItem(&b, id)->pos(), GetDlgItem(&a, id)->pos() + QPoint(200, growth.height()));
    for (int id : {IDC_SAVE_CONFIG, IDC_GROWSIZE})
        QCOMPARE(GetDlgItem(&b, id)->pos(), GetDlgItem(&a, id)->pos() + QPoint(200, 0));
    for (int id : {IDC_RUN_SERVER, IDC_CONNECT_TO_IP, IDC_SERVER_ADDRESS})
        QCOMPARE(GetDlgItem(&b, id)->pos(), GetDlgItem(&a, id)->pos() + QPoint(0, 100));
    // The size grip sits in the bottom-right corner.
    QWidget* grip = GetDlgItem(&b, IDC_SIZE_GRIP);
    QVERIFY(grip);
    QCOMPARE(grip->geometry().bottomRight(), QPoint(b.width() - 1, b.height() - 1));
}

void LauncherSettings::windowNotSmallerThanInitialLayout() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    const QSize initial = dlg.size();
    QCOMPARE(initial, dlg.InitialSize());
    // Without the panel the window is narrower than its template by the panel's width.
    QCOMPARE(dlg.width(), GetDlgItem(&dlg, IDC_GROWSIZE)->x());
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
    QVERIFY(!address->isEnabled());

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
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowOutput"), std::string("0"));
    QVERIFY(SendCommand(&dlg, IDC_SHOW_OUTPUT));
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowOutput"), std::string("1"));
}

void LauncherSettings::rendererPaneWidensWithoutCountingOffsets() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    const QSize narrow = dlg.size();
    const int panel = GetDlgItem(&dlg, IDC_GROWSIZE)->width();
    const int buttons[] = {IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT};
    for (int id : buttons)
        QVERIFY(GetDlgItem(&dlg, id)->isHidden());

    QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    QCOMPARE(dlg.size(), narrow + QSize(panel, 0));
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowConfig"), std::string("1"));
    for (int id : buttons)
        QVERIFY(!GetDlgItem(&dlg, id)->isHidden());
    QCOMPARE(dlg.XOffset(), 0);
    QCOMPARE(dlg.GameList()->width(), DluToPixels(kListRect).width());

    QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    QCOMPARE(dlg.size(), narrow);
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowConfig"), std::string("0"));
    QCOMPARE(dlg.XOffset(), 0);
}

void LauncherSettings::rendererPaneRefusedOnNarrowScreen() {
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    // Wider than the offscreen screen once the panel is added.
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Offset=400\r\n[Options]\r\nShowConfig=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(!Checked(&dlg, IDC_SHOW_RENDERER));
    QCOMPARE(dlg.width(), GetDlgItem(&dlg, IDC_GROWSIZE)->x());
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowConfig"), std::string("0"));
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{
                                     "Cannot display renderer config\nReduce KiVoGUI's width and try again"});
    QCOMPARE(dlg.XOffset(), 400);
}

QTEST_MAIN(LauncherSettings)
#include "LauncherSettings.moc"
