#pragma once
// A screenshot at its own size in a window of its own, scrolled where it is larger than the
// screen. Opened by a double click on the screenshot panel.

#include <QDialog>
#include <QImage>

class QLabel;

class CPictureViewer : public QDialog {
    Q_OBJECT
public:
    CPictureViewer(const QImage& picture, const QString& title, QWidget* parent = nullptr);
    const QImage& Picture() const { return picture_; }
    QLabel* PictureLabel() const { return label_; }

private:
    QImage picture_;
    QLabel* label_ = nullptr;
};
