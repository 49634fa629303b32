// The device layer against SDL's own virtual joysticks: no hardware, no display, no video
// subsystem, so it runs on a headless machine as it does on a desk.
#include "controller/DirectInputDevices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class VirtualJoysticks : public ::testing::Test {
protected:
    void SetUp() override {
        // Only virtual controllers matter here; keep SDL away from real device drivers.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        for (SDL_Joystick* j : handles_)
            SDL_JoystickClose(j);
        for (auto it = indices_.rbegin(); it != indices_.rend(); ++it)
            SDL_JoystickDetachVirtual(*it);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // Attaches a controller with two axes, eight buttons and one hat; returns its number in
    // stored codes (its position in SDL's list + 1) and keeps a handle to move its controls.
    int Attach() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 1);
        EXPECT_GE(index, 0) << SDL_GetError();
        indices_.push_back(index);
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        handles_.push_back(j);
        return index + 1;
    }
    SDL_Joystick* Handle(size_t i) { return handles_[i]; }

    // Opens the devices as the dialog does: controllers, keyboard, baselines.
    void Open(CDirectInputDevices& devices) {
        ASSERT_TRUE(devices.CreateJoysticks());
        devices.CreateKeyboard();
        devices.TakeBaselines();
    }

private:
    std::vector<int> indices_;
    std::vector<SDL_Joystick*> handles_;
};

TEST_F(VirtualJoysticks, SecondControllersFourthButton) {
    CDirectInputDevices devices;
    Attach();
    const int second = Attach();
    Open(devices);
    EXPECT_FALSE(devices.CaptureTick().has_value());

    SDL_JoystickSetVirtualButton(Handle(1), 3, SDL_PRESSED);
    auto got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "j" + std::to_string(second) + "b4");
    EXPECT_EQ(got->displayName, "Joy " + std::to_string(second) + " Button 4");
}

TEST_F(VirtualJoysticks, Directions) {
    struct Case {
        const char* name;
        Sint16 x, y;
        Uint8 hat;
        const char* input; // nullptr: nothing
    };
    const Case cases[] = {
        {"stick up-left", -32768, -32768, SDL_HAT_CENTERED, "up"},
        {"stick right", 32767, 0, SDL_HAT_CENTERED, "right"},
        {"inside the dead zone", 6000, -6000, SDL_HAT_CENTERED, nullptr},
        {"hat down-left", 0, 0, SDL_HAT_LEFTDOWN, "down"},
        {"hat left", 0, 0, SDL_HAT_LEFT, "left"},
    };
    CDirectInputDevices devices;
    const int n = Attach();
    Open(devices);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_JoystickSetVirtualAxis(Handle(0), 0, c.x);
        SDL_JoystickSetVirtualAxis(Handle(0), 1, c.y);
        SDL_JoystickSetVirtualHat(Handle(0), 0, c.hat);
        auto got = devices.CaptureTick();
        ASSERT_EQ(got.has_value(), c.input != nullptr);
        if (got) {
            EXPECT_EQ(got->code, "j" + std::to_string(n) + c.input);
        }
    }
}

TEST_F(VirtualJoysticks, ButtonHeldWhenOpenedIsReportedWhenReleased) {
    CDirectInputDevices devices;
    const int n = Attach();
    SDL_JoystickSetVirtualButton(Handle(0), 6, SDL_PRESSED);
    Open(devices);
    EXPECT_FALSE(devices.CaptureTick().has_value()) << "still held as at the baseline";
    SDL_JoystickSetVirtualButton(Handle(0), 6, SDL_RELEASED);
    auto got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "j" + std::to_string(n) + "b7");
}

TEST_F(VirtualJoysticks, KeyboardWinsAndKeepsTheLowestCode) {
    CDirectInputDevices devices;
    Attach();
    Open(devices);
    SDL_JoystickSetVirtualButton(Handle(0), 0, SDL_PRESSED);
    // Left Shift held, A tapped and released between two ticks: both are seen.
    devices.Keyboard().KeyDown(0x2a);
    devices.Keyboard().KeyDown(0x1e);
    devices.Keyboard().KeyUp(0x1e);
    auto got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "k1e");
    EXPECT_EQ(got->displayName, "A");
    // The tap counted once; Shift is still down.
    got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "k2a");
    devices.Keyboard().KeyUp(0x2a);
    got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code.substr(0, 1), "j") << "with the keyboard quiet the controller's button shows";
}

TEST_F(VirtualJoysticks, ReopeningReleasesTheOldListAndKeepsNumbering) {
    CDirectInputDevices devices;
    Attach();
    Open(devices);
    const size_t before = devices.JoystickCount();
    ASSERT_TRUE(devices.CreateJoysticks());
    EXPECT_EQ(devices.JoystickCount(), before);
}

TEST(DirectInputDevices, WithoutControllersTheKeyboardStillCaptures) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    CDirectInputDevices devices;
    if (devices.CreateJoysticks())
        GTEST_SKIP() << "a real game controller is attached to this machine";
    devices.CreateKeyboard();
    devices.TakeBaselines();
    EXPECT_FALSE(devices.CaptureTick().has_value());
    devices.Keyboard().KeyDown(0x1c);
    devices.Keyboard().KeyUp(0x1c);
    auto got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "k1c");
    EXPECT_EQ(got->displayName, "Return");
    devices.Keyboard().KeyDown(0x01);
    got = devices.CaptureTick();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->cancels);
}

} // namespace
