/*
 * Connects the main window's use-trainer box and trainer button to the trainer dialog. Both routes
 * run EditTrainerConfig, which reads the selected game's number from the list, lets
 * ::EditTrainerConfig hand that game's stored values to a CTrainerTypeDlg, and ticks the box once
 * the dialog is confirmed. Unticking the box never opens the dialog, and a cancelled tick puts the
 * box back as it was.
 */
#include "trainer/gui/TrainerCommands.h"

#include "catalogue/GameRows.h"
#include "trainer/TrainerIni.h"
#include "trainer/gui/TrainerTypeDlg.h"
#include "ui/CtrlId.h"
#include "ui/LauncherContext.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QCheckBox>
#include <QPushButton>

CTrainerCommands::CTrainerCommands(ILauncherContext& window)
    : QObject(window.DialogParent()), window_(window) {}

QCheckBox* CTrainerCommands::UseTrainerBox() const {
    return qobject_cast<QCheckBox*>(GetDlgItem(window_.DialogParent(), IDC_USE_TRAINER));
}

void CTrainerCommands::Attach() {
    QCheckBox* box = UseTrainerBox();
    SetTrText(box, "CTrainerCommands", QT_TR_NOOP("트레이너 사용"), TrRole::AccessibleName);
    SetTrText(box, "CTrainerCommands", QT_TR_NOOP("트레이너 사용"), TrRole::ToolTip);
    // Enabled like IDC_TRAINER_SETTINGS; the start-up check turns both off without the trainer program.
    box->setEnabled(true);
    box->show();
    connect(box, &QCheckBox::clicked, this, &CTrainerCommands::OnUseTrainer);
    connect(static_cast<QPushButton*>(GetDlgItem(window_.DialogParent(), IDC_TRAINER_SETTINGS)),
            &QPushButton::clicked, this, &CTrainerCommands::OnTrainerSettings);
}

bool CTrainerCommands::EditTrainerConfig() {
    const GameRow* row = window_.SelectedGame();
    // With no selected row the number is 0, which lies outside the table's 1..26.
    const int number = row ? TrainerNumberFromListText(GameNumberText(row->gameNumber)) : 0;
    const bool confirmed = ::EditTrainerConfig(
        window_.ProgramDir(), number, [this](const TrainerGame& game, TrainerValues& values) {
            CTrainerTypeDlg dialog(game, values, window_.DialogParent());
            if (RunModal(dialog) != QDialog::Accepted)
                return false;
            values = dialog.Values();
            return true;
        });
    if (!confirmed)
        return false;
    // The box's state is read before it is ticked, so the settings are marked changed only when
    // this call turns it on. Coming from OnUseTrainer, the click has already ticked it.
    QCheckBox* box = UseTrainerBox();
    if (!box->isChecked())
        window_.ShownConfig().MarkChanged();
    box->setChecked(true);
    return true;
}

void CTrainerCommands::OnUseTrainer(bool ticked) {
    // A tick stands only when the dialog is confirmed; on cancel the box is cleared again and
    // nothing is marked changed. An untick just marks the change.
    if (ticked && !EditTrainerConfig()) {
        UseTrainerBox()->setChecked(false);
        return;
    }
    window_.ShownConfig().MarkChanged();
}

void CTrainerCommands::OnTrainerSettings() {
    EditTrainerConfig();
}
