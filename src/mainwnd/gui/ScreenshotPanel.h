#pragma once
// The screenshot panel of the main window: picture control IDC_SCREENSHOT with the selected game's main
// picture (shots/<set>.jpg, else shots/<set>.png), stepping through its extra pictures (shots/<set>/) on
// request or by the image rollover (timer 275), and making the extra picture on display the main one.

#include "mainwnd/RolloverCounter.h"
#include "mainwnd/gui/PictureBox.h"

#include <QFrame>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class CIniFile;

// Control IDC_SCREENSHOT: draws the picture whole and centred in its frame, shrunk to fit with its aspect
// ratio kept, never enlarged. A double click asks for the picture at its own size.
class CPictureCtrl : public QFrame {
    Q_OBJECT
public:
    explicit CPictureCtrl(QWidget* parent = nullptr);
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return image_; }
    // The size a picture is decoded at to fill the frame, in device pixels.
    QSize DecodeSize() const;
    // Where `imageSize` is drawn inside the frame.
    QRect TargetRect(QSize imageSize) const;

signals:
    void doubleClicked();
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

class CScreenshotPanel : public QObject {
    Q_OBJECT
public:
    // Creates control IDC_SCREENSHOT on `dialog`; `settings` is the program settings store ("Image
    // Rollover" is written to it when toggled).
    CScreenshotPanel(QWidget* dialog, std::string programDir, CIniFile& settings);

    CPictureCtrl* Control() const { return control_; }
    QTimer& RolloverTimer() { return timer_; }

    // The selection change: the rollover starts afresh, the extra-image list is rebuilt from
    // shots/<name>/ (created when missing), and <name>.jpg is shown. `name` is a set name, or
    // "default" / empty while no game is selected.
    void SelectionChange(const std::string& name);
    // Shows shots/<name>; when that fails, the next extra picture or the default picture.
    void ShowPicture(const std::string& name);
    // The next extra picture, after the last one the main picture again.
    void NextImage();
    // The picture on display at its own size in a window of its own (a double click on it).
    void OpenFullSize();

    // Commands: ID_CTX_NEXT_IMAGE next image (the rollover counter starts afresh), ID_CTX_IMAGE_AS_DEFAULT
    // set image as default, ID_VIEW_IMAGE_ROLLOVER image rollover on/off.
    void OnNextImageCommand();
    void OnSetImageAsDefault();
    void OnImageRollover();

    // Start-up: "Image Rollover" and "Rollover time" (a negative time is stored as 0); the timer
    // runs when the rollover is on.
    void LoadRolloverSettings();
    bool RolloverEnabled() const { return rolloverEnabled_; }
    // The timer is held while the game's context menu is open.
    void PauseRollover();
    void ResumeRollover();
    void StopRollover() { timer_.stop(); }

    // One message of timer IDT_ROLLOVER. The seconds come from `clock` (the seconds field of the UTC
    // time unless a test sets its own).
    void OnTimer();
    void SetClock(std::function<int()> clock) { clock_ = std::move(clock); }
    RolloverCounter& Counter() { return counter_; }

    // For the context menu: the selected game has extra pictures; the picture on display is
    // its main picture (or the attempt at it).
    bool HasImages() const { return GameSelected() && !extras_.empty(); }
    bool ShowsMainPicture() const { return mainPicture_; }
    const std::vector<std::string>& ExtraImages() const { return extras_; }
    // The file on display relative to shots/ ("" for the default picture).
    const std::string& ShownFile() const { return shownFile_; }
    CPictureBox& PictureBox() { return picture_; }

private:
    bool GameSelected() const;
    bool Load(const std::string& relative);
    void ShowDefault();
    void Present();
    // After the frame changed size: the picture decoded again at the size now shown.
    void OnFrameResized();
    void Redecode();

    std::string programDir_;
    CIniFile& settings_;
    CPictureCtrl* control_;
    CPictureBox picture_;

    std::string setName_;
    std::vector<std::string> extras_;
    std::size_t index_ = 0;
    bool mainPicture_ = true;
    std::string shownFile_;

    bool rolloverEnabled_ = false;
    RolloverCounter counter_;
    QTimer timer_;
    QTimer redecode_;
    std::function<int()> clock_;
};
