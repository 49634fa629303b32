#pragma once
// The trainer dialogs TYPE1..TYPE8: one class whose check boxes and region list follow the game's
// row of the trainer table. The caller fills the values, runs the dialog and reads them on OK.

#include "trainer/TrainerIni.h"
#include "trainer/TrainerTable.h"
#include "ui/SettingBinder.h"

#include <QDialog>

#include <span>
#include <string>
#include <vector>

class QComboBox;

// One check box of a dialog type: its id and label, in the order of the row's cheat keys.
struct TrainerBoxTemplate {
    int id;
    const char* label;
};
struct TrainerTemplate {
    TrainerDialogType type;
    int templateId;
    bool regionShown;
    std::span<const TrainerBoxTemplate> boxes;
};

// The template of a dialog type; nullptr for None.
const TrainerTemplate* FindTrainerTemplate(TrainerDialogType type);

class CTrainerTypeDlg : public QDialog {
    Q_OBJECT
public:
    CTrainerTypeDlg(const TrainerGame& game, TrainerValues values, QWidget* parent = nullptr);

    // The values as confirmed (valid after OK): the region position and one 0/1 per cheat key.
    const TrainerValues& Values() const { return values_; }
    TrainerDialogType Type() const { return type_; }

    void accept() override;

private:
    TrainerDialogType type_;
    TrainerValues values_;
    QComboBox* region_ = nullptr;
    CSettingBinder binder_{this};
};
