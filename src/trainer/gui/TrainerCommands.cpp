#include "trainer/gui/TrainerCommands.h"

#include "mainwnd/gui/LauncherDlg.h"
#include "trainer/TrainerIni.h"
#include "trainer/gui/TrainerTypeDlg.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QCheckBox>
#include <QPushButton>

CTrainerCommands::CTrainerCommands(CLauncherDlg& dialog) : QObject(&dialog), dlg_(dialog) {}

QCheckBox* CTrainerCommands::UseTrainerBox() const {
    return qobject_cast<QCheckBox*>(GetDlgItem(&dlg_, IDC_USE_TRAINER));
}

void CTrainerCommands::Attach() {
    QCheckBox* box = UseTrainerBox();
    SetTrText(box, "CTrainerCommands", QT_TR_NOOP("트레이너 사용"), TrRole::AccessibleName);
    SetTrText(box, "CTrainerCommands", QT_TR_NOOP("트레이너 사용"), TrRole::ToolTip);
    // Enabled like 1122; the start-up check turns both off without the trainer program.
    box->setEnabled(true);
    box->show();
    connect(box, &QCheckBox::clicked, this, &CTrainerCommands::OnUseTrainer);
    connect(static_cast<QPushButton*>(GetDlgItem(&dlg_, IDC_TRAINER_SETTINGS)), &QPushButton::clicked, this,
            &CTrainerCommands::OnTrainerSettings);
}

bool CTrainerCommands::EditTrainerConfig() {
    CListCtrlEx* list = dlg_.GameList();
    const int row = list->GetSelectedRow();
    const int number = row < 0 ? 0 : TrainerNumberFromListText(list->GetItemText(row, 0));
    const bool confirmed = ::EditTrainerConfig(dlg_.ProgramDir(), number,
                                               [this](const TrainerGame& game, TrainerValues& values) {
                                                   CTrainerTypeDlg dialog(game, values, &dlg_);
                                                   if (RunModal(dialog) != QDialog::Accepted)
                                                       return false;
                                                   values = dialog.Values();
                                                   return true;
                                               });
    if (!confirmed)
        return false;
    QCheckBox* box = UseTrainerBox();
    if (!box->isChecked())
        dlg_.SetSettingsChanged(true);
    box->setChecked(true);
    return true;
}

void CTrainerCommands::OnUseTrainer(bool ticked) {
    if (ticked && !EditTrainerConfig()) {
        UseTrainerBox()->setChecked(false);
        return;
    }
    dlg_.SetSettingsChanged(true);
}

void CTrainerCommands::OnTrainerSettings() {
    EditTrainerConfig();
}
