#pragma once
// Game controllers through SDL2's joystick API, the stand-in for DirectInput's polled game
// controllers. Only SDL's joystick subsystem is started (no video, no window), so it works
// headless; when SDL cannot start, there are simply no controllers.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct _SDL_Joystick;

inline constexpr int kPlatformJoystickButtons = 32;

// One read of a controller, as the device reports it.
struct RawJoystickState {
    int axisX = 0; // -32768 (left) .. 32767 (right)
    int axisY = 0; // -32768 (up) .. 32767 (down)
    std::array<bool, kPlatformJoystickButtons> buttons{};
    std::uint8_t hats = 0; // SDL hat bits (1 up, 2 right, 4 down, 8 left) of every hat ORed
};

class PlatformJoystick {
public:
    explicit PlatformJoystick(_SDL_Joystick* joystick) : joystick_(joystick) {}
    ~PlatformJoystick();
    PlatformJoystick(const PlatformJoystick&) = delete;
    PlatformJoystick& operator=(const PlatformJoystick&) = delete;

    bool IsOpen() const { return joystick_ != nullptr; }
    // The state as of the last PlatformJoysticks::Update; nullopt when the controller could
    // not be opened or is gone.
    std::optional<RawJoystickState> Read() const;

private:
    _SDL_Joystick* joystick_;
};

class PlatformJoysticks {
public:
    // Starts SDL's joystick subsystem (reference-counted by SDL). A failure is not reported.
    PlatformJoysticks();
    ~PlatformJoysticks();
    PlatformJoysticks(const PlatformJoysticks&) = delete;
    PlatformJoysticks& operator=(const PlatformJoysticks&) = delete;

    bool Available() const { return started_; }
    // Opens every attached controller in SDL's order. A controller that cannot be opened keeps
    // its place in the list (IsOpen() false), so the numbers of the others do not shift.
    std::vector<std::unique_ptr<PlatformJoystick>> OpenAll();
    // Reads every open controller's current state from the devices.
    void Update();

private:
    bool started_ = false;
};
