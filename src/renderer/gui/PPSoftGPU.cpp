/*
 * Implements the SoftGPU page, which adds two enabling rules on top of the bound controls. "Use
 * fixes" enables the eight fix boxes, and "use config file" enables almost every other control.
 * Each rule runs when its box is clicked and after every UpdateData(false), so loading a file also
 * brings the enabled state up to date. ProcessConfigFile accepts only Load and Save.
 */
#include "renderer/gui/PPSoftGPU.h"

#include "renderer/RendererFiles.h"
#include "renderer/gui/PageGrid.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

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
    // A missing id, or a widget that is not a button, counts as unticked.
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
        // The click changes the widget first, so UpdateData(true) copies the new state into
        // values_ before the rule reads the box.
        UpdateData(true);
        ApplyConfigFileRule();
    });

    CPageGrid screen(*this, QT_TRANSLATE_NOOP("CPropertyPage", "화면"), 3);
    screen.ScreenMode(v.fullScreen);
    screen.Resolution(v.resX, v.resY);
    screen.Check(IDC_PP_DITHERING, QT_TRANSLATE_NOOP("CPropertyPage", "디더링"), v.useDither);
    screen.List(IDC_PP_STRETCHING, QT_TRANSLATE_NOOP("CPropertyPage", "스트레칭"),
                NumberedItems(kSoftGpuStretchingItems), v.stretching, /*withEdit=*/true);
    screen.List(IDC_PP_SCANLINES, QT_TRANSLATE_NOOP("CPropertyPage", "스캔라인"),
                NumberedItems(kSoftGpuScanLinesItems), v.scanLines);

    CPageGrid frames(*this, QT_TRANSLATE_NOOP("CPropertyPage", "프레임률"), 2);
    frames.FrameRate(IDC_PP_FPS_DETECTION, QT_TRANSLATE_NOOP("CPropertyPage", "자동 감지"),
                     {v.showFps, v.useFrameSkip, v.fpsDetection, v.useFrameLimit, v.frameRate});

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
        // i / 4 and i % 4 lay the eight boxes out in two rows of four.
        fixGrid->addWidget(box, i / 4, i % 4);
    }

    auto* page = Tight(new QGridLayout(this));
    page->addWidget(cfgFile, 0, 0);
    page->addWidget(screen.Group(), 1, 0);
    // The frame-rate group spans rows 0 and 1 of the right column.
    page->addWidget(frames.Group(), 0, 1, 2, 1);
    page->addWidget(useFixes, 2, 0, 1, 2);
    // The fix group spans both columns below everything else, and row 4 absorbs the spare height.
    page->addWidget(fixes, 3, 0, 1, 2);
    page->setRowStretch(4, 1);
}

void CPPSoftGPU::UpdateData(bool saveAndValidate) {
    CPropertyPage::UpdateData(saveAndValidate);
    if (!saveAndValidate) {
        // The fix rule runs first because the config-file rule may disable the fix boxes again. In
        // the reverse order, with the config file off and fixes on, the fix boxes would end up
        // enabled.
        ApplyFixesRule();
        ApplyConfigFileRule();
    }
}

void CPPSoftGPU::ApplyFixesRule() {
    const bool on = Ticked(this, IDC_PP_USE_FIXES);
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        // Every child whose id falls in the range follows the use-fixes box.
        if (id >= IDC_PP_FIX_FIRST && id <= IDC_PP_FIX_RANGE_END)
            w->setEnabled(on);
    }
}

void CPPSoftGPU::ApplyConfigFileRule() {
    const bool on = Ticked(this, IDC_PP_CFG_FILE);
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        // The config-file box itself is excluded so it can always be ticked again. IDC_STATIC
        // labels are disabled along with their controls.
        if (id != IDC_PP_CFG_FILE && ((id >= 1000 && id <= IDC_PP_FIX_RANGE_END) || id == IDC_STATIC))
            w->setEnabled(on);
    }
    // When the config file is on, the blanket enabling above would also enable the fix boxes, so
    // the fix rule runs again to disable them if fixes are off.
    if (on)
        ApplyFixesRule();
}

ConfigFileResult CPPSoftGPU::ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                               bool activate) {
    // Defaults and any other mode return Ignored and leave values_ and the controls unchanged.
    if (mode != ConfigFileMode::Load && mode != ConfigFileMode::Save)
        return ConfigFileResult::Ignored;
    return ProcessFile(fileName, mode, activate, values_);
}
