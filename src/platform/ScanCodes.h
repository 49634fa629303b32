#pragma once
// Keyboard scan codes: the platform's native key codes mapped to the DirectInput scan codes
// (DIK_ values) that controller files store.

#include <cstdint>

// The DirectInput scan code of a Linux evdev key code (KEY_*); 0 when the key has none.
int DikFromEvdevCode(std::uint32_t evdevCode);

// The DirectInput scan code of an X11 or Wayland key code, which is the evdev code + 8;
// 0 when the key has none.
int DikFromXkbKeycode(std::uint32_t keycode);
