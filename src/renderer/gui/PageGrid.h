#pragma once
// The rows the renderer pages build alike: each call makes a control (and its label), puts it on
// the grid's next row and binds it to its value through the page's binder, so a page reads as one
// line per control.

#include <QStringList>

#include <string>

class CPropertyPage;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

class CPageGrid {
public:
    // A titled group box of `columns` columns, laid out tight, its last column taking the spare width.
    CPageGrid(CPropertyPage& page, const char* title, int columns);
    // Rows on a grid of the page's own, from `row` on.
    CPageGrid(CPropertyPage& page, QGridLayout* grid, int columns, int row = 0);

    QGroupBox* Group() const { return group_; } // null on a grid of the page's own
    QGridLayout* Grid() const { return grid_; }

    // A check box across the row.
    QCheckBox* Check(int id, const char* text, bool& value);
    // A label and a five-digit edit.
    QLineEdit* Edit(int id, const char* name, std::string& value);
    // A label and a list whose value is the position of its choice.
    QComboBox* List(int id, const char* name, const QStringList& items, int& position, bool withEdit = false);
    // A label across the row.
    QLabel* Note(const char* text);

    // The screen rows: windowed or full screen; the resolution's width and height with the
    // resolution button; the desktop colour depth, 16 or 32.
    void ScreenMode(bool& fullScreen);
    void Resolution(std::string& width, std::string& height);
    void ColorDepth(int& depth);

    // The frame-rate rows; pages differ only in the auto-detect box.
    struct FrameRateValues {
        bool& showFps;
        bool& skipping;
        bool& detection;
        bool& limit;
        std::string& rate;
    };
    void FrameRate(int detectionId, const char* detectionText, const FrameRateValues& values);

private:
    CPropertyPage& page_;
    QGroupBox* group_ = nullptr;
    QGridLayout* grid_;
    int columns_;
    int row_;
};
