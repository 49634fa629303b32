#include "controller/gui/FavCombos.h"

#include "app/MessageService.h"
#include "controller/ControllerFileIO.h"
#include "controller/gui/ComboList.h"
#include "ui/CtrlId.h"
#include "ui/Mnemonics.h"
#include "ui/ResourceIds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(CFavCombos::tr(text), parent);
    setCtrlId(b, id);
    b->setAutoDefault(false);
    return b;
}
} // namespace

CFavCombos::CFavCombos(const std::string& programDir, QWidget* parent) : QDialog(parent) {
    setCtrlId(this, IDD_FAV_COMBOS);
    setWindowTitle(tr("즐겨쓰는 콤보"));

    list_ = new CComboList(kFavouriteComboCount, this);
    setCtrlId(list_, IDC_FAV_LIST);
    list_->setAccessibleName(tr("즐겨쓰는 콤보"));
    text_ = new QLineEdit(this);
    setCtrlId(text_, IDC_COMBO_TEXT);
    description_ = new QLineEdit(this);
    setCtrlId(description_, IDC_COMBO_DESCRIPTION);
    auto* textLabel = new QLabel(tr("키"), this);
    textLabel->setBuddy(text_);
    text_->setAccessibleName(textLabel->text());
    auto* descriptionLabel = new QLabel(tr("기술"), this);
    descriptionLabel->setBuddy(description_);
    description_->setAccessibleName(descriptionLabel->text());

    QPushButton* update = Button(this, IDC_COMBO_UPDATE, QT_TR_NOOP("갱신"));
    QPushButton* remove = Button(this, IDC_COMBO_DELETE, QT_TR_NOOP("삭제"));
    QPushButton* help = Button(this, IDC_FAV_HELP, QT_TR_NOOP("도움말"));
    QPushButton* ok = Button(this, IDOK, QT_TR_NOOP("확인"));
    QPushButton* cancel = Button(this, IDCANCEL, QT_TR_NOOP("취소"));
    ok->setDefault(true);

    auto* edits = new QGridLayout;
    edits->addWidget(textLabel, 0, 0);
    edits->addWidget(text_, 0, 1);
    edits->addWidget(descriptionLabel, 1, 0);
    edits->addWidget(description_, 1, 1);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(update);
    rowButtons->addWidget(remove);
    rowButtons->addWidget(help);
    rowButtons->addStretch();
    rowButtons->addWidget(ok);
    rowButtons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(edits);
    layout->addLayout(rowButtons);
    resize(420, 420);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CFavCombos::OnSelectionChanged);
    connect(update, &QPushButton::clicked, this, &CFavCombos::OnUpdate);
    connect(remove, &QPushButton::clicked, this, &CFavCombos::OnDelete);
    connect(help, &QPushButton::clicked, this, [] { ShowComboHelp(); });
    connect(ok, &QPushButton::clicked, this, &CFavCombos::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    AssignMnemonics(this);

    // Written when the dialog object goes, if the library was changed and the user said so.
    OpenFavouriteCombos(ini_, programDir);
    const FavouriteComboTable table = ReadFavouriteCombos(ini_);
    for (int k = 0; k < kFavouriteComboCount; ++k)
        list_->SetCombo(k, table[static_cast<size_t>(k)]);
    list_->SelectRow(0);
    changed_ = false;
}

void CFavCombos::OnSelectionChanged() {
    const int row = list_->SelectedRow();
    if (row >= 0)
        ShowInEdits(list_->GetCombo(row), text_, description_);
}

void CFavCombos::OnUpdate() {
    const int row = list_->SelectedRow();
    if (row < 0)
        return;
    list_->SetCombo(row, CombosEdits(text_, description_));
    changed_ = true;
}

void CFavCombos::OnDelete() {
    const int row = list_->SelectedRow();
    if (row < 0)
        return;
    list_->SetCombo(row, Combo{});
    changed_ = true;
}

void CFavCombos::OnOk() {
    const int row = list_->SelectedRow();
    chosen_ = row >= 0 ? list_->GetCombo(row) : Combo{};
    ShowInEdits(chosen_, text_, description_);
    accept();
}

void CFavCombos::done(int result) {
    if (changed_) {
        changed_ = false; // asked once, however the dialog ends
        if (ShowMessage("Do you want to Save Changes", "Save Changes", MsgButtons::YesNo,
                        MsgIcon::Question) == MsgAnswer::Yes) {
            FavouriteComboTable table;
            for (int k = 0; k < kFavouriteComboCount; ++k)
                table[static_cast<size_t>(k)] = list_->GetCombo(k);
            StoreFavouriteCombos(ini_, table);
            WriteNow(ini_);
        }
    }
    QDialog::done(result);
}
