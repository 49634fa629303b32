/*
 * Wraps SDL's joystick subsystem. PlatformJoysticks starts it with event delivery off and opens
 * each controller as a PlatformJoystick. Update refreshes SDL's stored device states, which Read
 * then copies into a RawJoystickState, so Update must run before each round of reads.
 */
#include "platform/Joysticks.h"

#include <SDL.h>

PlatformJoystick::~PlatformJoystick() {
    // A controller that could not be opened holds null and is not closed.
    if (joystick_)
        SDL_JoystickClose(joystick_);
}

std::optional<RawJoystickState> PlatformJoystick::Read() const {
    if (!joystick_ || !SDL_JoystickGetAttached(joystick_))
        return std::nullopt;
    RawJoystickState s;
    const int axes = SDL_JoystickNumAxes(joystick_);
    // Axes the device lacks stay at 0, the centre.
    if (axes > 0)
        s.axisX = SDL_JoystickGetAxis(joystick_, 0);
    if (axes > 1)
        s.axisY = SDL_JoystickGetAxis(joystick_, 1);
    const int buttons = SDL_JoystickNumButtons(joystick_);
    // Buttons past kPlatformJoystickButtons are not read.
    for (int b = 0; b < buttons && b < kPlatformJoystickButtons; ++b)
        s.buttons[static_cast<size_t>(b)] = SDL_JoystickGetButton(joystick_, b) != 0;
    const int hats = SDL_JoystickNumHats(joystick_);
    // The bits of all hats are merged, so two hats pressed up and left read as 1|8.
    for (int h = 0; h < hats; ++h)
        s.hats |= SDL_JoystickGetHat(joystick_, h);
    return s;
}

PlatformJoysticks::PlatformJoysticks() {
    // The capture reads controllers whether or not the dialog has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // Nobody drains SDL's event queue here: the states are read by polling instead.
    if (started_)
        SDL_JoystickEventState(SDL_IGNORE);
}

PlatformJoysticks::~PlatformJoysticks() {
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::vector<std::unique_ptr<PlatformJoystick>> PlatformJoysticks::OpenAll() {
    std::vector<std::unique_ptr<PlatformJoystick>> list;
    if (!started_)
        return list;
    SDL_JoystickUpdate(); // picks up controllers attached since the last look
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_unique<PlatformJoystick>(SDL_JoystickOpen(i)));
    return list;
}

void PlatformJoysticks::Update() {
    if (started_)
        SDL_JoystickUpdate();
}
