/*
 * Implements the shared page base. The constructor wires the binder's edit callback to the
 * modified flag and the Edited signal. The Make builders create each control parented to the page,
 * tag it with its control id and give it text translated in the single context. UpdateData hands
 * both directions to the binder, and the resolution button owns a popup menu whose actions write
 * the two edits it was given.
 */
#include "renderer/gui/PropertyPage.h"

#include "renderer/gui/ResolutionMenu.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {
// One context for the four pages: a word shared by two pages reads the same on both.
constexpr const char* kContext = "CPropertyPage";
} // namespace

CPropertyPage::CPropertyPage(int templateId, const char* caption, const char* typeName,
                             const char* moduleName, std::string programDir, QWidget* parent)
    : QWidget(parent), programDir_(std::move(programDir)), binder_(this,
                                                                   [this] {
                                                                       // Runs for each edit the binder reports; filling the
                                                                       // controls through ToControls reports none, so
                                                                       // loading values leaves the flag down.
                                                                       modified_ = true;
                                                                       emit Edited();
                                                                   }),
      templateId_(templateId), caption_(QString::fromUtf8(caption)), typeName_(typeName),
      moduleName_(moduleName) {
    // The page widget itself carries the template id, and its caption becomes the accessible name.
    setCtrlId(this, templateId);
    SetTrText(this, kContext, caption, TrRole::AccessibleName);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::UpdateData(bool saveAndValidate) {
    if (saveAndValidate)
        binder_.FromControls();
    else
        binder_.ToControls();
}

void CPropertyPage::Activate() {
    emit ActivationRequested();
}

QPushButton* CPropertyPage::AddResolutionButton(QLineEdit* width, QLineEdit* height) {
    auto* button = new QPushButton(QStringLiteral("..."), this);
    setCtrlId(button, IDC_PP_RESOLUTION_MENU);
    SetTrText(button, kContext, QT_TRANSLATE_NOOP("CPropertyPage", "해상도 선택"), TrRole::AccessibleName);
    // The button is not auto-default, so focusing it does not make it the button that Enter
    // presses in a dialog.
    button->setAutoDefault(false);
    // The width of "..." plus 20 pixels keeps the button narrow beside the two edits.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    resolutionMenu_ = CreateResolutionMenu(this);
    // The edits change, so the page counts as modified through their bindings.
    for (QAction* a : resolutionMenu_->actions())
        connect(a, &QAction::triggered, this, [a, width, height] {
            // Each action is matched to its table row by the id CreateResolutionMenu gave it; an
            // action with no row leaves the edits unchanged.
            if (const ResolutionCommand* c = FindResolutionCommand(ctrlId(a))) {
                width->setText(QString::fromUtf8(c->width));
                height->setText(QString::fromUtf8(c->height));
            }
        });
    connect(button, &QPushButton::clicked, this, [this, button] {
        // Every action is enabled again before each popup.
        for (QAction* a : resolutionMenu_->actions())
            a->setEnabled(true);
        // The menu opens at the button's top-right corner, mapped to screen coordinates as popup
        // expects.
        resolutionMenu_->popup(button->mapToGlobal(button->rect().topRight()));
    });
    return button;
}

QCheckBox* CPropertyPage::MakeCheck(int id, const char* text) {
    auto* box = new QCheckBox(this);
    SetTrText(box, kContext, text);
    setCtrlId(box, id);
    return box;
}

QRadioButton* CPropertyPage::MakeRadio(int id, const char* text) {
    auto* radio = new QRadioButton(this);
    SetTrText(radio, kContext, text);
    setCtrlId(radio, id);
    return radio;
}

QLineEdit* CPropertyPage::MakeEdit(int id, const char* name, int chars) {
    auto* edit = new QLineEdit(this);
    setCtrlId(edit, id);
    SetTrText(edit, kContext, name, TrRole::AccessibleName);
    // The width fits `chars` zeros plus 14 pixels; with chars 5 it fits "00000".
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
    return edit;
}

QComboBox* CPropertyPage::MakeList(int id, const char* name, const QStringList& items, bool withEdit) {
    auto* list = new QComboBox(this);
    setCtrlId(list, id);
    SetTrText(list, kContext, name, TrRole::AccessibleName);
    // Stored values are positions: the items keep their order.
    AddTrItems(list, kContext, items); // key names such as "도움말" are shown translated
    list->setEditable(withEdit);
    if (withEdit) {
        // Typed text is never added as an item, so positions stay those of `items`.
        list->setInsertPolicy(QComboBox::NoInsert);
        SetTrText(list->lineEdit(), kContext, name, TrRole::AccessibleName);
    }
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLabel* CPropertyPage::MakeLabel(const char* text, QWidget* buddy) {
    auto* label = new QLabel(this);
    SetTrText(label, kContext, text);
    setCtrlId(label, IDC_STATIC);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QGroupBox* CPropertyPage::MakeGroup(const char* text) {
    auto* group = new QGroupBox(this);
    SetTrText(group, kContext, text);
    setCtrlId(group, IDC_STATIC);
    return group;
}

// A count of 0 or less gives an empty list; a count of 3 gives "0", "1", "2".
QStringList NumberedItems(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(i);
    return items;
}

QString CPropertyPage::TranslatedCaption() const {
    // caption_ holds the untranslated text, so it is turned back into UTF-8 to serve as the source
    // key for the lookup.
    return QCoreApplication::translate(kContext, caption_.toUtf8().constData());
}
