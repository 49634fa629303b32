#pragma once
// The capture rule: one poll of the keyboard and of every game controller turned into a stored
// input code. Pure functions over snapshots; the dialog converts the platform's device state
// into these structs (axes already scaled to +-kAxisRange).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr int kAxisRange = 10000;    // axes read -10000..10000
inline constexpr int kAxisDeadZone = 2000;  // values within +-2000 read as 0
inline constexpr int kJoystickButtons = 32; // buttons compared with the baseline

// Hat bits (the same values SDL uses); every hat of a controller ORed together.
enum : std::uint8_t { kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8 };

struct JoystickSnapshot {
    int x = 0; // -10000 (left) .. 10000 (right)
    int y = 0; // -10000 (up) .. 10000 (down)
    std::array<bool, kJoystickButtons> buttons{};
    std::uint8_t hats = 0;
};

// A raw 16-bit axis value (-32768..32767) scaled to -10000..10000.
int ScaleAxis(int raw16);
// 0 inside the dead zone, the value otherwise.
int ApplyDeadZone(int value);

struct JoystickPoll {
    int pressedButton = -1; // 0..31, or -1
    bool up = false, down = false, right = false, left = false;
    bool Reported() const { return pressedButton >= 0 || up || down || right || left; }
};

// One controller poll. Without a baseline, or when the state could not be read (nullopt),
// nothing is reported. The first button whose state differs from the baseline (pressed or
// released) wins; otherwise the vertical direction (stick, then hats) beats the horizontal.
JoystickPoll PollJoystick(const std::optional<JoystickSnapshot>& baseline,
                          const std::optional<JoystickSnapshot>& current);

// The keyboard's state text: "0x%02x " for every pressed scan code in ascending order ("" when
// none). `pressed[i]` is the state of scan code i.
std::string KeyboardStateText(const std::array<bool, 256>& pressed);
inline constexpr std::string_view kKeyboardUnacquired = "Unacquired";

struct CapturedInput {
    std::string code;        // "k1e", "j2b4", "j1up"
    bool cancels = false;    // Escape: the slot keeps its previous text
    std::string displayName; // ConvertKeyName(code, CodeToName) unless cancels
};

// One capture tick: controllers in list order (numbered from 1; a later one that reports
// replaces an earlier one), then the keyboard state text, which wins over every controller and
// keeps the lowest scan code. nullopt when nothing was captured on this tick.
std::optional<CapturedInput> CaptureTick(std::string_view keyboardStateText,
                                         std::span<const JoystickPoll> joysticks);
