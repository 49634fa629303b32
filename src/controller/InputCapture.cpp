/*
 * Implements the capture rule: axis scaling and dead zone, the comparison of one controller with
 * its baseline, the keyboard state text, and the choice of one input code per tick. PollJoystick
 * reduces a controller to at most one input. CaptureTick then combines every controller's poll
 * with the keyboard text and names the result through ConvertKeyName.
 */
#include "controller/InputCapture.h"

#include "controller/KeyNames.h"

#include <cstdio>
#include <cstdlib>

int ScaleAxis(int raw16) {
    // -32768 and -32767 both map to the end of the range, so the stick reads symmetrically.
    long scaled = static_cast<long>(raw16) * kAxisRange / 32767;
    if (scaled < -kAxisRange)
        scaled = -kAxisRange;
    if (scaled > kAxisRange)
        scaled = kAxisRange;
    return static_cast<int>(scaled);
}

int ApplyDeadZone(int value) {
    // Example: 2000 and -2000 read as 0, while 2001 stays 2001.
    return std::abs(value) <= kAxisDeadZone ? 0 : value;
}

namespace {

// -1, 0 or 1 along one axis: the stick first, the hats when the stick is centred.
int Direction(int axis, std::uint8_t hats, std::uint8_t negativeBit, std::uint8_t positiveBit) {
    int v = ApplyDeadZone(axis);
    if (v != 0)
        return v < 0 ? -1 : 1;
    bool negative = (hats & negativeBit) != 0;
    bool positive = (hats & positiveBit) != 0;
    // Both bits set, or neither, cancel out to no direction.
    if (negative == positive)
        return 0;
    return negative ? -1 : 1;
}

} // namespace

JoystickPoll PollJoystick(const std::optional<JoystickSnapshot>& baseline,
                          const std::optional<JoystickSnapshot>& current) {
    JoystickPoll poll;
    if (!baseline || !current)
        return poll;
    for (int i = 0; i < kJoystickButtons; ++i) {
        // Only a difference is checked, so a released button counts as well as a pressed one. The
        // lowest index wins.
        if (current->buttons[static_cast<size_t>(i)] != baseline->buttons[static_cast<size_t>(i)]) {
            poll.pressedButton = i;
            return poll;
        }
    }
    int vertical = Direction(current->y, current->hats, kHatUp, kHatDown);
    if (vertical != 0) {
        (vertical < 0 ? poll.up : poll.down) = true;
        return poll;
    }
    int horizontal = Direction(current->x, current->hats, kHatLeft, kHatRight);
    if (horizontal != 0)
        (horizontal < 0 ? poll.left : poll.right) = true;
    return poll;
}

std::string KeyboardStateText(const std::array<bool, 256>& pressed) {
    std::string text;
    for (int code = 0; code < 256; ++code) {
        if (!pressed[static_cast<size_t>(code)])
            continue;
        char group[8];
        std::snprintf(group, sizeof group, "0x%02x ", code);
        text += group;
    }
    return text;
}

std::optional<CapturedInput> CaptureTick(std::string_view keyboardStateText,
                                         std::span<const JoystickPoll> joysticks) {
    std::string device;
    std::string input;
    for (size_t i = 0; i < joysticks.size(); ++i) {
        const JoystickPoll& p = joysticks[i];
        if (!p.Reported())
            continue;
        // Controllers are numbered from 1, so index 0 gives "j1", and button index 3 gives "b4".
        device = "j" + std::to_string(i + 1);
        if (p.pressedButton >= 0)
            input = "b" + std::to_string(p.pressedButton + 1);
        else if (p.up)
            input = "up";
        else if (p.down)
            input = "down";
        else if (p.right)
            input = "right";
        else
            input = "left";
    }
    if (!keyboardStateText.empty()) {
        device = "k";
        // Example: "0x1e 0x2a " becomes "1e 0x2a " after the first x. Trimming gives "1e 0x2a",
        // the device makes it "k1e 0x2a", and the cut at the space leaves "k1e".
        size_t x = keyboardStateText.find('x');
        input =
            std::string(x == std::string_view::npos ? keyboardStateText : keyboardStateText.substr(x + 1));
    }
    if (device.empty() || input.empty())
        return std::nullopt;

    size_t first = input.find_first_not_of(' ');
    size_t last = input.find_last_not_of(' ');
    input = first == std::string::npos ? std::string() : input.substr(first, last - first + 1);
    std::string code = device + input;
    // With several keys down the lowest scan code comes first.
    code = code.substr(0, code.find(' '));

    CapturedInput result;
    result.code = code;
    // A cancel gets no display name, so the slot can keep its previous text.
    result.cancels = code == kCancelCode;
    if (!result.cancels)
        result.displayName = ConvertKeyName(code, KeyNameDirection::CodeToName);
    return result;
}
