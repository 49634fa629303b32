#include "mainwnd/gui/ScreenshotPanel.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "mainwnd/Screenshots.h"
#include "mainwnd/gui/LauncherLayout.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QPainter>

#include <chrono>

namespace PS = ProgramSettings;

namespace {

// The seconds field of the current UTC time.
int UtcSeconds() {
    const auto now = std::chrono::system_clock::now();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return static_cast<int>(secs % 60);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Control IDC_SCREENSHOT

CPictureCtrl::CPictureCtrl(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    SetTrText(this, "CPictureCtrl", QT_TR_NOOP("스크린 샷"), TrRole::AccessibleName);
}

void CPictureCtrl::SetPicture(const QImage& image) {
    image_ = image;
    update();
}

void CPictureCtrl::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (image_.isNull())
        return;
    QPainter p(this);
    const QRect inside = contentsRect();
    p.setClipRect(inside);
    p.drawImage(inside.topLeft(), image_);
}

// ---------------------------------------------------------------------------------------------
// The panel

CScreenshotPanel::CScreenshotPanel(QWidget* dialog, std::string programDir, CIniFile& settings)
    : QObject(dialog), programDir_(std::move(programDir)), settings_(settings),
      control_(new CPictureCtrl(dialog)), clock_(UtcSeconds) {
    setCtrlId(control_, IDC_SCREENSHOT);
    control_->resize(kScreenshotPixels);
    setCtrlId(&timer_, IDT_ROLLOVER);
    timer_.setInterval(kRolloverTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CScreenshotPanel::OnTimer);
    ShowDefault();
    Present();
}

bool CScreenshotPanel::GameSelected() const {
    return !IsNoGameName(setName_);
}

bool CScreenshotPanel::Load(const std::string& relative) {
    if (!picture_.LoadFromFile(ShotsPath(programDir_, relative)))
        return false;
    shownFile_ = relative;
    return true;
}

void CScreenshotPanel::ShowDefault() {
    picture_.LoadFromResource(IDB_DEFAULT_PICTURE);
    shownFile_.clear();
}

void CScreenshotPanel::Present() {
    control_->SetPicture(picture_.Bitmap());
    control_->resize(kScreenshotPixels); // at its current top-left corner
    control_->update();
}

void CScreenshotPanel::ShowPicture(const std::string& name) {
    if (name == "default" || name == "\xFF") {
        ShowDefault();
    } else if (!Load(name)) {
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
        EnsureGameShotsFolder(programDir_, name);
        extras_ = ListExtraImages(ShotsPath(programDir_, name));
    }
    mainPicture_ = true;
    ShowPicture(setName_ + kMainPictureExtension);
}

void CScreenshotPanel::NextImage() {
    if (extras_.empty() || !GameSelected())
        return;
    if (index_ < extras_.size()) {
        const std::string entry = extras_[index_++];
        mainPicture_ = false;
        if (!entry.empty())
            ShowPicture(ExtraImageName(setName_, entry));
    } else {
        mainPicture_ = true;
        ShowPicture(setName_ + kMainPictureExtension);
        index_ = 0;
    }
}

void CScreenshotPanel::OnNextImageCommand() {
    counter_.Reset();
    NextImage();
}

void CScreenshotPanel::OnSetImageAsDefault() {
    // The picture on display is the entry just before the rollover index.
    if (!GameSelected() || index_ == 0 || index_ > extras_.size())
        return;
    const std::string file = extras_[index_ - 1];
    // Only the decoded picture of that very file may become the main one, never the default
    // picture shown in place of a file that could not be read.
    const bool decoded = shownFile_ == ExtraImageName(setName_, file);
    SetImageAsDefault(programDir_, setName_, file, [this, decoded](const std::string& bmpPath) {
        return decoded && picture_.SaveAsFile(bmpPath);
    });
}

// ---------------------------------------------------------------------------------------------
// Rollover

void CScreenshotPanel::LoadRolloverSettings() {
    rolloverEnabled_ = PS::ReadInt(settings_, PS::kImageRollover) != 0;
    counter_.SetPeriod(PS::ReadAndStoreRolloverTime(settings_));
    counter_.Reset();
    if (rolloverEnabled_)
        timer_.start(kRolloverTimerMs);
    else
        timer_.stop();
}

void CScreenshotPanel::OnImageRollover() {
    rolloverEnabled_ = !rolloverEnabled_;
    if (rolloverEnabled_)
        timer_.start(kRolloverTimerMs);
    else
        timer_.stop();
    PS::WriteInt(settings_, PS::kImageRollover, rolloverEnabled_ ? 1 : 0);
}

void CScreenshotPanel::PauseRollover() {
    timer_.stop();
}

void CScreenshotPanel::ResumeRollover() {
    if (rolloverEnabled_)
        timer_.start(kRolloverTimerMs);
}

void CScreenshotPanel::OnTimer() {
    if (counter_.Tick(clock_()))
        NextImage();
}
