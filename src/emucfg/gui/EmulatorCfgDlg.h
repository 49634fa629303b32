#pragma once
// The emulator settings dialog: edits one option file (the default configuration or one game's)
// and writes it when confirmed. Each control is bound to one field of EmulatorOptions.

#include "emucfg/EmulatorOptions.h"
#include "ui/SettingBinder.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;

class CEmulatorCfgDlg : public QDialog {
    Q_OBJECT
public:
    // `programDir` ends in a separator. The file is read when the dialog is first shown.
    explicit CEmulatorCfgDlg(std::string programDir, QWidget* parent = nullptr);

    // Empty: the default configuration; else a game's set name.
    void SetConfigName(std::string name) { configName_ = std::move(name); }
    const std::string& ConfigName() const { return configName_; }

    // Whether the ROM folder was edited since the file was read (the catalogue needs a reload).
    bool RomFolderChanged() const { return romFolderChanged_; }

    // The caption for a configuration name: "KiVo 설정 defaultkivo.cfg", "KiVo 설정 sfexkivo.cfg".
    static QString CaptionFor(const std::string& configName);

    // Where a folder chosen in the browser goes into the ROM folder edit: "./" + its path below
    // the program directory when it lies inside it, else the absolute path.
    static QString FolderForEdit(const QString& chosen, const std::string& programDir);
    // The folder the browser opens at for an edit text (relative texts from the program directory).
    static QString BrowseStartFolder(const QString& editText, const std::string& programDir);

    // The options as the controls hold them.
    EmulatorOptions CurrentOptions();

    void setVisible(bool visible) override;
    void accept() override;

private:
    struct TextField {
        QLineEdit* edit;
        const char* label;
    };

    void CreateControls();
    void InitDialog();
    void ShowOptions(const EmulatorOptions& options);
    void OnDefault();
    void OnBrowse();
    // Tells the user about a value an option file cannot hold; true when all can be written.
    bool CheckValues();

    std::string programDir_;
    std::string configName_;
    bool romFolderChanged_ = false;
    bool initialised_ = false;
    EmulatorOptions shown_; // what the controls are bound to
    CSettingBinder binder_{this};
    std::vector<TextField> textFields_;
    QLineEdit* romsEdit_ = nullptr;
};
