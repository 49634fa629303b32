// The screenshot panel in the main window: picture control IDC_SCREENSHOT, the main and extra pictures,
// next image, the rollover on a clock the test drives, and set image as default.

#include "mainwnd/gui/ScreenshotPanel.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/PictureBox.h"
#include "mainwnd/gui/PictureViewer.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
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

// Four quadrants of their own colours: a picture drawn whole shows all four at its corners.
const QRgb kQuadrants[4] = {qRgb(220, 20, 20), qRgb(20, 200, 20), qRgb(20, 20, 220), qRgb(230, 200, 0)};
QImage Quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, kQuadrants[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]);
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
        dlg_->GameMenu()->Update();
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
    void picturesDrawnWholeAndCentred_data();
    void picturesDrawnWholeAndCentred();
    void builtInPictureCentred();
    void rolloverHoldsOneDecodedPictureAtTheShownSize();
    void doubleClickShowsThePictureAtItsOwnSize();
    void unreadablePicturesShowTheDefault();
    void rolloverEverySixSecondsThroughAllPictures();
    void rolloverTimerDrivesThePanel();
    void contextMenuStates();
    void gifExtraSetAsDefaultBecomesTheMainJpeg_data();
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

// Where the picture lies in the grabbed frame: the bounding box of the pixels that are not the
// frame's background, inside the border.
QRect DrawnRect(CPictureCtrl* control) {
    const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = control->contentsRect();
    const QRgb background = control->palette().color(QPalette::Window).rgb();
    QRect drawn;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!Near(shown.pixel(x, y), background, 8))
                drawn = drawn.united(QRect(x, y, 1, 1));
    return drawn;
}

// The picture is drawn whole (its four quadrants at the corners of the drawn area), shrunk with
// its aspect ratio kept when larger than the frame, at its own size when smaller, and centred.
void CheckDrawnWholeAndCentred(CPictureCtrl* control, QSize own) {
    const QRect inside = control->contentsRect();
    const QSize expected = own.width() > inside.width() || own.height() > inside.height()
                               ? own.scaled(inside.size(), Qt::KeepAspectRatio)
                               : own;
    const QRect drawn = DrawnRect(control);
    QVERIFY2(std::abs(drawn.width() - expected.width()) <= 1 &&
                 std::abs(drawn.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("drawn %1x%2, expected %3x%4")
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(expected.width())
                            .arg(expected.height())));
    const int left = drawn.left() - inside.left(), right = inside.right() - drawn.right();
    const int top = drawn.top() - inside.top(), bottom = inside.bottom() - drawn.bottom();
    QVERIFY2(std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1,
             qPrintable(QStringLiteral("margins %1 %2 %3 %4").arg(left).arg(right).arg(top).arg(bottom)));
    const QImage shown = control->grab().toImage();
    const int in = 3;
    QVERIFY(Near(shown.pixel(drawn.left() + in, drawn.top() + in), kQuadrants[0], 40));
    QVERIFY(Near(shown.pixel(drawn.right() - in, drawn.top() + in), kQuadrants[1], 40));
    QVERIFY(Near(shown.pixel(drawn.left() + in, drawn.bottom() - in), kQuadrants[2], 40));
    QVERIFY(Near(shown.pixel(drawn.right() - in, drawn.bottom() - in), kQuadrants[3], 40));
}

void ScreenshotPanelTest::picturesDrawnWholeAndCentred_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expectShown");
    QTest::newRow("640x480 main") << "sf.jpg" << QSize(640, 480) << "sf.jpg";
    QTest::newRow("320x240 main") << "sf.jpg" << QSize(320, 240) << "sf.jpg";
    QTest::newRow("384x224 main") << "sf.jpg" << QSize(384, 224) << "sf.jpg";
    QTest::newRow("100x50 main, smaller") << "sf.jpg" << QSize(100, 50) << "sf.jpg";
    QTest::newRow("PNG main without JPEG") << "sf.png" << QSize(300, 150) << "sf.png";
    QTest::newRow("PNG extra") << "sf/shot.png" << QSize(200, 300) << "sf/shot.png";
}

void ScreenshotPanelTest::picturesDrawnWholeAndCentred() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QString, expectShown);
    LauncherFixture f;
    const bool png = file.endsWith(QStringLiteral(".png"));
    Put(f, "shots/" + file.toStdString(),
        Encoded(Quadrants(size.width(), size.height()), png ? "PNG" : "JPG"));
    Window w(f);
    w.Select("sf");
    QCOMPARE(QString::fromStdString(w.Panel().ShownFile()), expectShown);
    QCOMPARE(w.Control()->size(), QSize(154, 116));
    // Decoded at the size shown, not whole.
    QVERIFY(w.Control()->Picture().width() <= w.Control()->contentsRect().width());
    QVERIFY(w.Control()->Picture().height() <= w.Control()->contentsRect().height());
    CheckDrawnWholeAndCentred(w.Control(), size);
}

void ScreenshotPanelTest::builtInPictureCentred() {
    LauncherFixture f;
    Window w(f);
    w.Select("sf");
    QCOMPARE(w.Panel().ShownFile(), std::string());
    const QRect drawn = DrawnRect(w.Control());
    const QRect inside = w.Control()->contentsRect();
    QCOMPARE(drawn.size(), QSize(114, 94));
    QVERIFY(std::abs((drawn.left() - inside.left()) - (inside.right() - drawn.right())) <= 1);
    QVERIFY(std::abs((drawn.top() - inside.top()) - (inside.bottom() - drawn.bottom())) <= 1);
}

void ScreenshotPanelTest::rolloverHoldsOneDecodedPictureAtTheShownSize() {
    LauncherFixture f;
    Put(f, "shots/sf.jpg", Encoded(Quadrants(1600, 1200), "JPG"));
    Put(f, "shots/sf/1.png", Encoded(Quadrants(2000, 1500), "PNG"));
    Put(f, "shots/sf/2.gif", SolidGif(1200, 900, kGif));
    Put(f, "shots/sf/3.png", Encoded(Quadrants(1500, 2000), "PNG"));
    Window w(f, "[Version]\r\nIni version=1.5\r\n[Options]\r\nImage Rollover=1\r\nRollover time=0\r\n");
    // At every decode, nothing decoded before is held any more: not by the panel, not on screen.
    QStringList heldAtDecode;
    CPictureBox& box = w.Panel().PictureBox();
    box.beforeDecode = [&](const std::string& path) {
        if (!box.IsEmpty() || !w.Control()->Picture().isNull())
            heldAtDecode << QString::fromStdString(path);
    };
    w.Select("sf");
    QStringList shown;
    for (int step = 0; step < 5; ++step) {
        shown << QString::fromStdString(w.Panel().ShownFile());
        const QImage& onScreen = w.Control()->Picture();
        // The frame draws the picture the panel holds: one image, not a copy.
        QCOMPARE(onScreen.constBits(), box.Bitmap().constBits());
        QVERIFY(onScreen.width() <= 152 && onScreen.height() <= 114);
        w.Second(); // Rollover time 0: the next picture every second
    }
    QCOMPARE(shown, QStringList({"sf.jpg", "sf/1.png", "sf/2.gif", "sf/3.png", "sf.jpg"}));
    QVERIFY2(heldAtDecode.isEmpty(), qPrintable(heldAtDecode.join(QLatin1Char(' '))));
}

void ScreenshotPanelTest::doubleClickShowsThePictureAtItsOwnSize() {
    LauncherFixture f;
    Put(f, "shots/sf.jpg", Encoded(Quadrants(640, 480), "JPG"));
    Window w(f);
    w.Select("sf");
    QSize viewed;
    QString title;
    f.AnswerNextDialog([&](QDialog& d) {
        auto* viewer = qobject_cast<CPictureViewer*>(&d);
        if (viewer) {
            viewed = viewer->Picture().size();
            title = viewer->windowTitle();
            const QImage label = viewer->PictureLabel()->pixmap().toImage();
            if (!Near(label.pixel(5, 5), kQuadrants[0], 40) ||
                !Near(label.pixel(634, 474), kQuadrants[3], 40))
                viewed = QSize();
        }
        return QDialog::Rejected;
    });
    QTest::mouseDClick(w.Control(), Qt::LeftButton, Qt::NoModifier, w.Control()->rect().center());
    QCOMPARE(viewed, QSize(640, 480));
    QVERIFY(title.startsWith(QStringLiteral("sf.jpg")));
    QVERIFY(f.unexpectedDialogs.isEmpty());
    // The panel keeps its own small picture.
    QVERIFY(w.Control()->Picture().width() <= 152);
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

void ScreenshotPanelTest::gifExtraSetAsDefaultBecomesTheMainJpeg_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::newRow("GIF") << "a.gif" << SolidGif(20, 10, kGif) << QSize(20, 10);
    // Shown shrunk, converted at its own size.
    QTest::newRow("PNG larger than the frame")
        << "a.png" << Encoded(Solid(300, 200, kGif), "PNG") << QSize(300, 200);
}

void ScreenshotPanelTest::gifExtraSetAsDefaultBecomesTheMainJpeg() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const std::string shown = "sf/" + file.toStdString();
    LauncherFixture f;
    Put(f, "shots/sf.jpg", Encoded(Solid(8, 8, kMain), "JPG"));
    Put(f, "shots/" + shown, bytes);
    Window w(f);
    w.Select("sf");
    QVERIFY(SendCommand(&w.Dlg(), ID_CTX_NEXT_IMAGE));
    QCOMPARE(w.Panel().ShownFile(), shown);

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
    QCOMPARE(main.size(), size);
    QVERIFY(Near(main.pixel(10, 5), kGif));
    QVERIFY(!f.dir.Exists("shots/sf/temp.bmp"));
    // The panel is not redrawn: the extra stays on display.
    QCOMPARE(w.Panel().ShownFile(), shown);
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
    auto check = [](CLauncherDlg& dlg, const char* when, QSize size) {
        QWidget* shot = GetDlgItem(&dlg, IDC_SCREENSHOT);
        const QRect r = shot->geometry();
        QVERIFY2(shot->isVisible(), when);
        QCOMPARE(r.size(), size);
        QVERIFY2(dlg.rect().contains(r), when);
        for (int id : {IDC_GAME_LIST, IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_RENDERER_AREA, IDC_SHOW_RENDERER,
                       IDC_SHOW_OUTPUT})
            QVERIFY2(!GetDlgItem(&dlg, id)->geometry().intersects(r),
                     qPrintable(QStringLiteral("%1 %2").arg(when).arg(id)));
        // The buttons stay in the window and under the picture.
        for (int id : {IDC_RUN_NOW, IDC_SHOW_RENDERER})
            QVERIFY2(dlg.rect().contains(GetDlgItem(&dlg, id)->geometry()), when);
        QVERIFY(GetDlgItem(&dlg, IDC_RUN_NOW)->y() > r.bottom());
    };
    {
        LauncherFixture f;
        Put(f, "shots/sf.jpg", Encoded(Quadrants(640, 480), "JPG"));
        Window w(f);
        CLauncherDlg& dlg = w.Dlg();
        w.Select("sf");
        check(dlg, "initial size", QSize(154, 116));
        const int listWidth = dlg.GameList()->width();
        dlg.resize(dlg.size() + QSize(300, 120));
        // Half of the added width goes to the picture, as far as the added height allows.
        check(dlg, "grown", QSize(154 + 150, 116 + 150 * 116 / 154));
        QCOMPARE(dlg.GameList()->width(), listWidth + 150);
        // Decoded again at the larger size, drawn whole and centred.
        QTRY_VERIFY_WITH_TIMEOUT(w.Control()->Picture().width() > 200, 5000);
        CheckDrawnWholeAndCentred(w.Control(), QSize(640, 480));
        dlg.resize(dlg.size() + QSize(300, 0)); // wider only: held back by the height
        check(dlg, "wider", QSize(154 + 159, 116 + 159 * 116 / 154));
        dlg.resize(dlg.InitialSize());
        check(dlg, "back to the smallest", QSize(154, 116));
        QCOMPARE(dlg.GameList()->width(), listWidth);
        QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
        check(dlg, "renderer pane shown", QSize(154, 116));
    }
    {
        LauncherFixture f;
        f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nShowConfig=1\r\n[Program Settings]\r\n"
                   "X Offset=200\r\nY Offset=100\r\n");
        check(f.Build(), "restored offsets with the pane", QSize(154 + 100, 116 + 100 * 116 / 154));
    }
}

QTEST_MAIN(ScreenshotPanelTest)
#include "ScreenshotPanel.moc"
