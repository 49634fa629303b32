// The screenshot panel in the main window: picture control 1002, the main and extra pictures,
// next image, the rollover on a clock the test drives, and set image as default.

#include "mainwnd/gui/ScreenshotPanel.h"
#include "mainwnd/gui/PictureBox.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include <unistd.h>

namespace {

// A GIF of one colour, written by hand (Qt reads GIF but does not write it): every pixel a
// literal code, with a clear code often enough that the code width stays at 3 bits.
QByteArray SolidGif(int width, int height, QRgb colour) {
    QByteArray g("GIF89a");
    auto u16 = [&g](int v) {
        g.append(char(v & 0xff));
        g.append(char((v >> 8) & 0xff));
    };
    u16(width);
    u16(height);
    g.append(char(0x81)); // global table of 4 entries
    g.append('\0');
    g.append('\0');
    for (QRgb c : {colour, qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)}) {
        g.append(char(qRed(c)));
        g.append(char(qGreen(c)));
        g.append(char(qBlue(c)));
    }
    g.append(',');
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    g.append('\0');
    g.append(char(2)); // minimum code size
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        acc |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(char(acc & 0xff));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        if (i % 2 == 0)
            put(4); // clear
        put(0);
    }
    put(5); // end
    if (bits)
        data.append(char(acc & 0xff));
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        g.append(char(block.size()));
        g.append(block);
    }
    g.append('\0');
    g.append(';');
    return g;
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Solid(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool Near(QRgb a, QRgb b, int tolerance = 16) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

const QRgb kMain = qRgb(200, 30, 30);
const QRgb kExtra1 = qRgb(30, 200, 30);
const QRgb kExtra2 = qRgb(30, 30, 200);
const QRgb kGif = qRgb(240, 200, 0);

void Put(LauncherFixture& f, const std::string& name, const QByteArray& bytes) {
    f.dir.Write(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The dialog with games "sf" (number 1) and "other" (number 2), a row selected by set name.
class Window {
public:
    explicit Window(LauncherFixture& f, const char* ini = nullptr) : f_(f) {
        f.WriteDat("sf", 1, "Shots Fighter");
        f.WriteDat("other", 2, "Other");
        if (ini)
            f.WriteIni(ini);
        dlg_ = &f.Build();
        panel_ = dlg_->Screenshots();
        panel_->SetClock([this] { return seconds_; });
        panel_->OnTimer(); // the clock's first second is seen before anything is counted
    }
    CLauncherDlg& Dlg() { return *dlg_; }
    CScreenshotPanel& Panel() { return *panel_; }
    CPictureCtrl* Control() { return static_cast<CPictureCtrl*>(GetDlgItem(dlg_, IDC_SCREENSHOT)); }

    void Select(const std::string& set) {
        CListCtrlEx* list = dlg_->GameList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 2) == set)
                list->SelectRow(row);
    }
    // One second of timer messages (ten, as the 100 ms timer delivers them).
    void Second() {
        seconds_ = (seconds_ + 1) % 60;
        for (int i = 0; i < 10; ++i)
            panel_->OnTimer();
    }
    QRgb Pixel(int x = 5, int y = 5) { return Control()->Picture().pixel(x, y); }
    bool ContextEnabled(int id) {
        dlg_->UpdateContextMenu();
        return GetCommand(dlg_, id)->isEnabled();
    }

private:
    LauncherFixture& f_;
    CLauncherDlg* dlg_ = nullptr;
    CScreenshotPanel* panel_ = nullptr;
    int seconds_ = 30;
};

} // namespace

class ScreenshotPanelTest : public QObject {
    Q_OBJECT
private slots:
    void gameWithoutPicturesShowsTheDefaultPicture();
    void defaultJpgWhileNothingIsSelected();
    void onlyPictureIsAGifInTheGameFolder();
    void mainPictureDrawnUnscaledFromTheTopLeft();
    void unreadablePicturesShowTheDefault();
    void rolloverEverySixSecondsThroughAllPictures();
    void rolloverTimerDrivesThePanel();
    void contextMenuStates();
    void gifExtraSetAsDefaultBecomesTheMainJpeg();
    void undecodableGifNeverBecomesTheMainPicture();
    void pictureWholeAndVisibleAtEverySize();
};

void ScreenshotPanelTest::gameWithoutPicturesShowsTheDefaultPicture() {
    LauncherFixture f;
    Window w(f);
    const QImage def = DefaultPicture();
    QCOMPARE(def.size(), QSize(114, 94));
    QCOMPARE(def.depth(), 32);             // read from the 24-bit resource
    QCOMPARE(w.Control()->Picture(), def); // nothing selected yet

    w.Select("sf");
    QCOMPARE(w.Control()->Picture(), def);
    QCOMPARE(w.Control()->size(), QSize(154, 116));
    QVERIFY(f.dir.Exists("shots/sf")); // the game's folder is made for its extras
    QVERIFY(w.Panel().ExtraImages().empty());
    QCOMPARE(w.Control()->accessibleName(), QString::fromUtf8("스크린 샷"));
}

void ScreenshotPanelTest::defaultJpgWhileNothingIsSelected() {
    LauncherFixture f;
    Put(f, "shots/default.jpg", Encoded(Solid(32, 24, kExtra2), "JPG"));
    Window w(f);
    QCOMPARE(w.Panel().ShownFile(), std::string("default.jpg"));
    QVERIFY(Near(w.Pixel(), kExtra2));
    QVERIFY(!f.dir.Exists("shots/default")); // no game, no folder of extras
    QVERIFY(!w.ContextEnabled(ID_CTX_NEXT_IMAGE));
}

void ScreenshotPanelTest::onlyPictureIsAGifInTheGameFolder() {
    LauncherFixture f;
    Put(f, "shots/sf/a.gif", SolidGif(6, 4, kGif));
    Put(f, "shots/sf/b.GIF", SolidGif(6, 4, kExtra1)); // letter case counts: not an extra
    Window w(f);
    w.Select("sf");
    QCOMPARE(w.Panel().ShownFile(), std::string("sf/a.gif"));
    QCOMPARE(w.Control()->Picture().size(), QSize(6, 4));
    QVERIFY(Near(w.Pixel(2, 2), kGif, 0));
    QVERIFY(!w.Panel().ShowsMainPicture());
}

void ScreenshotPanelTest::mainPictureDrawnUnscaledFromTheTopLeft() {
    LauncherFixture f;
    // Larger than the control: cut at the right and bottom, not shrunk.
    QImage big = Solid(200, 150, kMain);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            big.setPixel(x, y, kExtra2); // a mark in the top-left corner
    Put(f, "shots/sf.jpg", Encoded(big, "JPG"));
    Window w(f);
    w.Select("sf");
    QCOMPARE(w.Panel().ShownFile(), std::string("sf.jpg"));
    QCOMPARE(w.Control()->size(), QSize(154, 116));
    const QImage shown = w.Control()->grab().toImage();
    QVERIFY(Near(shown.pixel(4, 4), kExtra2)); // inside the frame, the picture's own corner
    QVERIFY(Near(shown.pixel(20, 20), kMain));
    QVERIFY(Near(shown.pixel(150, 112), kMain)); // still the picture at the far corner: cut, not scaled
}

void ScreenshotPanelTest::unreadablePicturesShowTheDefault() {
    LauncherFixture f;
    f.dir.Write("shots/sf.jpg", "not a picture at all");
    Window w(f);
    w.Select("sf");
    QCOMPARE(w.Control()->Picture(), DefaultPicture());
    // A file beyond the read limit is not read at all.
    f.dir.Write("shots/other.jpg", "");
    QVERIFY(::truncate((f.dir / "shots/other.jpg").c_str(), (64 << 20) + 1) == 0);
    w.Select("other");
    QCOMPARE(w.Control()->Picture(), DefaultPicture());
}

void ScreenshotPanelTest::rolloverEverySixSecondsThroughAllPictures() {
    LauncherFixture f;
    Put(f, "shots/sf.jpg", Encoded(Solid(64, 48, kMain), "JPG"));
    Put(f, "shots/sf/1.jpg", Encoded(Solid(64, 48, kExtra1), "JPG"));
    Put(f, "shots/sf/2.bmp", Encoded(Solid(64, 48, kExtra2), "BMP"));
    Window w(f, "[Version]\r\nIni version=1.5\r\n[Options]\r\nImage Rollover=1\r\nRollover time=5\r\n");
    QVERIFY(w.Dlg().RolloverTimer().isActive());
    w.Select("sf");
    QVERIFY(Near(w.Pixel(), kMain));

    // The picture changes at seconds 6, 12, 18 and 24 after the selection; main, the extras in
    // name order, main again, then the first extra.
    QStringList changes;
    std::string last = w.Panel().ShownFile();
    for (int s = 1; s <= 24; ++s) {
        w.Second();
        if (w.Panel().ShownFile() != last) {
            last = w.Panel().ShownFile();
            changes << QStringLiteral("%1:%2").arg(s).arg(QString::fromStdString(last));
        }
    }
    QCOMPARE(changes, QStringList({"6:sf/1.jpg", "12:sf/2.bmp", "18:sf.jpg", "24:sf/1.jpg"}));
    QVERIFY(Near(w.Pixel(), kExtra1));

    // Next image sets the count back: the following change comes six seconds after it.
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE));
    QCOMPARE(w.Panel().ShownFile(), std::string("sf/2.bmp"));
    QVERIFY(Near(w.Pixel(), kExtra2));
    for (int s = 1; s <= 5; ++s)
        w.Second();
    QCOMPARE(w.Panel().ShownFile(), std::string("sf/2.bmp"));
    w.Second();
    QCOMPARE(w.Panel().ShownFile(), std::string("sf.jpg"));

    // Switched off, the timer stops and the setting is stored at once.
    QVERIFY(SendCommand(&w.Dlg(), ID_VIEW_IMAGE_ROLLOVER));
    QVERIFY(!w.Dlg().RolloverTimer().isActive());
    QVERIFY(!GetCommand(&w.Dlg(), ID_VIEW_IMAGE_ROLLOVER)->isChecked());
    QCOMPARE(w.Dlg().Settings().GetValue("Options", "Image Rollover"), std::string("0"));
}

void ScreenshotPanelTest::rolloverTimerDrivesThePanel() {
    LauncherFixture f;
    Put(f, "shots/sf/1.jpg", Encoded(Solid(8, 8, kExtra1), "JPG"));
    Put(f, "shots/sf/2.jpg", Encoded(Solid(8, 8, kExtra2), "JPG"));
    Window w(f, "[Version]\r\nIni version=1.5\r\n[Options]\r\nImage Rollover=1\r\nRollover time=0\r\n");
    int now = 0;
    w.Panel().SetClock([&now] { return now++ % 60; }); // a new second at every message
    w.Select("sf");
    const std::string first = w.Panel().ShownFile();
    QCOMPARE(first, std::string("sf/1.jpg")); // no main picture: the first extra
    QTRY_VERIFY_WITH_TIMEOUT(w.Panel().ShownFile() != first, kWaitMs);
}

void ScreenshotPanelTest::contextMenuStates() {
    LauncherFixture f;
    Put(f, "shots/sf.jpg", Encoded(Solid(8, 8, kMain), "JPG"));
    Put(f, "shots/sf/1.jpg", Encoded(Solid(8, 8, kExtra1), "JPG"));
    Put(f, "shots/other.jpg", Encoded(Solid(8, 8, kMain), "JPG"));
    Window w(f);
    w.Select("other"); // a main picture, no extras
    QVERIFY(!w.ContextEnabled(ID_CTX_NEXT_IMAGE));
    QVERIFY(!w.ContextEnabled(ID_CTX_IMAGE_AS_DEFAULT));
    QVERIFY(!SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE));

    w.Select("sf");
    QVERIFY(w.ContextEnabled(ID_CTX_NEXT_IMAGE));
    QVERIFY(!w.ContextEnabled(ID_CTX_IMAGE_AS_DEFAULT)); // the main picture is on display
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE));
    QVERIFY(w.ContextEnabled(ID_CTX_IMAGE_AS_DEFAULT));
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE)); // back to the main picture
    QVERIFY(!w.ContextEnabled(ID_CTX_IMAGE_AS_DEFAULT));
    QCOMPARE(w.Panel().ShownFile(), std::string("sf.jpg"));
}

void ScreenshotPanelTest::gifExtraSetAsDefaultBecomesTheMainJpeg() {
    LauncherFixture f;
    Put(f, "shots/sf.jpg", Encoded(Solid(8, 8, kMain), "JPG"));
    Put(f, "shots/sf/a.gif", SolidGif(20, 10, kGif));
    Window w(f);
    w.Select("sf");
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE));
    QCOMPARE(w.Panel().ShownFile(), std::string("sf/a.gif"));

    QVERIFY(w.ContextEnabled(ID_CTX_IMAGE_AS_DEFAULT));
    f.messages.answers.push_back(MsgAnswer::No);
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_IMAGE_AS_DEFAULT));
    QCOMPARE(f.messages.Texts(),
             std::vector<std::string>{"This will overwrite sf.jpg file\n\nAre you sure?"});
    QVERIFY(Near(QImage(QString::fromStdString(f.dir / "shots/sf.jpg")).pixel(2, 2), kMain));

    f.messages.answers.push_back(MsgAnswer::Yes);
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_IMAGE_AS_DEFAULT));
    QCOMPARE(f.messages.messages.size(), size_t(2)); // the question only, no failure
    const QByteArray written = QByteArray::fromStdString(*f.dir.Read("shots/sf.jpg"));
    QVERIFY(written.startsWith("\xFF\xD8\xFF"));
    const QImage main = QImage::fromData(written, "JPG");
    QCOMPARE(main.size(), QSize(20, 10));
    QVERIFY(Near(main.pixel(10, 5), kGif));
    QVERIFY(!f.dir.Exists("shots/sf/temp.bmp"));
    // The panel is not redrawn: the GIF stays on display.
    QCOMPARE(w.Panel().ShownFile(), std::string("sf/a.gif"));
}

void ScreenshotPanelTest::undecodableGifNeverBecomesTheMainPicture() {
    LauncherFixture f;
    const QByteArray main = Encoded(Solid(8, 8, kMain), "JPG");
    Put(f, "shots/sf.jpg", main);
    // Two broken extras: the failed first one makes the panel try the second, which fails too.
    f.dir.Write("shots/sf/a.gif", "GIF89a, then nothing that decodes");
    f.dir.Write("shots/sf/b.gif", "GIF89a, nor this");
    Window w(f);
    w.Select("sf");
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE));
    QCOMPARE(w.Control()->Picture(), DefaultPicture()); // shown in their place
    f.messages.answers.push_back(MsgAnswer::Yes);
    QVERIFY(w.ContextEnabled(ID_CTX_IMAGE_AS_DEFAULT));
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_IMAGE_AS_DEFAULT));
    QCOMPARE(f.messages.messages.size(), size_t(2)); // the question, then the failure
    QCOMPARE(QByteArray::fromStdString(*f.dir.Read("shots/sf.jpg")), main);
}

void ScreenshotPanelTest::pictureWholeAndVisibleAtEverySize() {
    auto check = [](CLauncherDlg& dlg, const char* when) {
        QWidget* shot = GetDlgItem(&dlg, IDC_SCREENSHOT);
        const QRect r = shot->geometry();
        QVERIFY2(shot->isVisible(), when);
        QCOMPARE(r.size(), QSize(154, 116));
        QVERIFY2(dlg.rect().contains(r), when);
        for (int id : {IDC_GAME_LIST, IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_RENDERER_AREA, IDC_SHOW_RENDERER})
            QVERIFY2(!GetDlgItem(&dlg, id)->geometry().intersects(r),
                     qPrintable(QStringLiteral("%1 %2").arg(when).arg(id)));
    };
    {
        LauncherFixture f;
        CLauncherDlg& dlg = f.Build();
        check(dlg, "initial size");
        dlg.resize(dlg.size() + QSize(300, 120));
        check(dlg, "grown");
        dlg.resize(dlg.InitialSize());
        check(dlg, "back to the smallest");
        QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
        check(dlg, "renderer pane shown");
    }
    {
        LauncherFixture f;
        f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nShowConfig=1\r\n[Program Settings]\r\n"
                   "X Offset=200\r\nY Offset=100\r\n");
        check(f.Build(), "restored offsets with the pane");
    }
}

QTEST_MAIN(ScreenshotPanelTest)
#include "ScreenshotPanel.moc"
