#pragma once
// The DirectInput scan code of a key event from the dialog. X11 and Wayland give the key's
// native code (evdev code + 8), which names the physical key whatever the layout; where the
// platform gives none (the offscreen platform, for one) the Qt key stands in, read as a key of
// a US keyboard.

#include <Qt>

class QKeyEvent;

// 0 when the key has no scan code.
int ScanCodeOfKeyEvent(const QKeyEvent& event);
int ScanCodeOfQtKey(int key, Qt::KeyboardModifiers modifiers);
