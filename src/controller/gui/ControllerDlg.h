#pragma once
// The controller dialog (resource IDD_CONTROLLER): one game's controller configuration. Inputs are
// assigned by clicking a slot and pressing a key, a controller button or a stick direction;
// complete sets of assignments are saved as named layouts in ControllerLayouts.ini.

#include "app/IniFile.h"
#include "controller/ControllerSettings.h"
#include "ui/SettingBinder.h"

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class CDirectInputDevices;
class CKeyLabel;
class QCheckBox;
class QComboBox;
class CLayoutListModel;
class QLineEdit;

class CControllerDlg : public QDialog {
    Q_OBJECT
public:
    CControllerDlg(std::string programDir, ControllerGame game, ControllerSettings settings,
                   bool useControllerPlugin, QWidget* parent = nullptr);
    ~CControllerDlg() override;

    // What the caller reads back after OK.
    const ControllerSettings& Settings() const { return settings_; }
    bool UseControllerPlugin() const { return useControllerPlugin_; }

    int CurrentPlayer() const { return player_; }
    bool IsCapturing() const { return capturing_; }
    // Timer 1: polls the devices every 50 ms while a slot is being captured.
    QTimer& CaptureTimer() { return captureTimer_; }
    CDirectInputDevices& Devices() { return *devices_; }
    // The hint shown over combo key label k (1..16): "text (description)".
    QString ComboHint(int k) const;

    // Any end of the dialog: a running capture gives its slot back first; OK then reads the
    // controls.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void InitDialog();
    void FillControls();
    void ReadControls();
    void ApplyEnableRule();
    void ApplyComboKeyRule();
    void UpdateComboHints();

    void StartCapture(CKeyLabel* label);
    void OnCaptureTick();
    void EndCapture(const QString& text);
    bool FilterKeyEvent(QEvent* event);

    void OnPlayerChanged(int index);
    void OnUsePlugin(bool on);
    void OnNoErrorLog(bool on);
    void OnEditCombos();
    void OnLoadLayout();
    void OnSaveLayout();
    void OnDeleteLayout();
    // The bytes of the layout name chosen in the list, or null.
    const std::string* SelectedLayout() const;

    CKeyLabel* Label(int id) const;
    QCheckBox* Check(int id) const;
    std::string& SlotOf(int labelId);

    std::string programDir_;
    ControllerGame game_;
    ButtonLayout buttons_;
    ControllerSettings settings_;
    bool useControllerPlugin_;
    int player_ = 0;
    // The dialog's own values, kept as soon as a control changes.
    CSettingBinder binder_{this, [this] { binder_.FromControls(); }};
    // Each player's check boxes: the same boxes, bound to that player's values; only the shown
    // player's binder moves them.
    std::vector<CSettingBinder> playerBinders_;

    std::unique_ptr<CDirectInputDevices> devices_;
    CIniFile layouts_;
    QTimer captureTimer_;
    bool capturing_ = false;
    bool swallowingKeys_ = false; // keys still held from a capture stay out of the dialog
    CKeyLabel* captureLabel_ = nullptr;
    QString captureText_;

    QCheckBox* usePlugin_ = nullptr;
    QComboBox* playerList_ = nullptr;
    QLineEdit* errorLog_ = nullptr;
    QComboBox* layoutList_ = nullptr;
    CLayoutListModel* layoutModel_ = nullptr;
};

// The text a key label shows while it waits for an input.
inline constexpr const char* kPressKeyOrButton = "Press Key or Button";
