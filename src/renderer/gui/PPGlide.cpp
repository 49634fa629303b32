/*
 * Implements the Glide page, with the resolution and filtering lists and frame-rate settings in
 * the left grid and the five plug-in key lists in a group on the right. Every list stores the item
 * position in values_, so the item order of ResolutionItems and KeyItems must match
 * kGlideResolutions and the GlideKeys table. The constructor builds and binds the controls before
 * UpdateData(false) fills them.
 */
#include "renderer/gui/PPGlide.h"

#include "renderer/GlideKeys.h"
#include "renderer/RendererFiles.h"
#include "renderer/gui/PageGrid.h"
#include "ui/ResourceIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QStringList ResolutionItems() {
    QStringList items;
    // Items follow kGlideResolutions order, so the default position 7 shows "640x480".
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
        // The explicit length is passed because a string_view need not end in a null character.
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
    CPageGrid rows(*this, left, 2);
    rows.Note(QT_TRANSLATE_NOOP("CPropertyPage", "당신의 모니터 성능을"));
    rows.Note(QT_TRANSLATE_NOOP("CPropertyPage", "넘겨 사용하지 마십시요"));
    rows.List(IDC_PP_GLIDE_RESOLUTION, QT_TRANSLATE_NOOP("CPropertyPage", "해상도"), ResolutionItems(),
              v.resolution)
        ->setMaxVisibleItems(kGlideResolutionItems);
    rows.List(IDC_PP_GLIDE_FILTERING, QT_TRANSLATE_NOOP("CPropertyPage", "필터링"),
              NumberedItems(kGlideFilteringItems), v.filtering);
    rows.FrameRate(IDC_PP_FRAMERATE_DETECT, QT_TRANSLATE_NOOP("CPropertyPage", "자동 감지"),
                   {v.showFps, v.frameSkipping, v.framerateDetection, v.frameLimitation, v.framerateManual});
    // Row 9 takes the spare height, so the rows above it stay at the top.
    left->setRowStretch(9, 1);

    QGroupBox* keys = MakeGroup(QT_TRANSLATE_NOOP("CPropertyPage", "플러그인 키"));
    auto* keyGrid = Tight(new QGridLayout(keys));
    const struct {
        int id;
        const char* label;
        // A pointer to member lets a single loop bind each key list to its own GlideSettings
        // field.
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
    // One name list is built and then used to fill all five key lists.
    const QStringList names = KeyItems();
    int row = 0;
    for (const auto& k : keyLists) {
        QComboBox* list = MakeList(k.id, k.label, names);
        // The stored value is the position in the GlideKeys table: for example, the default 13 for
        // filtering is End.
        binder_.List(list, v.*k.value);
        keyGrid->addWidget(MakeLabel(k.label, list), row, 0);
        keyGrid->addWidget(list, row, 1);
        ++row;
    }

    auto* right = new QVBoxLayout;
    right->addWidget(keys);
    // The stretch keeps the key group at the top of the right column.
    right->addStretch();
    auto* page = Tight(new QHBoxLayout(this));
    page->addLayout(left);
    page->addLayout(right);
}

ConfigFileResult CPPGlide::ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                             bool activate) {
    // The file name, mode and activate flag go unchanged to the shared ProcessFile with values_.
    return ProcessFile(fileName, mode, activate, values_);
}
