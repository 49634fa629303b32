#pragma once
// The input devices of the controller dialog: the keyboard and every attached game controller,
// opened when the dialog opens and polled from its capture timer. Game controllers come from
// the platform's joystick layer (SDL2); the keyboard's state comes from the dialog's key
// events, already turned into DirectInput scan codes. Device failures are never reported: with
// no controller, or no joystick layer at all, the keyboard alone is captured.

#include "controller/InputCapture.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlatformJoystick;
class PlatformJoysticks;

class CKeyboardDevice {
public:
    // The dialog's key events, as DirectInput scan codes (1..255; 0 is ignored).
    void KeyDown(int scanCode);
    void KeyUp(int scanCode);
    // Forgets every key (the dialog lost the keyboard).
    void Clear();

    // Refreshes the state text from the keys down now and the keys pressed since the last
    // poll, so a key tapped between two polls is still seen once.
    void Poll();
    const std::string& StateText() const { return stateText_; }
    // Some key is held down now.
    bool AnyDown() const;

private:
    std::array<bool, 256> down_{};
    std::array<bool, 256> pressedSincePoll_{};
    std::string stateText_;
};

class CJoystickDevice {
public:
    explicit CJoystickDevice(std::unique_ptr<PlatformJoystick> joystick);
    ~CJoystickDevice();
    CJoystickDevice(const CJoystickDevice&) = delete;
    CJoystickDevice& operator=(const CJoystickDevice&) = delete;

    // Reads the state and keeps it as the baseline; false when it cannot be read.
    bool TakeBaseline();
    bool HasBaseline() const { return baseline_.has_value(); }
    // True when the controller shows an input against its baseline (a button whose state
    // differs, or a direction); LastPoll() tells which.
    bool Poll();
    const JoystickPoll& LastPoll() const { return last_; }

    // The current state with the axes scaled to +-kAxisRange; nullopt when it cannot be read.
    std::optional<JoystickSnapshot> Read() const;

private:
    std::unique_ptr<PlatformJoystick> joystick_;
    std::optional<JoystickSnapshot> baseline_;
    JoystickPoll last_;
};

class CDirectInputDevices {
public:
    // Starts the platform's joystick layer; a failure is not reported.
    CDirectInputDevices();
    ~CDirectInputDevices();
    CDirectInputDevices(const CDirectInputDevices&) = delete;
    CDirectInputDevices& operator=(const CDirectInputDevices&) = delete;

    // Releases the controllers already open and opens every attached one, in the platform's
    // order (a controller's number is its position + 1). False when there is none or the
    // joystick layer is missing; the keyboard is unaffected.
    bool CreateJoysticks();
    // Starts the keyboard with no key down.
    void CreateKeyboard();
    // Takes every controller's baseline (read as the dialog opens).
    void TakeBaselines();

    CKeyboardDevice& Keyboard() { return keyboard_; }
    size_t JoystickCount() const { return joysticks_.size(); }
    CJoystickDevice& Joystick(size_t index) { return *joysticks_[index]; }

    // One capture tick: reads the controllers, polls each in list order, then the keyboard.
    std::optional<CapturedInput> CaptureTick();

private:
    std::unique_ptr<PlatformJoysticks> platform_;
    std::vector<std::unique_ptr<CJoystickDevice>> joysticks_;
    CKeyboardDevice keyboard_;
};
