#pragma once
// The main window's trainer controls: the use-trainer box IDC_USE_TRAINER, the trainer button
// IDC_TRAINER_SETTINGS and the context command ID_CTX_TRAINER (which reaches IDC_TRAINER_SETTINGS's handler
// even while the button is disabled).

#include <QObject>

class ILauncherContext;
class QCheckBox;

class CTrainerCommands : public QObject {
    Q_OBJECT
public:
    explicit CTrainerCommands(ILauncherContext& window);

    // Shows box IDC_USE_TRAINER beside IDC_TRAINER_SETTINGS (the window offers no other way to choose the
    // trainer) and connects both.
    void Attach();

    // The selected game's trainer dialog. True when it was confirmed and stored; box IDC_USE_TRAINER is then
    // ticked (and the settings marked changed when it was not ticked before).
    bool EditTrainerConfig();

    void OnUseTrainer(bool ticked); // IDC_USE_TRAINER clicked
    void OnTrainerSettings();       // IDC_TRAINER_SETTINGS, ID_CTX_TRAINER

private:
    QCheckBox* UseTrainerBox() const;

    ILauncherContext& window_;
};
