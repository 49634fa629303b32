/*
 * Tests the capture rules on hand-built inputs: PollJoystick turns a baseline and a current
 * JoystickSnapshot into at most one pressed button or direction, the axis helpers scale and
 * dead-zone raw values, and CaptureTick combines the keyboard state text with each controller's
 * poll into one stored code and display name. Controllers are numbered by their position in the
 * poll list plus one, and buttons by index plus one.
 */
#include "controller/InputCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Snapshot with the given axis values and hat bits and no buttons down.
JoystickSnapshot Stick(int x, int y, std::uint8_t hats = 0) {
    JoystickSnapshot s;
    s.x = x;
    s.y = y;
    s.hats = hats;
    return s;
}

// Marks the listed button indices as held; index 31 is used below, so the buttons array holds at
// least 32.
JoystickSnapshot Buttons(std::initializer_list<int> down, int x = 0, int y = 0) {
    JoystickSnapshot s = Stick(x, y);
    for (int b : down)
        s.buttons[static_cast<size_t>(b)] = true;
    return s;
}

struct PollCase {
    const char* name;
    std::optional<JoystickSnapshot> baseline;
    std::optional<JoystickSnapshot> current;
    int button;
    bool up, down, right, left;
};

class JoystickPolling : public ::testing::TestWithParam<PollCase> {};

// At most one input comes back, and Reported is true exactly when a button or any direction is
// set.
TEST_P(JoystickPolling, ReportsOneInputPerPoll) {
    const PollCase& c = GetParam();
    JoystickPoll p = PollJoystick(c.baseline, c.current);
    EXPECT_EQ(p.pressedButton, c.button);
    EXPECT_EQ(p.up, c.up);
    EXPECT_EQ(p.down, c.down);
    EXPECT_EQ(p.right, c.right);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.Reported(), c.button >= 0 || c.up || c.down || c.right || c.left);
}

// No baseline or a failed read reports nothing. A button counts when it differs from the baseline,
// so one held from the start is reported only once released, and with 3 and 7 newly down the lower
// wins; a button also beats any direction. Axes need a magnitude above 2000: 2001 is right, ±2000
// is nothing, and a vertical 1999 lets a horizontal -3000 through. Vertical beats horizontal
// across stick and hat, and the stick's vertical beats the hat's.
INSTANTIATE_TEST_SUITE_P(
    Rules, JoystickPolling,
    ::testing::Values(
        PollCase{"NoBaseline", std::nullopt, Buttons({0}, -9000, 0), -1, false, false, false, false},
        PollCase{"ReadFailed", Buttons({}), std::nullopt, -1, false, false, false, false},
        PollCase{"Centred", Buttons({}), Buttons({}), -1, false, false, false, false},
        PollCase{"FourthButton", Buttons({}), Buttons({3, 7}), 3, false, false, false, false},
        PollCase{"LastButton", Buttons({}), Buttons({31}), 31, false, false, false, false},
        PollCase{"HeldAtBaselineThenReleased", Buttons({5}), Buttons({}), 5, false, false, false, false},
        PollCase{"HeldAtBaselineStillHeld", Buttons({5}), Buttons({5}), -1, false, false, false, false},
        PollCase{"ButtonBeatsDirection", Buttons({}), Buttons({2}, -9000, -9000), 2, false, false, false,
                 false},
        PollCase{"DiagonalUpLeftIsUp", Buttons({}), Stick(-8000, -8000), -1, true, false, false, false},
        PollCase{"DiagonalDownRightIsDown", Buttons({}), Stick(8000, 8000), -1, false, true, false, false},
        PollCase{"Left", Buttons({}), Stick(-10000, 0), -1, false, false, false, true},
        PollCase{"Right", Buttons({}), Stick(2001, 0), -1, false, false, true, false},
        PollCase{"DeadZoneEdge", Buttons({}), Stick(2000, -2000), -1, false, false, false, false},
        PollCase{"VerticalInDeadZoneLetsHorizontalThrough", Buttons({}), Stick(-3000, 1999), -1, false, false,
                 false, true},
        PollCase{"HatUpLeft", Buttons({}), Stick(0, 0, kHatUp | kHatLeft), -1, true, false, false, false},
        PollCase{"HatRight", Buttons({}), Stick(0, 0, kHatRight), -1, false, false, true, false},
        PollCase{"HatDownBeatsStickLeft", Buttons({}), Stick(-9000, 0, kHatDown), -1, false, true, false,
                 false},
        PollCase{"StickUpBeatsHatDown", Buttons({}), Stick(0, -9000, kHatDown), -1, true, false, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// ScaleAxis maps the signed 16-bit range onto ±10000, with -32768 and -32767 both at -10000 so
// both ends reach the same magnitude. ApplyDeadZone zeroes 6553, which scales to the 20 % edge,
// while -7000 scales to -2136 and comes back unchanged.
TEST(InputCapture, AxisScalingCoversTheRangeSymmetrically) {
    EXPECT_EQ(ScaleAxis(-32768), -10000);
    EXPECT_EQ(ScaleAxis(-32767), -10000);
    EXPECT_EQ(ScaleAxis(32767), 10000);
    EXPECT_EQ(ScaleAxis(0), 0);
    EXPECT_EQ(ApplyDeadZone(ScaleAxis(6553)), 0);      // 20 % of the travel
    EXPECT_EQ(ApplyDeadZone(ScaleAxis(-7000)), -2136); // just outside
}

// Each pressed scan code is written as 0x plus two lowercase hex digits and a trailing space,
// lowest first; no keys give the empty string.
TEST(InputCapture, KeyboardStateListsPressedScanCodesInAscendingOrder) {
    std::array<bool, 256> keys{};
    EXPECT_EQ(KeyboardStateText(keys), "");
    keys[0x2a] = keys[0x1c] = keys[0xff] = true;
    EXPECT_EQ(KeyboardStateText(keys), "0x1c 0x2a 0xff ");
}

// Builds the keyboard text CaptureTick takes from a list of held scan codes.
std::string KeyboardWith(std::initializer_list<int> codes) {
    std::array<bool, 256> keys{};
    for (int c : codes)
        keys[static_cast<size_t>(c)] = true;
    return KeyboardStateText(keys);
}

// Polls with one reported input, for feeding CaptureTick without building snapshots.
JoystickPoll ButtonPoll(int b) {
    JoystickPoll p;
    p.pressedButton = b;
    return p;
}
JoystickPoll UpPoll() {
    JoystickPoll p;
    p.up = true;
    return p;
}
JoystickPoll LeftPoll() {
    JoystickPoll p;
    p.left = true;
    return p;
}

struct TickCase {
    const char* name;
    std::string keyboard;
    std::vector<JoystickPoll> joysticks;
    std::optional<std::string> code; // nullopt: nothing captured
    bool cancels;
    const char* displayName;
};

class CaptureTicks : public ::testing::TestWithParam<TickCase> {};

// A case with no expected code must capture nothing; otherwise code, cancel flag and display name
// must all match.
TEST_P(CaptureTicks, GiveTheStoredCode) {
    const TickCase& c = GetParam();
    auto got = CaptureTick(c.keyboard, c.joysticks);
    ASSERT_EQ(got.has_value(), c.code.has_value());
    if (!got)
        return;
    EXPECT_EQ(got->code, *c.code);
    EXPECT_EQ(got->cancels, c.cancels);
    EXPECT_EQ(got->displayName, c.displayName);
}

// The keyboard beats every controller and its lowest held code is used, so Left Shift plus A gives
// k1e; Escape (0x01) cancels with an empty name whatever else is held. Among controllers a later
// one replaces an earlier, so controller 3's up beats controller 1's button. A scan code with no
// name keeps its k code but shows the not-assigned text, and other keyboard text such as
// Unacquired is appended to k as it stands and still beats controllers.
INSTANTIATE_TEST_SUITE_P(
    Rules, CaptureTicks,
    ::testing::Values(
        TickCase{"Nothing", "", {JoystickPoll{}, JoystickPoll{}}, std::nullopt, false, ""},
        TickCase{"NoControllers", "", {}, std::nullopt, false, ""},
        TickCase{"Return", KeyboardWith({0x1c}), {}, "k1c", false, "Return"},
        TickCase{"LeftShiftAndAKeepTheLowerCode", KeyboardWith({0x2a, 0x1e}), {}, "k1e", false, "A"},
        TickCase{"EscapeCancels", KeyboardWith({0x01}), {ButtonPoll(0)}, "k01", true, ""},
        TickCase{"EscapeWithOtherKeysCancels", KeyboardWith({0x01, 0x1e}), {}, "k01", true, ""},
        TickCase{"SecondControllerFourthButton",
                 "",
                 {JoystickPoll{}, ButtonPoll(3)},
                 "j2b4",
                 false,
                 "Joy 2 Button 4"},
        TickCase{"LaterControllerReplacesEarlier",
                 "",
                 {ButtonPoll(0), JoystickPoll{}, UpPoll()},
                 "j3up",
                 false,
                 "Joy 3 Up"},
        TickCase{"FirstControllerDirection", "", {LeftPoll(), JoystickPoll{}}, "j1left", false, "Joy 1 Left"},
        TickCase{"KeyboardBeatsControllers",
                 KeyboardWith({0x39}),
                 {ButtonPoll(1), UpPoll()},
                 "k39",
                 false,
                 "Space"},
        TickCase{"UnnamedScanCode", KeyboardWith({0x54}), {}, "k54", false, "<할당 안됨>"},
        TickCase{"UnacquiredKeyboardEndsWithNotAssigned",
                 "Unacquired",
                 {UpPoll()},
                 "kUnacquired",
                 false,
                 "<할당 안됨>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A button held at the baseline on controller 2 gives nothing while still held and j2b7 once
// released, index 6 becoming button 7.
TEST(InputCapture, ButtonHeldWhenTheDialogOpenedIsCapturedOnRelease) {
    JoystickSnapshot baseline = Buttons({6});
    std::vector<JoystickPoll> polls{JoystickPoll{}, PollJoystick(baseline, baseline)};
    EXPECT_FALSE(CaptureTick("", polls).has_value());
    polls[1] = PollJoystick(baseline, Buttons({}));
    auto got = CaptureTick("", polls);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "j2b7");
}

} // namespace
