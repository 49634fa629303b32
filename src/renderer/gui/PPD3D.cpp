#include "renderer/gui/PPD3D.h"

#include "renderer/RendererFiles.h"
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

CPPD3D::CPPD3D(std::string programDir, QWidget* parent)
    : CPPD3D(IDD_PP_D3D, "D3D", "D3D", "d3d_renderer.kvo",
             QT_TRANSLATE_NOOP("CPropertyPage", "프레임 자동 감지 넘기기"), std::move(programDir), parent) {}

CPPD3D::CPPD3D(int templateId, const char* caption, const char* typeName, const char* moduleName,
               const char* autoDetectLabel, std::string programDir, QWidget* parent)
    : CPropertyPage(templateId, caption, typeName, moduleName, std::move(programDir), parent) {
    CreateControls(autoDetectLabel);
    UpdateData(false);
}

void CPPD3D::CreateControls(const char* autoDetectLabel) {
    D3DSettings& v = values_;

    // Screen.
    QGroupBox* screen = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "화면"));
    auto* screenGrid = Tight(new QGridLayout(screen));
    QRadioButton* windowed = MakeRadio(IDC_PP_WINDOWED, QT_TRANSLATE_NOOP("CPropertyPage", "창 모드"));
    QRadioButton* full = MakeRadio(IDC_PP_FULLSCREEN, QT_TRANSLATE_NOOP("CPropertyPage", "전체 화면"));
    binder_.Radio(windowed, full, v.fullScreen);
    screenGrid->addWidget(windowed, 0, 0, 1, 2);
    screenGrid->addWidget(full, 0, 2, 1, 2);

    QLineEdit* xSize = MakeEdit(IDC_PP_XSIZE, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 너비"), 5);
    QLineEdit* ySize = MakeEdit(IDC_PP_YSIZE, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 높이"), 5);
    binder_.Edit(xSize, v.xSize);
    binder_.Edit(ySize, v.ySize);
    auto* res = new QHBoxLayout;
    res->addWidget(xSize);
    res->addWidget(ySize);
    res->addWidget(AddResolutionButton(xSize, ySize));
    res->addStretch();
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "해상도"), xSize), 1, 0);
    screenGrid->addLayout(res, 1, 1, 1, 3);

    QRadioButton* depth16 = MakeRadio(IDC_PP_COLOR_16, "16");
    QRadioButton* depth32 = MakeRadio(IDC_PP_COLOR_32, "32");
    binder_.Radio(depth16, depth32, v.colorDepth, 16, 32);
    auto* depth = new QHBoxLayout;
    depth->addWidget(depth16);
    depth->addWidget(depth32);
    depth->addStretch();
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "데스크 탑 색상")), 2, 0);
    screenGrid->addLayout(depth, 2, 1, 1, 3);

    QCheckBox* dithering = MakeCheck(IDC_PP_DITHERING, QT_TRANSLATE_NOOP("CPropertyPage", "디더링"));
    binder_.Check(dithering, v.dithering);
    screenGrid->addWidget(dithering, 3, 0, 1, 4);

    QComboBox* blending = MakeList(IDC_PP_BLENDING, QT_TRANSLATE_NOOP("CPropertyPage", "블렌딩"),
                                   NumberedItems(kD3DBlendingItems));
    QComboBox* scanLines = MakeList(IDC_PP_SCANLINES, QT_TRANSLATE_NOOP("CPropertyPage", "스캔라인"),
                                    NumberedItems(kD3DScanLinesItems));
    binder_.List(blending, v.blending);
    binder_.List(scanLines, v.scanLines);
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "블렌딩"), blending), 4, 0);
    screenGrid->addWidget(blending, 4, 1, Qt::AlignLeft);
    screenGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "스캔라인"), scanLines), 5, 0);
    screenGrid->addWidget(scanLines, 5, 1, Qt::AlignLeft);
    screenGrid->setColumnStretch(3, 1);

    // Frame rate.
    QGroupBox* frames = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "프레임률"));
    auto* frameGrid = Tight(new QGridLayout(frames));
    QCheckBox* showFps = MakeCheck(IDC_PP_SHOW_FPS, QT_TRANSLATE_NOOP("CPropertyPage", "FPS 보기"));
    QCheckBox* skipping =
        MakeCheck(IDC_PP_FRAME_SKIPPING, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 넘기기"));
    QCheckBox* detection = MakeCheck(IDC_PP_FRAMERATE_DETECT, autoDetectLabel);
    QCheckBox* limit = MakeCheck(IDC_PP_FRAME_LIMIT, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 제한"));
    binder_.Check(showFps, v.showFps);
    binder_.Check(skipping, v.frameSkipping);
    binder_.Check(detection, v.framerateDetection);
    binder_.Check(limit, v.frameLimitation);
    frameGrid->addWidget(showFps, 0, 0, 1, 2);
    frameGrid->addWidget(skipping, 1, 0, 1, 2);
    frameGrid->addWidget(detection, 2, 0, 1, 2);
    frameGrid->addWidget(limit, 3, 0, 1, 2);
    QLineEdit* rate = MakeEdit(IDC_PP_FRAMERATE, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), 5);
    binder_.Edit(rate, v.framerateManual);
    frameGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), rate), 4, 0);
    frameGrid->addWidget(rate, 4, 1, Qt::AlignLeft);
    frameGrid->setColumnStretch(1, 1);

    // Texture.
    QGroupBox* texture = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "텍스쳐"));
    auto* textureGrid = Tight(new QGridLayout(texture));
    QComboBox* filtering = MakeList(IDC_PP_FILTERING, QT_TRANSLATE_NOOP("CPropertyPage", "필터링"),
                                    NumberedItems(kD3DFilteringItems));
    QComboBox* caching = MakeList(IDC_PP_TEXTURE_CACHING, QT_TRANSLATE_NOOP("CPropertyPage", "품질"),
                                  NumberedItems(kD3DTextureCachingItems));
    QComboBox* type =
        MakeList(IDC_PP_TEXTURE_TYPE, QT_TRANSLATE_NOOP("CPropertyPage", "캐싱"), {"0", "4", "5", "8"});
    binder_.List(filtering, v.filtering);
    binder_.List(caching, v.textureCaching);
    binder_.List(type, v.textureType);
    textureGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "필터링"), filtering), 0, 0);
    textureGrid->addWidget(filtering, 0, 1, Qt::AlignLeft);
    textureGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "품질"), caching), 1, 0);
    textureGrid->addWidget(caching, 1, 1, Qt::AlignLeft);
    textureGrid->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "캐싱"), type), 2, 0);
    textureGrid->addWidget(type, 2, 1, Qt::AlignLeft);
    textureGrid->setColumnStretch(1, 1);

    // Other.
    QGroupBox* other = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "기타"));
    auto* otherBox = Tight(new QVBoxLayout(other));
    QCheckBox* keys = MakeCheck(IDC_PP_ENABLE_KEYS, QT_TRANSLATE_NOOP("CPropertyPage", "랜더러 키 사용"));
    binder_.Check(keys, v.enableKeys);
    otherBox->addWidget(keys);

    auto* page = Tight(new QGridLayout(this));
    page->addWidget(screen, 0, 0);
    page->addWidget(other, 1, 0);
    page->addWidget(frames, 0, 1);
    page->addWidget(texture, 1, 1);
    page->setRowStretch(2, 1);
}

ConfigFileResult CPPD3D::ProcessConfigFile(const std::string& fileName, ConfigFileMode mode, bool activate) {
    return ProcessFile(fileName, mode, activate, values_);
}
