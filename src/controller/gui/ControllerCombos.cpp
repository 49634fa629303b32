#include "controller/gui/ControllerCombos.h"

#include "app/FileIO.h"
#include "controller/ControllerSettings.h"
#include "controller/gui/ComboList.h"
#include "controller/gui/FavCombos.h"
#include "ui/Mnemonics.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(CControllerCombos::tr(text), parent);
    setCtrlId(b, id);
    b->setAutoDefault(false);
    return b;
}
} // namespace

CControllerCombos::CControllerCombos(std::string programDir, const QString& description, std::string setName,
                                     const ComboTable& combos, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), setName_(std::move(setName)), combos_(combos) {
    setCtrlId(this, IDD_CONTROLLER_COMBOS);
    setWindowTitle(description);

    list_ = new CComboList(kComboCount, this);
    setCtrlId(list_, IDC_COMBO_LIST);
    list_->setAccessibleName(QStringLiteral("Combos"));
    text_ = new QLineEdit(this);
    setCtrlId(text_, IDC_COMBO_TEXT);
    description_ = new QLineEdit(this);
    setCtrlId(description_, IDC_COMBO_DESCRIPTION);
    auto* textLabel = new QLabel(tr("할당 키"), this);
    textLabel->setBuddy(text_);
    text_->setAccessibleName(textLabel->text());
    auto* descriptionLabel = new QLabel(tr("기술"), this);
    descriptionLabel->setBuddy(description_);
    description_->setAccessibleName(descriptionLabel->text());

    QPushButton* update = Button(this, IDC_COMBO_UPDATE, QT_TR_NOOP("갱신"));
    QPushButton* remove = Button(this, IDC_COMBO_DELETE, QT_TR_NOOP("삭제"));
    QPushButton* favourite = Button(this, IDC_COMBO_ADD_FAVOURITE, QT_TR_NOOP("즐겨찾기에서 추가"));
    QPushButton* help = Button(this, IDC_COMBO_HELP, QT_TR_NOOP("도움말"));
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
    rowButtons->addWidget(favourite);
    rowButtons->addWidget(help);
    auto* endButtons = new QHBoxLayout;
    endButtons->addStretch();
    endButtons->addWidget(ok);
    endButtons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(edits);
    layout->addLayout(rowButtons);
    layout->addLayout(endButtons);
    resize(420, 400);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CControllerCombos::OnSelectionChanged);
    connect(update, &QPushButton::clicked, this, &CControllerCombos::OnUpdate);
    connect(remove, &QPushButton::clicked, this, &CControllerCombos::OnDelete);
    connect(favourite, &QPushButton::clicked, this, &CControllerCombos::OnAddFavourite);
    connect(help, &QPushButton::clicked, this, [] { ShowComboHelp(); });
    connect(ok, &QPushButton::clicked, this, &CControllerCombos::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (int k = 0; k < kComboCount; ++k)
        list_->SetCombo(k, combos_[static_cast<size_t>(k)]);
    list_->SelectRow(0);
    AssignMnemonics(this);
}

void CControllerCombos::OnSelectionChanged() {
    const int row = list_->SelectedRow();
    if (row >= 0)
        ShowInEdits(list_->GetCombo(row), text_, description_);
}

void CControllerCombos::OnUpdate() {
    const int row = list_->SelectedRow();
    if (row >= 0)
        list_->SetCombo(row, CombosEdits(text_, description_));
}

void CControllerCombos::OnDelete() {
    const int row = list_->SelectedRow();
    if (row >= 0)
        list_->SetCombo(row, Combo{});
}

void CControllerCombos::OnAddFavourite() {
    CFavCombos favourites(programDir_, this);
    if (RunModal(favourites) != QDialog::Accepted)
        return;
    const int row = list_->SelectedRow();
    if (row < 0)
        return;
    list_->SetCombo(row, favourites.Chosen());
    // The edits follow, so a later update does not put the old text back.
    ShowInEdits(favourites.Chosen(), text_, description_);
}

void CControllerCombos::OnOk() {
    for (int k = 0; k < kComboCount; ++k)
        combos_[static_cast<size_t>(k)] = list_->GetCombo(k);
    // A file holding nothing but combos would hide the board's defaults, so a game still on
    // them gets a whole file seeded from them.
    WriteGameCombosSeeded(programDir_, ControllerGame{setName_, std::string(), board_}, combos_);
    accept();
}
