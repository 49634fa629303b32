/*
 * Builds the shared combo-editing dialog from a Form and keeps its list and its two edits in step.
 * Selecting a row copies that row into the edits. Update writes the edits back into the selected
 * row and Delete empties that row; both mark the dialog as changed. Subclasses fill the rows with
 * ShowCombos, read them back with CopyCombos, and decide in OnOk what OK does.
 */
#include "controller/gui/ComboEditor.h"

#include "app/MessageService.h"
#include "controller/gui/ComboList.h"
#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/FileText.h"
#include "ui/Mnemonics.h"
#include "ui/ResourceIds.h"
#include "ui/StringTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CComboEditor::CComboEditor(const Form& form, QWidget* parent) : QDialog(parent) {
    setCtrlId(this, form.ids.dialog);
    setWindowTitle(form.title);

    list_ = new CComboList(form.rows, this);
    setCtrlId(list_, form.ids.list);
    list_->setAccessibleName(form.listName);
    text_ = new QLineEdit(this);
    setCtrlId(text_, IDC_COMBO_TEXT);
    description_ = new QLineEdit(this);
    setCtrlId(description_, IDC_COMBO_DESCRIPTION);
    auto* textLabel = new QLabel(form.textLabel, this);
    textLabel->setBuddy(text_);
    text_->setAccessibleName(textLabel->text());
    auto* descriptionLabel = new QLabel(tr("기술"), this);
    descriptionLabel->setBuddy(description_);
    description_->setAccessibleName(descriptionLabel->text());

    // Created in tab order.
    auto button = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        setCtrlId(b, id);
        // Not auto-default, so none of these buttons becomes the dialog's default when it gets
        // focus, and Enter does not press it.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* update = button(IDC_COMBO_UPDATE, tr("갱신"));
    QPushButton* remove = button(IDC_COMBO_DELETE, tr("삭제"));
    QList<QWidget*> rowButtons{update, remove};
    // With id 0 there is no extra button, and extra_ stays null.
    if (form.extraButtonId != 0)
        rowButtons << (extra_ = button(form.extraButtonId, form.extraButtonText));
    QPushButton* help = button(form.ids.help, tr("도움말"));
    rowButtons << help;

    auto* edits = new QGridLayout;
    edits->addWidget(textLabel, 0, 0);
    edits->addWidget(text_, 0, 1);
    edits->addWidget(descriptionLabel, 1, 0);
    edits->addWidget(description_, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(edits);
    // The OK click is handled by OnOk, which is connected below.
    ButtonRowOptions endRow{.okAutoDefault = false, .okAccepts = false};
    // With okOnButtonRow the row buttons come first in the end row; otherwise they get a row of
    // their own above it.
    if (form.okOnButtonRow) {
        endRow.leading = rowButtons;
    } else {
        auto* row = new QHBoxLayout;
        for (QWidget* b : rowButtons)
            row->addWidget(b);
        layout->addLayout(row);
    }
    const DialogButtons end = AddButtonRow(this, layout, endRow);
    resize(form.size);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CComboEditor::OnSelectionChanged);
    connect(update, &QPushButton::clicked, this, &CComboEditor::OnUpdate);
    connect(remove, &QPushButton::clicked, this, &CComboEditor::OnDelete);
    connect(help, &QPushButton::clicked, this,
            [] { ShowMessage(LoadResString(IDS_COMBO_HELP), std::string(), MsgButtons::Ok, MsgIcon::None); });
    connect(end.ok, &QPushButton::clicked, this, [this] { OnOk(); });
    // Called after every control exists, so all of them take part.
    AssignMnemonics(this);
}

void CComboEditor::ShowCombos(std::span<const Combo> combos) {
    for (size_t k = 0; k < combos.size(); ++k)
        list_->SetCombo(static_cast<int>(k), combos[k]);
    // Selecting row 0 lets OnSelectionChanged copy that row into the edits. With no rows the
    // selection is cleared instead.
    list_->SelectRow(0);
    // Reset after the rows are filled, so loading them never counts as a change.
    changed_ = false;
}

void CComboEditor::CopyCombos(std::span<Combo> out) const {
    // Rows past the end of the list come back as empty combos.
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = list_->GetCombo(static_cast<int>(k));
}

Combo CComboEditor::SelectedCombo() const {
    const int row = list_->SelectedRow();
    return row >= 0 ? list_->GetCombo(row) : Combo{};
}

void CComboEditor::PutInSelectedRow(const Combo& combo) {
    const int row = list_->SelectedRow();
    if (row < 0)
        return;
    list_->SetCombo(row, combo);
    // The edits follow, so a later update does not put the old text back.
    ShowInEdits(combo);
}

void CComboEditor::ShowInEdits(const Combo& combo) {
    SetFileText(text_, combo.text);
    SetFileText(description_, combo.description);
}

void CComboEditor::OnSelectionChanged() {
    const int row = list_->SelectedRow();
    if (row >= 0)
        ShowInEdits(list_->GetCombo(row));
}

void CComboEditor::OnUpdate() {
    const int row = list_->SelectedRow();
    if (row < 0)
        return;
    // Only the selected row changes; the selection and the edits stay as they are.
    list_->SetCombo(row, {FileTextOf(text_), FileTextOf(description_)});
    changed_ = true;
}

void CComboEditor::OnDelete() {
    const int row = list_->SelectedRow();
    if (row < 0)
        return;
    // The empty combo clears both cells of the row, and the edits keep their text.
    list_->SetCombo(row, Combo{});
    changed_ = true;
}
