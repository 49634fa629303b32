#include "renderer/gui/PPSoftGPU.h"

#include "renderer/RendererFiles.h"
#include "ui/CtrlId.h"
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
#include <QVBoxLayout>

namespace {

// Boxes IDC_PP_FIX_FIRST..IDC_PP_FIX_LAST in id order.
constexpr const char* kFixLabels[kSoftGpuFixCount] = {
    QT_TRANSLATE_NOOP("CPropertyPage", "홀수/짝수"),      QT_TRANSLATE_NOOP("CPropertyPage", "화면 넓이"),
    QT_TRANSLATE_NOOP("CPropertyPage", "밝기 없음"),      QT_TRANSLATE_NOOP("CPropertyPage", "사용 안함"),
    QT_TRANSLATE_NOOP("CPropertyPage", "좌표 확인 안함"), "PC FPS",
    QT_TRANSLATE_NOOP("CPropertyPage", "레이지 갱신"),    QT_TRANSLATE_NOOP("CPropertyPage", "올드 스킵핑"),
};

bool Ticked(QWidget* page, int id) {
    auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(page, id));
    return box && box->isChecked();
}

} // namespace

CPPSoftGPU::CPPSoftGPU(std::string programDir, QWidget* parent)
    : CPropertyPage(IDD_PP_SOFTGPU, QT_TRANSLATE_NOOP("CPropertyPage", "소프트 GPU"), "SoftGPU",
                    "gpuPeopsSoft.dll", std::move(programDir), parent) {
    CreateControls();
    UpdateData(false);
}

void CPPSoftGPU::CreateControls() {
    SoftGpuSettings& v = values_;

    QCheckBox* cfgFile = MakeCheck(IDC_PP_CFG_FILE, QT_TRANSLATE_NOOP("CPropertyPage", "설정 파일 사용"));
    binder_.Check(cfgFile, v.cfgFile);
    connect(cfgFile, &QAbstractButton::clicked, this, [this] {
        UpdateData(true);
        ApplyConfigFileRule();
    });

    // Screen.
    QGroupBox* screen = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "화면"));
    auto* screenGrid = Tight(new QGridLayout(screen));
    QRadioButton* windowed = MakeRadio(IDC_PP_WINDOWED, QT_TRANSLATE_NOOP("CPropertyPage", "창 모드"));
    QRadioButton* full = MakeRadio(IDC_PP_FULLSCREEN, QT_TRANSLATE_NOOP("CPropertyPage", "전체 화면"));
    binder_.Radio(windowed, full, v.fullScreen);
    screenGrid->addWidget(windowed, 0, 0, 1, 2);
    screenGrid->addWidget(full, 0, 2);
    QLineEdit* resX = MakeEdit(IDC_PP_XSIZE, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 너비"), 5);
    QLineEdit* resY = MakeEdit(IDC_PP_YSIZE, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 높이"), 5);
    binder_.Edit(resX, v.resX);
    binder_.Edit(resY, v.resY);
    auto* res = new QHBoxLayout;
    res->addWidget(resX);
    res->addWidget(resY);
    res->addWidget(AddResolutionButton(resX, resY));
    res->addStretch();
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "해상도"), resX), 1, 0);
    screenGrid->addLayout(res, 1, 1, 1, 2);
    QCheckBox* dither = MakeCheck(IDC_PP_DITHERING, QT_TRANSLATE_NOOP("CPropertyPage", "디더링"));
    binder_.Check(dither, v.useDither);
    screenGrid->addWidget(dither, 2, 0, 1, 3);
    QComboBox* stretching = MakeList(IDC_PP_STRETCHING, QT_TRANSLATE_NOOP("CPropertyPage", "스트레칭"),
                                     NumberedItems(kSoftGpuStretchingItems), /*withEdit=*/true);
    binder_.List(stretching, v.stretching);
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "스트레칭"), stretching), 3, 0);
    screenGrid->addWidget(stretching, 3, 1, Qt::AlignLeft);
    QComboBox* scanLines = MakeList(IDC_PP_SCANLINES, QT_TRANSLATE_NOOP("CPropertyPage", "스캔라인"),
                                    NumberedItems(kSoftGpuScanLinesItems));
    binder_.List(scanLines, v.scanLines);
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "스캔라인"), scanLines), 4, 0);
    screenGrid->addWidget(scanLines, 4, 1, Qt::AlignLeft);
    screenGrid->setColumnStretch(2, 1);

    // Frame rate.
    QGroupBox* frames = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "프레임률"));
    auto* frameGrid = Tight(new QGridLayout(frames));
    QCheckBox* showFps = MakeCheck(IDC_PP_SHOW_FPS, QT_TRANSLATE_NOOP("CPropertyPage", "FPS 보기"));
    QCheckBox* skipping =
        MakeCheck(IDC_PP_FRAME_SKIPPING, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 넘기기"));
    QCheckBox* detection = MakeCheck(IDC_PP_FPS_DETECTION, QT_TRANSLATE_NOOP("CPropertyPage", "자동 감지"));
    QCheckBox* limit = MakeCheck(IDC_PP_FRAME_LIMIT, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 제한"));
    binder_.Check(showFps, v.showFps);
    binder_.Check(skipping, v.useFrameSkip);
    binder_.Check(detection, v.fpsDetection);
    binder_.Check(limit, v.useFrameLimit);
    frameGrid->addWidget(showFps, 0, 0, 1, 2);
    frameGrid->addWidget(skipping, 1, 0, 1, 2);
    frameGrid->addWidget(detection, 2, 0, 1, 2);
    frameGrid->addWidget(limit, 3, 0, 1, 2);
    QLineEdit* rate = MakeEdit(IDC_PP_FRAMERATE, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), 5);
    binder_.Edit(rate, v.frameRate);
    frameGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), rate), 4, 0);
    frameGrid->addWidget(rate, 4, 1, Qt::AlignLeft);
    frameGrid->setColumnStretch(1, 1);

    // Fixes.
    QCheckBox* useFixes = MakeCheck(IDC_PP_USE_FIXES, QT_TRANSLATE_NOOP("CPropertyPage", "픽스 사용"));
    binder_.Check(useFixes, v.useFixes);
    connect(useFixes, &QAbstractButton::clicked, this, [this] {
        UpdateData(true);
        ApplyFixesRule();
    });
    QGroupBox* fixes = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "픽스"));
    auto* fixGrid = Tight(new QGridLayout(fixes));
    for (int i = 0; i < kSoftGpuFixCount; ++i) {
        QCheckBox* box = MakeCheck(IDC_PP_FIX_FIRST + i, kFixLabels[i]);
        binder_.Check(box, v.fixes[i]);
        fixGrid->addWidget(box, i / 4, i % 4);
    }

    auto* page = Tight(new QGridLayout(this));
    page->addWidget(cfgFile, 0, 0);
    page->addWidget(screen, 1, 0);
    page->addWidget(frames, 0, 1, 2, 1);
    page->addWidget(useFixes, 2, 0, 1, 2);
    page->addWidget(fixes, 3, 0, 1, 2);
    page->setRowStretch(4, 1);
}

void CPPSoftGPU::UpdateData(bool saveAndValidate) {
    CPropertyPage::UpdateData(saveAndValidate);
    if (!saveAndValidate) {
        ApplyFixesRule();
        ApplyConfigFileRule();
    }
}

void CPPSoftGPU::ApplyFixesRule() {
    const bool on = Ticked(this, IDC_PP_USE_FIXES);
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        if (id >= IDC_PP_FIX_FIRST && id <= IDC_PP_FIX_RANGE_END)
            w->setEnabled(on);
    }
}

void CPPSoftGPU::ApplyConfigFileRule() {
    const bool on = Ticked(this, IDC_PP_CFG_FILE);
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        if (id != IDC_PP_CFG_FILE && ((id >= 1000 && id <= IDC_PP_FIX_RANGE_END) || id == IDC_STATIC))
            w->setEnabled(on);
    }
    if (on)
        ApplyFixesRule();
}

ConfigFileResult CPPSoftGPU::ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                               bool activate) {
    if (mode != ConfigFileMode::Load && mode != ConfigFileMode::Save)
        return ConfigFileResult::Ignored;
    return ProcessFile(fileName, mode, activate, values_);
}
