/*
 * Implements the D3D page, which the OpenGL page reuses through the protected constructor with its
 * own template, caption, type, module and auto-detect label. The controls are created bound to the
 * fields of values_, and UpdateData moves values between the controls and values_.
 * ProcessConfigFile hands values_ to the shared ProcessFile of the base page.
 */
#include "renderer/gui/PPD3D.h"

#include "renderer/RendererFiles.h"
#include "renderer/gui/PageGrid.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

CPPD3D::CPPD3D(std::string programDir, QWidget* parent)
    : CPPD3D(IDD_PP_D3D, "D3D", "D3D", "d3d_renderer.kvo",
             QT_TRANSLATE_NOOP("CPropertyPage", "프레임 자동 감지 넘기기"), std::move(programDir), parent) {}

CPPD3D::CPPD3D(int templateId, const char* caption, const char* typeName, const char* moduleName,
               const char* autoDetectLabel, std::string programDir, QWidget* parent)
    : CPropertyPage(templateId, caption, typeName, moduleName, std::move(programDir), parent) {
    // The controls must exist and be bound before UpdateData(false) copies the default values_
    // into them.
    CreateControls(autoDetectLabel);
    UpdateData(false);
}

void CPPD3D::CreateControls(const char* autoDetectLabel) {
    // Every control below is bound to a field of this member, so the bindings stay valid only as
    // long as the page does.
    D3DSettings& v = values_;

    CPageGrid screen(*this, QT_TRANSLATE_NOOP("CPropertyPage", "화면"), 4);
    screen.ScreenMode(v.fullScreen);
    screen.Resolution(v.xSize, v.ySize);
    screen.ColorDepth(v.colorDepth);
    screen.Check(IDC_PP_DITHERING, QT_TRANSLATE_NOOP("CPropertyPage", "디더링"), v.dithering);
    screen.List(IDC_PP_BLENDING, QT_TRANSLATE_NOOP("CPropertyPage", "블렌딩"),
                NumberedItems(kD3DBlendingItems), v.blending);
    screen.List(IDC_PP_SCANLINES, QT_TRANSLATE_NOOP("CPropertyPage", "스캔라인"),
                NumberedItems(kD3DScanLinesItems), v.scanLines);

    CPageGrid frames(*this, QT_TRANSLATE_NOOP("CPropertyPage", "프레임률"), 2);
    // Both pages pass the fields in the same order: show FPS, skipping, detection, limitation,
    // manual rate.
    frames.FrameRate(
        IDC_PP_FRAMERATE_DETECT, autoDetectLabel,
        {v.showFps, v.frameSkipping, v.framerateDetection, v.frameLimitation, v.framerateManual});

    CPageGrid texture(*this, QT_TRANSLATE_NOOP("CPropertyPage", "텍스쳐"), 2);
    texture.List(IDC_PP_FILTERING, QT_TRANSLATE_NOOP("CPropertyPage", "필터링"),
                 NumberedItems(kD3DFilteringItems), v.filtering);
    texture.List(IDC_PP_TEXTURE_CACHING, QT_TRANSLATE_NOOP("CPropertyPage", "품질"),
                 NumberedItems(kD3DTextureCachingItems), v.textureCaching);
    // The stored value is the item position, not the shown number: choosing "5" stores 2.
    texture.List(IDC_PP_TEXTURE_TYPE, QT_TRANSLATE_NOOP("CPropertyPage", "캐싱"), {"0", "4", "5", "8"},
                 v.textureType);

    QGroupBox* other = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "기타"));
    auto* otherBox = Tight(new QVBoxLayout(other));
    QCheckBox* keys = MakeCheck(IDC_PP_ENABLE_KEYS, QT_TRANSLATE_NOOP("CPropertyPage", "랜더러 키 사용"));
    binder_.Check(keys, v.enableKeys);
    otherBox->addWidget(keys);

    // Builds a two-column grid: screen and other groups on the left, frame-rate and texture groups
    // on the right.
    auto* page = Tight(new QGridLayout(this));
    page->addWidget(screen.Group(), 0, 0);
    page->addWidget(other, 1, 0);
    page->addWidget(frames.Group(), 0, 1);
    page->addWidget(texture.Group(), 1, 1);
    // The empty row 2 takes the spare height, so the groups stay at the top.
    page->setRowStretch(2, 1);
}

ConfigFileResult CPPD3D::ProcessConfigFile(const std::string& fileName, ConfigFileMode mode, bool activate) {
    // The file name, mode and activate flag are forwarded unchanged; the result is whatever
    // ProcessFile returns.
    return ProcessFile(fileName, mode, activate, values_);
}
