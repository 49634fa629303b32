/*
 * CPictureCtrl draws one image centred in a framed box, shrunk to fit, and reports resizes and
 * left double clicks. CScreenshotPanel owns that control, a CPictureBox and two timers. On a
 * selection change it lists the game's extra images and shows the main picture, falling back to an
 * extra or to the built-in default. The rollover timer feeds the UTC-seconds clock to a counter
 * and steps through the extras, then back to the main picture. A single-shot timer decodes the
 * shown file again at the frame's new pixel size once resizing stops. NextImage, ShowPicture and
 * OnSetImageAsDefault all share the rollover index `index_`.
 */
#include "mainwnd/gui/ScreenshotPanel.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "mainwnd/Screenshots.h"
#include "mainwnd/gui/LauncherLayout.h"
#include "mainwnd/gui/PictureViewer.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QMouseEvent>
#include <QPainter>

#include <chrono>

namespace PS = ProgramSettings;

namespace {

// Each resize restarts the single-shot timer, so decoding waits until no resize has come for this
// long.
constexpr int kRedecodeDelayMs = 150;

// The seconds field of the current UTC time.
int UtcSeconds() {
    const auto now = std::chrono::system_clock::now();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The value lies in 0..59 and is what the rollover counter's Tick receives.
    return static_cast<int>(secs % 60);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Control 1002

CPictureCtrl::CPictureCtrl(QWidget* parent) : QFrame(parent) {
    // The one-pixel line lies outside contentsRect, which is what decoding and drawing measure.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    SetTrText(this, "CPictureCtrl", QT_TR_NOOP("스크린 샷"), TrRole::AccessibleName);
    SetTrText(this, "CPictureCtrl", QT_TR_NOOP("두 번 누르면 원래 크기로 봅니다"), TrRole::ToolTip);
}

void CPictureCtrl::SetPicture(const QImage& image) {
    image_ = image;
    update();
}

QSize CPictureCtrl::DecodeSize() const {
    // Decoding works in device pixels, so the picture stays sharp on scaled screens. A 152 × 114
    // inside at ratio 1.5 gives 228 × 171, and the size is never below 1 × 1.
    return (QSizeF(contentsRect().size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
}

// The image is shrunk only when its logical size exceeds the inside, and it is never enlarged.
// Take an inside of 152 × 114 and a 300 × 200 image at ratio 1: it becomes 152 × 101, placed at
// top offset (114 − 101) / 2 = 6.
QRect CPictureCtrl::TargetRect(QSize imageSize) const {
    const QRect inside = contentsRect();
    QSizeF shown = QSizeF(imageSize) / devicePixelRatioF();
    if (shown.width() > inside.width() || shown.height() > inside.height())
        shown = shown.scaled(QSizeF(inside.size()), Qt::KeepAspectRatio);
    const QSize whole(std::max(1, qRound(shown.width())), std::max(1, qRound(shown.height())));
    QRect target(QPoint(0, 0), whole);
    target.moveCenter(inside.center());
    // Centre by the exact halves, so equal margins stay equal.
    target.moveLeft(inside.left() + (inside.width() - whole.width()) / 2);
    target.moveTop(inside.top() + (inside.height() - whole.height()) / 2);
    return target;
}

void CPictureCtrl::paintEvent(QPaintEvent* event) {
    // The frame is drawn first. The image is then clipped to the contents so it never covers the
    // border line.
    QFrame::paintEvent(event);
    if (image_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(contentsRect());
    p.drawImage(TargetRect(image_.size()), image_);
}

void CPictureCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a left double click opens the full-size view; other buttons go to QFrame.
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void CPictureCtrl::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    emit resized();
}

// ---------------------------------------------------------------------------------------------
// The panel

CScreenshotPanel::CScreenshotPanel(QWidget* dialog, std::string programDir, CIniFile& settings)
    : QObject(dialog), programDir_(std::move(programDir)), settings_(settings),
      control_(new CPictureCtrl(dialog)), clock_(UtcSeconds) {
    setCtrlId(control_, IDC_SCREENSHOT);
    // This is a starting size only; the dialog's layout then places and sizes the frame.
    control_->resize(kScreenshotPixels);
    setCtrlId(&timer_, IDT_ROLLOVER);
    timer_.setInterval(kRolloverTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CScreenshotPanel::OnTimer);
    // While the window is being dragged larger, the picture is decoded once it comes to rest.
    redecode_.setSingleShot(true);
    redecode_.setInterval(kRedecodeDelayMs);
    connect(&redecode_, &QTimer::timeout, this, &CScreenshotPanel::Redecode);
    connect(control_, &CPictureCtrl::resized, this, &CScreenshotPanel::OnFrameResized);
    connect(control_, &CPictureCtrl::doubleClicked, this, &CScreenshotPanel::OpenFullSize);
    // The built-in picture is visible from construction, before any game is selected.
    ShowDefault();
    Present();
}

bool CScreenshotPanel::GameSelected() const {
    return !IsNoGameName(setName_);
}

bool CScreenshotPanel::Load(const std::string& relative) {
    // The picture on display goes before the next is decoded: one decoded picture at a time.
    control_->SetPicture(QImage());
    // The picture is decoded at the frame's device-pixel size. On failure shownFile_ keeps its old
    // value; each caller here follows a failure with ShowDefault or another Load.
    if (!picture_.LoadFromFile(ShotsPath(programDir_, relative), control_->DecodeSize()))
        return false;
    shownFile_ = relative;
    return true;
}

void CScreenshotPanel::ShowDefault() {
    control_->SetPicture(QImage());
    picture_.LoadFromResource(IDB_DEFAULT_PICTURE);
    // An empty shownFile_ means "no file shown", which OnFrameResized, Redecode and OpenFullSize
    // check before touching a file.
    shownFile_.clear();
}

void CScreenshotPanel::Present() {
    // The frame keeps the size the window's layout gives it.
    control_->SetPicture(picture_.Bitmap());
}

void CScreenshotPanel::OnFrameResized() {
    if (shownFile_.empty() || picture_.IsEmpty())
        return;
    const QSize full = picture_.FullSize();
    const QSize fit = control_->DecodeSize();
    // Take a 1920 × 1080 file and a 228 × 171 fit: the wanted size is 228 × 128. A held 152 × 86
    // differs by more than a pixel, so a new decode is scheduled. The one-pixel allowance absorbs
    // rounding between scaled sizes.
    const QSize wanted = full.width() > fit.width() || full.height() > fit.height()
                             ? full.scaled(fit, Qt::KeepAspectRatio)
                             : full;
    const QSize held = picture_.Bitmap().size();
    if (std::abs(wanted.width() - held.width()) > 1 || std::abs(wanted.height() - held.height()) > 1)
        redecode_.start();
}

void CScreenshotPanel::Redecode() {
    if (shownFile_.empty())
        return;
    const std::string file = shownFile_;
    if (!Load(file))
        ShowDefault(); // gone or changed meanwhile
    Present();
}

void CScreenshotPanel::OpenFullSize() {
    QImage whole;
    QString title = tr("스크린 샷");
    if (!shownFile_.empty()) {
        // The file is decoded again at full size rather than reusing the shrunk copy. The viewer
        // title becomes the file's relative name.
        whole = DecodePictureFile(picture_.SourcePath());
        title = QString::fromStdString(shownFile_);
    }
    if (whole.isNull())
        whole = picture_.Bitmap(); // the built-in picture, or a file that went meanwhile
    if (whole.isNull())
        return;
    CPictureViewer viewer(whole, title, control_->window());
    RunModal(viewer);
}

void CScreenshotPanel::ShowPicture(const std::string& name) {
    // The name "default" picks the built-in picture directly.
    if (name == "default" || name == "\xFF") {
        ShowDefault();
    } else if (!Load(name)) {
        // When the main picture cannot be read and the game has extras, the extra at the index is
        // shown and the index advances. With extras {a, b} and index 0, a is shown and the index
        // becomes 1. Past the end, or on an empty entry, the default shows and the index restarts
        // at 0.
        if (!extras_.empty() && GameSelected()) {
            if (index_ < extras_.size() && !extras_[index_].empty()) {
                const std::string entry = extras_[index_++];
                mainPicture_ = false;
                // A picture that cannot be read shows the default one rather than nothing.
                if (!Load(ExtraImageName(setName_, entry)))
                    ShowDefault();
            } else {
                ShowDefault();
                index_ = 0;
            }
        } else {
            ShowDefault();
        }
    }
    Present();
}

void CScreenshotPanel::SelectionChange(const std::string& name) {
    index_ = 0;
    counter_.Reset();
    // A name that would leave shots/ is no game to show: no folder is made for it.
    const bool game = !IsNoGameName(name) && IsSafeFileName(name);
    setName_ = game ? name : std::string("default");
    extras_.clear();
    if (game) {
        // The game's folder is made before its extras are listed, so listing always has a folder
        // to read.
        EnsureGameShotsFolder(programDir_, name);
        extras_ = ListExtraImages(ShotsPath(programDir_, name));
    }
    mainPicture_ = true;
    ShowPicture(MainPictureName(programDir_, setName_));
}

void CScreenshotPanel::NextImage() {
    if (extras_.empty() || !GameSelected())
        return;
    // The cycle runs through the extras, then back to the main picture with the index reset. With
    // two extras: main, a (index 1), b (index 2), main (index 0). An empty entry advances the
    // index but leaves the current picture on screen.
    if (index_ < extras_.size()) {
        const std::string entry = extras_[index_++];
        mainPicture_ = false;
        if (!entry.empty())
            ShowPicture(ExtraImageName(setName_, entry));
    } else {
        mainPicture_ = true;
        ShowPicture(MainPictureName(programDir_, setName_));
        index_ = 0;
    }
}

void CScreenshotPanel::OnNextImageCommand() {
    // A manual step resets the counter first, as a selection change does.
    counter_.Reset();
    NextImage();
}

void CScreenshotPanel::OnSetImageAsDefault() {
    // The picture on display is the entry just before the rollover index.
    if (!GameSelected() || index_ == 0 || index_ > extras_.size())
        return;
    // Because the index is incremented after each extra is taken, index_ − 1 names the one on
    // display. After b of {a, b}, index_ is 2 and the file is b.
    const std::string file = extras_[index_ - 1];
    // Only the decoded picture of that very file may become the main one, never the default
    // picture shown in place of a file that could not be read.
    const bool decoded = shownFile_ == ExtraImageName(setName_, file);
    // The callback writes the BMP only when the shown picture is that file. Otherwise it returns
    // false without writing.
    SetImageAsDefault(programDir_, setName_, file, [this, decoded](const std::string& bmpPath) {
        return decoded && picture_.SaveAsFile(bmpPath);
    });
}

// ---------------------------------------------------------------------------------------------
// Rollover

void CScreenshotPanel::LoadRolloverSettings() {
    // Rollover is on for any non-zero setting. The period is read and stored back, then the
    // counter starts afresh.
    rolloverEnabled_ = PS::ReadInt(settings_, PS::kImageRollover) != 0;
    counter_.SetPeriod(PS::ReadAndStoreRolloverTime(settings_));
    counter_.Reset();
    if (rolloverEnabled_)
        timer_.start(kRolloverTimerMs);
    else
        timer_.stop();
}

void CScreenshotPanel::OnImageRollover() {
    // The toggle is saved as 1 or 0, so the next LoadRolloverSettings restores it.
    rolloverEnabled_ = !rolloverEnabled_;
    if (rolloverEnabled_)
        timer_.start(kRolloverTimerMs);
    else
        timer_.stop();
    PS::WriteInt(settings_, PS::kImageRollover, rolloverEnabled_ ? 1 : 0);
}

void CScreenshotPanel::PauseRollover() {
    // Pausing leaves rolloverEnabled_ unchanged, so ResumeRollover restarts the timer only if
    // rollover was on.
    timer_.stop();
}

void CScreenshotPanel::ResumeRollover() {
    if (rolloverEnabled_)
        timer_.start(kRolloverTimerMs);
}

void CScreenshotPanel::OnTimer() {
    // The counter decides from the clock's seconds value whether a period has passed; only then
    // does the picture step.
    if (counter_.Tick(clock_()))
        NextImage();
}
