// The renderer pane on real screen sizes: three screens side by side (1280 x 1024, 1024 x 768 and
// 800 x 600). The window grown by the pane lies on the screen it is on, the list giving up width
// where the screen is narrow; only where even that cannot fit is the pane refused, with advice.
// A stored position is restored, and brought back when it is off every screen.

#include "mainwnd/gui/LauncherLayout.h"
#include "mainwnd/gui/LauncherPlacement.h"
#include "support/LauncherFixture.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

QScreen* Screen(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name))
            return s;
    return nullptr;
}

QString Where(const QWidget& w) {
    const QRect r = w.frameGeometry();
    return QStringLiteral("frame %1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

bool Checked(QWidget* dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(dlg, id))->isChecked();
}

const char* kBaseIni = "[Version]\r\nIni version=1.5\r\n";

} // namespace

class LauncherScreens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paneOnScreen_data();
    void paneOnScreen();
    void storedPositionOnScreen_data();
    void storedPositionOnScreen();
    void placementArithmetic_data();
    void placementArithmetic();

private:
    QFont defaultFont_;
};

void LauncherScreens::init() {
    defaultFont_ = QApplication::font();
}

void LauncherScreens::cleanup() {
    QApplication::setFont(defaultFont_);
}

void LauncherScreens::paneOnScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("points"); // 0: the platform's font
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("listGivesUp");
    QTest::newRow("1280 x 1024") << "large" << 0 << true << false;
    QTest::newRow("1280 x 1024, 11 pt") << "large" << 11 << true << true;
    QTest::newRow("1024 x 768") << "small" << 0 << true << true;
    // At 11 pt the list at its narrowest, the middle column and the pages need more than 1024
    // pixels: refused, with the advice to use a smaller font.
    QTest::newRow("1024 x 768, 11 pt") << "small" << 11 << false << false;
    QTest::newRow("800 x 600") << "tiny" << 0 << false << false;
}

void LauncherScreens::paneOnScreen() {
    QFETCH(QString, screen);
    QFETCH(int, points);
    QFETCH(bool, opens);
    QFETCH(bool, listGivesUp);
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    QScreen* target = Screen(screen.toLatin1().constData());
    QVERIFY(target);
    const QRect area = target->availableGeometry();

    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // Near the screen's right edge, where the widened window would stick out.
    dlg.move(area.right() - dlg.frameGeometry().width() + 1, area.top() + 10);
    QTRY_VERIFY2(area.contains(dlg.frameGeometry()), qPrintable(Where(dlg)));
    f.messages.messages.clear(); // those of the start (no dats)
    const QSize narrow = dlg.size();
    const int listBefore = dlg.GameList()->width();

    QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    QTRY_VERIFY2(area.contains(dlg.frameGeometry()), qPrintable(Where(dlg)));
    QCOMPARE(Checked(&dlg, IDC_SHOW_RENDERER), opens);
    QCOMPARE(dlg.Settings().GetValue("Options", "ShowConfig"), std::string(opens ? "1" : "0"));
    const int listMin = dlg.Units().ToPixelsX(kListMinWidthDlu);
    for (int id : {IDC_SAVE_CONFIG, IDC_SET_AS_DEFAULT, IDC_RENDERER_AREA})
        QCOMPARE(GetDlgItem(&dlg, id)->isVisible(), opens);
    if (opens) {
        QVERIFY2(f.messages.messages.empty(),
                 f.messages.Texts().empty() ? "" : f.messages.Texts()[0].c_str());
        QCOMPARE(dlg.GameList()->width() < listBefore, listGivesUp);
        QVERIFY(dlg.GameList()->width() >= listMin);
        // The pane and its buttons are inside the window, right of the middle column.
        const QWidget* pane = GetDlgItem(&dlg, IDC_RENDERER_AREA);
        QVERIFY(dlg.rect().contains(pane->geometry()));
        QVERIFY(dlg.rect().contains(GetDlgItem(&dlg, IDC_SET_AS_DEFAULT)->geometry()));
        QVERIFY(pane->x() > GetDlgItem(&dlg, IDC_SHOW_RENDERER)->geometry().right());
        // Closing the pane gives the list its width back.
        QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
        QCOMPARE(dlg.size(), narrow);
        QCOMPARE(dlg.GameList()->width(), listBefore);
        QCOMPARE(dlg.XOffset(), 0);
    } else {
        QCOMPARE(f.messages.Texts(), std::vector<std::string>{kPaneRefusedMessage});
        QCOMPARE(dlg.size(), narrow);
        QCOMPARE(dlg.GameList()->width(), listBefore);
    }
}

void LauncherScreens::storedPositionOnScreen_data() {
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("exact"); // the stored position itself, not one brought back
    QTest::newRow("on the small screen") << QPoint(1300, 20) << "small" << true;
    QTest::newRow("right of every screen") << QPoint(9000, 30) << "tiny" << false;
    QTest::newRow("above and left of every screen") << QPoint(-5000, -4000) << "large" << false;
    QTest::newRow("half off the large screen") << QPoint(900, 900) << "large" << false;
}

void LauncherScreens::storedPositionOnScreen() {
    QFETCH(QPoint, stored);
    QFETCH(QString, screen);
    QFETCH(bool, exact);
    LauncherFixture f;
    f.WriteIni(std::string(kBaseIni) + "[Program Settings]\r\nX Position=" + std::to_string(stored.x()) +
               "\r\nY Position=" + std::to_string(stored.y()) + "\r\n");
    CLauncherDlg& dlg = f.Build();
    const QRect area = Screen(screen.toLatin1().constData())->availableGeometry();
    QTRY_VERIFY2(area.contains(dlg.frameGeometry()), qPrintable(Where(dlg)));
    if (exact)
        QCOMPARE(dlg.pos(), stored);
}

void LauncherScreens::placementArithmetic_data() {
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("listMin");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("givesUp");
    QTest::newRow("room to spare") << 1000 << 1280 << 400 << 200 << true << 0;
    QTest::newRow("exactly as wide") << 1280 << 1280 << 400 << 200 << true << 0;
    QTest::newRow("list gives up") << 1300 << 1280 << 400 << 200 << true << 20;
    QTest::newRow("list down to its narrowest") << 1480 << 1280 << 400 << 200 << true << 200;
    QTest::newRow("one pixel too many") << 1481 << 1280 << 400 << 200 << false << 0;
}

void LauncherScreens::placementArithmetic() {
    QFETCH(int, wide);
    QFETCH(int, available);
    QFETCH(int, list);
    QFETCH(int, listMin);
    QFETCH(bool, fits);
    QFETCH(int, givesUp);
    const PaneRoom room = RoomForPane(wide, available, list, listMin);
    QCOMPARE(room.fits, fits);
    QCOMPARE(room.listGivesUp, givesUp);
}

int main(int argc, char** argv) {
    // Three screens of this test's own, whatever the other tests use.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + qgetenv("KIVO_FIXTURES_DIR") + "/offscreen-three-screens.json");
    QApplication app(argc, argv);
    LauncherScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "LauncherScreens.moc"
