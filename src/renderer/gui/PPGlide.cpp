#include "renderer/gui/PPGlide.h"

#include "renderer/GlideKeys.h"
#include "renderer/RendererFiles.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QStringList ResolutionItems() {
    QStringList items;
    for (const char* r : kGlideResolutions)
        items << QString::fromLatin1(r);
    return items;
}

// The one key name of the plug-in's table that is Korean; the page shows it translated.
[[maybe_unused]] constexpr const char* kHelpKeyName = QT_TRANSLATE_NOOP("CPropertyPage", "도움말");

QStringList KeyItems() {
    QStringList items;
    for (int i = 0; i < kGlideKeyCount; ++i) {
        const std::string_view name = GlideKeyName(i);
        items << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return items;
}

} // namespace

CPPGlide::CPPGlide(std::string programDir, QWidget* parent)
    : CPropertyPage(IDD_PP_GLIDE, QT_TRANSLATE_NOOP("CPropertyPage", "글라이드"), "Glide",
                    "glide_renderer.kvo", std::move(programDir), parent) {
    CreateControls();
    UpdateData(false);
}

void CPPGlide::CreateControls() {
    GlideSettings& v = values_;

    auto* left = new QGridLayout;
    left->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "당신의 모니터 성능을")), 0, 0, 1, 2);
    left->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "넘겨 사용하지 마십시요")), 1, 0, 1, 2);
    QComboBox* resolution =
        MakeList(IDC_PP_GLIDE_RESOLUTION, QT_TRANSLATE_NOOP("CPropertyPage", "해상도"), ResolutionItems());
    resolution->setMaxVisibleItems(kGlideResolutionItems);
    binder_.List(resolution, v.resolution);
    left->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "해상도"), resolution), 2, 0);
    left->addWidget(resolution, 2, 1, Qt::AlignLeft);
    QComboBox* filtering = MakeList(IDC_PP_GLIDE_FILTERING, QT_TRANSLATE_NOOP("CPropertyPage", "필터링"),
                                    NumberedItems(kGlideFilteringItems));
    binder_.List(filtering, v.filtering);
    left->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "필터링"), filtering), 3, 0);
    left->addWidget(filtering, 3, 1, Qt::AlignLeft);

    QCheckBox* showFps = MakeCheck(IDC_PP_SHOW_FPS, QT_TRANSLATE_NOOP("CPropertyPage", "FPS 보기"));
    QCheckBox* skipping =
        MakeCheck(IDC_PP_FRAME_SKIPPING, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 넘기기"));
    QCheckBox* detection =
        MakeCheck(IDC_PP_FRAMERATE_DETECT, QT_TRANSLATE_NOOP("CPropertyPage", "자동 감지"));
    QCheckBox* limit = MakeCheck(IDC_PP_FRAME_LIMIT, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 제한"));
    binder_.Check(showFps, v.showFps);
    binder_.Check(skipping, v.frameSkipping);
    binder_.Check(detection, v.framerateDetection);
    binder_.Check(limit, v.frameLimitation);
    left->addWidget(showFps, 4, 0, 1, 2);
    left->addWidget(skipping, 5, 0, 1, 2);
    left->addWidget(detection, 6, 0, 1, 2);
    left->addWidget(limit, 7, 0, 1, 2);
    QLineEdit* rate = MakeEdit(IDC_PP_FRAMERATE, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), 5);
    binder_.Edit(rate, v.framerateManual);
    left->addWidget(MakeLabel(QT_TRANSLATE_NOOP("CPropertyPage", "프레임 률"), rate), 8, 0);
    left->addWidget(rate, 8, 1, Qt::AlignLeft);
    left->setRowStretch(9, 1);

    QGroupBox* keys = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "플러그인 키"));
    auto* keyGrid = Tight(new QGridLayout(keys));
    const struct {
        int id;
        const char* label;
        int GlideSettings::*value;
    } keyLists[] = {
        {IDC_PP_KEY_FILTERING, QT_TRANSLATE_NOOP("CPropertyPage", "필터링"), &GlideSettings::keyFiltering},
        {IDC_PP_KEY_SHOW_FPS, QT_TRANSLATE_NOOP("CPropertyPage", "FPS 보기"), &GlideSettings::keyShowFps},
        {IDC_PP_KEY_FRAME_LIMIT, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 제한"),
         &GlideSettings::keyFrameLimitation},
        {IDC_PP_KEY_FRAME_SKIPPING, QT_TRANSLATE_NOOP("CPropertyPage", "프레임 넘기기"),
         &GlideSettings::keyFrameSkipping},
        {IDC_PP_KEY_FRAMERATE_DETECT, QT_TRANSLATE_NOOP("CPropertyPage", "프레임률 감지"),
         &GlideSettings::keyFramerateDetection},
    };
    const QStringList names = KeyItems();
    int row = 0;
    for (const auto& k : keyLists) {
        QComboBox* list = MakeList(k.id, k.label, names);
        binder_.List(list, v.*k.value);
        keyGrid->addWidget(MakeLabel(k.label, list), row, 0);
        keyGrid->addWidget(list, row, 1);
        ++row;
    }

    auto* right = new QVBoxLayout;
    right->addWidget(keys);
    right->addStretch();
    auto* page = Tight(new QHBoxLayout(this));
    page->addLayout(left);
    page->addLayout(right);
}

ConfigFileResult CPPGlide::ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                             bool activate) {
    return ProcessFile(fileName, mode, activate, values_);
}
