/*
 * Builds every trainer dialog from tables: each dialog type has a template giving its dialog id,
 * whether the region list shows, and its check boxes with labels. The constructor lays out the
 * region list and one box per cheat key and binds each to its own copy of TrainerValues. The
 * binder loads the controls at once and writes them back only in accept, so only OK moves the
 * controls' state into Values().
 */
#include "trainer/gui/TrainerTypeDlg.h"

#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/Mnemonics.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Box i of a table stands for cheat key i of the game's row, so reordering a table changes which
// stored value each label shows. Tables reuse control ids under other labels; in kType3,
// IDC_TRN_TIME and IDC_TRN_LIFE carry the two "never dies" boxes.
constexpr TrainerBoxTemplate kType1[] = {
    {IDC_TRN_PL1_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 생명")},
    {IDC_TRN_PL2_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 생명")},
    {IDC_TRN_PL1_LEVEL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 레벨")},
    {IDC_TRN_PL2_LEVEL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 레벨")},
    {IDC_TRN_TIME, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "시간 무한")}};
constexpr TrainerBoxTemplate kType2[] = {
    {IDC_TRN_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "무한 생명")},
    {IDC_TRN_SPECIAL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "무한 스페셜")},
    {IDC_TRN_TIME2, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "시간 무한")}};
constexpr TrainerBoxTemplate kType3[] = {
    {IDC_TRN_PL1_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 생명")},
    {IDC_TRN_PL1_LEVEL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 스페셜")},
    {IDC_TRN_PL2_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 생명")},
    {IDC_TRN_PL2_LEVEL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어  2 무한 스페셜")},
    {IDC_TRN_TIME, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 죽지 않음")},
    {IDC_TRN_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 죽지 않음")}};
constexpr TrainerBoxTemplate kType4[] = {
    {IDC_TRN_PL1_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 생명")},
    {IDC_TRN_PL1_LEVEL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 레벨")},
    {IDC_TRN_PL2_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 생명")},
    {IDC_TRN_PL2_LEVEL, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 레벨")},
    {IDC_TRN_SELECT_TIME, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 선택 시간 무한")},
    {IDC_TRN_TIME2, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "시간 무한")}};
constexpr TrainerBoxTemplate kType5[] = {
    {IDC_TRN_PL1_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 생명")},
    {IDC_TRN_PL2_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 생명")},
    {IDC_TRN_TIME2, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "시간 무한")}};
constexpr TrainerBoxTemplate kType6[] = {
    {IDC_TRN_PL1_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 하츠")},
    {IDC_TRN_PL2_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 하츠")}};
constexpr TrainerBoxTemplate kType7[] = {
    {IDC_TRN_PL1_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 1 무한 생명")},
    {IDC_TRN_PL2_LIFE, QT_TRANSLATE_NOOP("CTrainerTypeDlg", "플레이어 2 무한 생명")}};

// One template per type except None; Type8 shows the region list but has no boxes.
const TrainerTemplate kTemplates[] = {
    {TrainerDialogType::Type1, IDD_TRAINER_TYPE1, true, kType1},
    {TrainerDialogType::Type2, IDD_TRAINER_TYPE2, true, kType2},
    {TrainerDialogType::Type3, IDD_TRAINER_TYPE3, false, kType3},
    {TrainerDialogType::Type4, IDD_TRAINER_TYPE4, false, kType4},
    {TrainerDialogType::Type5, IDD_TRAINER_TYPE5, false, kType5},
    {TrainerDialogType::Type6, IDD_TRAINER_TYPE6, false, kType6},
    {TrainerDialogType::Type7, IDD_TRAINER_TYPE7, false, kType7},
    {TrainerDialogType::Type8, IDD_TRAINER_TYPE8, true, {}},
};

} // namespace

// A linear search. None, and any type missing from kTemplates, gives nullptr.
const TrainerTemplate* FindTrainerTemplate(TrainerDialogType type) {
    for (const TrainerTemplate& t : kTemplates)
        if (t.type == type)
            return &t;
    return nullptr;
}

CTrainerTypeDlg::CTrainerTypeDlg(const TrainerGame& game, TrainerValues values, QWidget* parent)
    : QDialog(parent), type_(game.dialog), values_(std::move(values)) {
    const TrainerTemplate* tpl = FindTrainerTemplate(type_);
    // Without a template the dialog gets id 0, and below it also gets no region list and no boxes.
    setCtrlId(this, tpl ? tpl->templateId : 0);
    setWindowTitle(Q(game.displayName) + QStringLiteral(" trainer config"));

    auto* top = new QVBoxLayout(this);

    auto* regionRow = new QHBoxLayout;
    auto* regionLabel = new QLabel(tr("국가 코드"), this);
    region_ = new QComboBox(this);
    setCtrlId(region_, IDC_TRN_REGION);
    region_->setAccessibleName(tr("국가 코드"));
    regionLabel->setBuddy(region_);
    for (std::string_view name : kTrainerRegionNames)
        region_->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    // A stored value outside the list selects nothing and stays as it is unless the user picks one.
    binder_.Custom([this] { region_->setCurrentIndex(TrainerRegionListIndex(values_.region)); },
                   [this] {
                       // The list position itself is stored, so "Off" is stored as 3. Worked: a
                       // stored 2 selects "2"; a stored 5 selects nothing, and because no item is
                       // selected, 5 is written back untouched.
                       if (region_->currentIndex() >= 0)
                           values_.region = region_->currentIndex();
                   });
    regionRow->addWidget(region_);
    regionRow->addWidget(regionLabel);
    regionRow->addStretch(1);
    top->addLayout(regionRow);
    // A hidden list is also disabled, but the binder still loads and stores it, so the stored
    // region passes through the dialog unchanged.
    const bool regionShown = tpl && tpl->regionShown;
    for (QWidget* w : {static_cast<QWidget*>(region_), static_cast<QWidget*>(regionLabel)}) {
        w->setVisible(regionShown);
        w->setEnabled(regionShown);
    }

    // Boxes are made only for positions present in both lists. kType1 has 5 boxes, so a row with 3
    // cheat keys gets 3 boxes and a row with 7 keys gets 5.
    const size_t count = tpl ? std::min(tpl->boxes.size(), game.cheatKeys.size()) : 0;
    // Sized to the row's key count, so every key has a value to write even when it has no box. New
    // entries start at 0, and extra stored entries are dropped.
    values_.cheats.resize(game.cheatKeys.size(), 0);
    for (size_t i = 0; i < count; ++i) {
        auto* box = new QCheckBox(tr(tpl->boxes[i].label), this);
        setCtrlId(box, tpl->boxes[i].id);
        binder_.Check(box, values_.cheats[i]);
        top->addWidget(box);
    }
    // Loads the region list and every box from values_ in one pass, after all bindings exist.
    binder_.ToControls();

    top->addSpacing(6);
    AddButtonRow(this, top);
    // Wide enough for the caption, which names the game.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    AssignMnemonics(this);
}

void CTrainerTypeDlg::accept() {
    // Copies the controls into values_ before the dialog closes, so a caller that sees Accepted
    // reads the user's choices through Values().
    binder_.FromControls();
    QDialog::accept();
}
