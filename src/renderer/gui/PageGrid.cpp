/*
 * Lays out a renderer page's rows on a QGridLayout, either inside a new group box or on a grid the
 * page already holds. Each row helper asks the page's builders for the control and its label,
 * registers the value with the page's binder and then advances row_, so rows appear in the order
 * of the calls.
 */
#include "renderer/gui/PageGrid.h"

#include "renderer/gui/PropertyPage.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Only this constructor makes a group. The grid is created on it and tightened, and the last
// column gets stretch 1, so with three columns, column 2 takes the extra width.
CPageGrid::CPageGrid(CPropertyPage& page, const char* title, int columns)
    : page_(page), group_(page.MakeGroup(title)), grid_(CPropertyPage::Tight(new QGridLayout(group_))),
      columns_(columns), row_(0) {
    grid_->setColumnStretch(columns - 1, 1);
}

// group_ keeps its null default, so Group() returns nullptr and the rows go onto the caller's grid
// from `row` on.
CPageGrid::CPageGrid(CPropertyPage& page, QGridLayout* grid, int columns, int row)
    : page_(page), grid_(grid), columns_(columns), row_(row) {}

QCheckBox* CPageGrid::Check(int id, const char* text, bool& value) {
    QCheckBox* box = page_.MakeCheck(id, text);
    page_.binder_.Check(box, value);
    // The box spans all columns_ of the current row before row_ moves on.
    grid_->addWidget(box, row_++, 0, 1, columns_);
    return box;
}

QLineEdit* CPageGrid::Edit(int id, const char* name, std::string& value) {
    QLineEdit* edit = page_.MakeEdit(id, name, 5);
    page_.binder_.Edit(edit, value);
    // The label gets the edit as its buddy, so its mnemonic moves focus to the edit. Both share
    // the current row before row_ advances.
    grid_->addWidget(page_.MakeLabel(name, edit), row_, 0);
    grid_->addWidget(edit, row_++, 1, Qt::AlignLeft);
    return edit;
}

QComboBox* CPageGrid::List(int id, const char* name, const QStringList& items, int& position, bool withEdit) {
    QComboBox* list = page_.MakeList(id, name, items, withEdit);
    page_.binder_.List(list, position);
    grid_->addWidget(page_.MakeLabel(name, list), row_, 0);
    grid_->addWidget(list, row_++, 1, Qt::AlignLeft);
    return list;
}

QLabel* CPageGrid::Note(const char* text) {
    QLabel* label = page_.MakeLabel(text);
    grid_->addWidget(label, row_++, 0, 1, columns_);
    return label;
}

void CPageGrid::ScreenMode(bool& fullScreen) {
    QRadioButton* windowed = page_.MakeRadio(IDC_PP_WINDOWED, QT_TRANSLATE_NOOP("CPropertyPage", "창 모드"));
    QRadioButton* full = page_.MakeRadio(IDC_PP_FULLSCREEN, QT_TRANSLATE_NOOP("CPropertyPage", "전체 화면"));
    page_.binder_.Radio(windowed, full, fullScreen);
    // Windowed takes columns 0 and 1 and full screen takes the rest, so the grid needs at least
    // three columns. With columns_ 4, full screen spans columns 2 and 3.
    grid_->addWidget(windowed, row_, 0, 1, 2);
    grid_->addWidget(full, row_++, 2, 1, columns_ - 2);
}

void CPageGrid::Resolution(std::string& width, std::string& height) {
    QLineEdit* x = page_.MakeEdit(IDC_PP_XSIZE, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 너비"), 5);
    QLineEdit* y = page_.MakeEdit(IDC_PP_YSIZE, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 높이"), 5);
    page_.binder_.Edit(x, width);
    page_.binder_.Edit(y, height);
    auto* row = new QHBoxLayout;
    row->addWidget(x);
    row->addWidget(y);
    // Picking a size from the menu writes both edits' text, and their bindings then report it as a
    // user edit.
    row->addWidget(page_.AddResolutionButton(x, y));
    row->addStretch();
    grid_->addWidget(page_.MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "해상도"), x), row_, 0);
    grid_->addLayout(row, row_++, 1, 1, columns_ - 1);
}

void CPageGrid::ColorDepth(int& depth) {
    QRadioButton* depth16 = page_.MakeRadio(IDC_PP_COLOR_16, "16");
    QRadioButton* depth32 = page_.MakeRadio(IDC_PP_COLOR_32, "32");
    // A ticked 16 stores 16 in depth; otherwise the value is 32.
    page_.binder_.Radio(depth16, depth32, depth, 16, 32);
    auto* row = new QHBoxLayout;
    row->addWidget(depth16);
    row->addWidget(depth32);
    row->addStretch();
    grid_->addWidget(page_.MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "데스크 탑 색상")), row_, 0);
    grid_->addLayout(row, row_++, 1, 1, columns_ - 1);
}

void CPageGrid::FrameRate(int detectionId, const char* detectionText, const FrameRateValues& v) {
    // Five rows in a fixed order; only the third, the detection box, comes from the caller.
    Check(IDC_PP_SHOW_FPS, QT_TRANSLATE_NOOP("CPropertyPage", "FPS 보기"), v.showFps);
    Check(IDC_PP_FRAME_SKIPPING, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 넘기기"), v.skipping);
    Check(detectionId, detectionText, v.detection);
    Check(IDC_PP_FRAME_LIMIT, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 제한"), v.limit);
    Edit(IDC_PP_FRAMERATE, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), v.rate);
}
