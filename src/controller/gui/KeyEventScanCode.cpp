/*
 * Turns a key event into a scan code by two routes. When the platform is X11 or Wayland and the
 * event carries a native code, that code goes through DikFromXkbKeycode. A zero there, or any
 * other platform, falls back to the Qt key and modifiers. The fallback tries the keypad switch
 * first when the keypad modifier is set, then searches the main table, and yields 0 when neither
 * knows the key.
 */
#include "controller/gui/KeyEventScanCode.h"

#include "platform/ScanCodes.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <utility>

namespace {

// Only these platform names are taken to report XKB keycodes; on others the native code is
// ignored.
bool NativeCodesAreXkb() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// Keys of the numeric keypad: their digit, operator or (with Num Lock off) navigation key.
int KeypadScanCode(int key) {
    // The digit and navigation names of one keypad key share a code, so the result is the same
    // with Num Lock on or off; e.g. Key_7 and Key_Home both give 0x47. Keys not listed give 0, and
    // the caller then tries the main table.
    switch (key) {
    case Qt::Key_7:
    case Qt::Key_Home:
        return 0x47;
    case Qt::Key_8:
    case Qt::Key_Up:
        return 0x48;
    case Qt::Key_9:
    case Qt::Key_PageUp:
        return 0x49;
    case Qt::Key_Minus:
        return 0x4a;
    case Qt::Key_4:
    case Qt::Key_Left:
        return 0x4b;
    case Qt::Key_5:
    case Qt::Key_Clear:
        return 0x4c;
    case Qt::Key_6:
    case Qt::Key_Right:
        return 0x4d;
    case Qt::Key_Plus:
        return 0x4e;
    case Qt::Key_1:
    case Qt::Key_End:
        return 0x4f;
    case Qt::Key_2:
    case Qt::Key_Down:
        return 0x50;
    case Qt::Key_3:
    case Qt::Key_PageDown:
        return 0x51;
    case Qt::Key_0:
    case Qt::Key_Insert:
        return 0x52;
    case Qt::Key_Period:
    case Qt::Key_Delete:
    case Qt::Key_Comma:
        // A keypad comma is read as the same key as the keypad period.
        return 0x53;
    case Qt::Key_Asterisk:
        return 0x37;
    case Qt::Key_Slash:
        return 0xb5;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return 0x9c;
    case Qt::Key_Equal:
        return 0x8d;
    default:
        return 0;
    }
}

// Every other key, shifted symbols on the key that carries them.
constexpr std::pair<int, int> kKeys[] = {
    {Qt::Key_Escape, 0x01},
    {Qt::Key_1, 0x02},
    {Qt::Key_Exclam, 0x02},
    {Qt::Key_2, 0x03},
    {Qt::Key_At, 0x03},
    {Qt::Key_3, 0x04},
    {Qt::Key_NumberSign, 0x04},
    {Qt::Key_4, 0x05},
    {Qt::Key_Dollar, 0x05},
    {Qt::Key_5, 0x06},
    {Qt::Key_Percent, 0x06},
    {Qt::Key_6, 0x07},
    {Qt::Key_AsciiCircum, 0x07},
    {Qt::Key_7, 0x08},
    {Qt::Key_Ampersand, 0x08},
    {Qt::Key_8, 0x09},
    {Qt::Key_Asterisk, 0x09},
    {Qt::Key_9, 0x0a},
    {Qt::Key_ParenLeft, 0x0a},
    {Qt::Key_0, 0x0b},
    {Qt::Key_ParenRight, 0x0b},
    {Qt::Key_Minus, 0x0c},
    {Qt::Key_Underscore, 0x0c},
    {Qt::Key_Equal, 0x0d},
    {Qt::Key_Plus, 0x0d},
    {Qt::Key_Backspace, 0x0e},
    {Qt::Key_Tab, 0x0f},
    {Qt::Key_Backtab, 0x0f},
    {Qt::Key_Q, 0x10},
    {Qt::Key_W, 0x11},
    {Qt::Key_E, 0x12},
    {Qt::Key_R, 0x13},
    {Qt::Key_T, 0x14},
    {Qt::Key_Y, 0x15},
    {Qt::Key_U, 0x16},
    {Qt::Key_I, 0x17},
    {Qt::Key_O, 0x18},
    {Qt::Key_P, 0x19},
    {Qt::Key_BracketLeft, 0x1a},
    {Qt::Key_BraceLeft, 0x1a},
    {Qt::Key_BracketRight, 0x1b},
    {Qt::Key_BraceRight, 0x1b},
    {Qt::Key_Return, 0x1c},
    {Qt::Key_Control, 0x1d},
    {Qt::Key_A, 0x1e},
    {Qt::Key_S, 0x1f},
    {Qt::Key_D, 0x20},
    {Qt::Key_F, 0x21},
    {Qt::Key_G, 0x22},
    {Qt::Key_H, 0x23},
    {Qt::Key_J, 0x24},
    {Qt::Key_K, 0x25},
    {Qt::Key_L, 0x26},
    {Qt::Key_Semicolon, 0x27},
    {Qt::Key_Colon, 0x27},
    {Qt::Key_Apostrophe, 0x28},
    {Qt::Key_QuoteDbl, 0x28},
    {Qt::Key_QuoteLeft, 0x29},
    {Qt::Key_AsciiTilde, 0x29},
    {Qt::Key_Shift, 0x2a},
    {Qt::Key_Backslash, 0x2b},
    {Qt::Key_Bar, 0x2b},
    {Qt::Key_Z, 0x2c},
    {Qt::Key_X, 0x2d},
    {Qt::Key_C, 0x2e},
    {Qt::Key_V, 0x2f},
    {Qt::Key_B, 0x30},
    {Qt::Key_N, 0x31},
    {Qt::Key_M, 0x32},
    {Qt::Key_Comma, 0x33},
    {Qt::Key_Less, 0x33},
    {Qt::Key_Period, 0x34},
    {Qt::Key_Greater, 0x34},
    {Qt::Key_Slash, 0x35},
    {Qt::Key_Question, 0x35},
    {Qt::Key_Alt, 0x38},
    {Qt::Key_Space, 0x39},
    {Qt::Key_CapsLock, 0x3a},
    {Qt::Key_F1, 0x3b},
    {Qt::Key_F2, 0x3c},
    {Qt::Key_F3, 0x3d},
    {Qt::Key_F4, 0x3e},
    {Qt::Key_F5, 0x3f},
    {Qt::Key_F6, 0x40},
    {Qt::Key_F7, 0x41},
    {Qt::Key_F8, 0x42},
    {Qt::Key_F9, 0x43},
    {Qt::Key_F10, 0x44},
    {Qt::Key_NumLock, 0x45},
    {Qt::Key_ScrollLock, 0x46},
    {Qt::Key_F11, 0x57},
    {Qt::Key_F12, 0x58},
    {Qt::Key_F13, 0x64},
    {Qt::Key_F14, 0x65},
    {Qt::Key_F15, 0x66},
    {Qt::Key_Hiragana_Katakana, 0x70},
    {Qt::Key_Kana_Shift, 0x70},
    {Qt::Key_Henkan, 0x79},
    {Qt::Key_Muhenkan, 0x7b},
    {Qt::Key_yen, 0x7d},
    {Qt::Key_MediaPrevious, 0x90},
    {Qt::Key_Kanji, 0x94},
    {Qt::Key_MediaNext, 0x99},
    {Qt::Key_Enter, 0x9c},
    {Qt::Key_VolumeMute, 0xa0},
    {Qt::Key_Calculator, 0xa1},
    {Qt::Key_MediaTogglePlayPause, 0xa2},
    {Qt::Key_MediaPlay, 0xa2},
    {Qt::Key_MediaStop, 0xa4},
    {Qt::Key_VolumeDown, 0xae},
    {Qt::Key_VolumeUp, 0xb0},
    {Qt::Key_HomePage, 0xb2},
    {Qt::Key_Print, 0xb7},
    {Qt::Key_SysReq, 0xb7},
    {Qt::Key_AltGr, 0xb8},
    {Qt::Key_Pause, 0xc5},
    {Qt::Key_Home, 0xc7},
    {Qt::Key_Up, 0xc8},
    {Qt::Key_PageUp, 0xc9},
    {Qt::Key_Left, 0xcb},
    {Qt::Key_Right, 0xcd},
    {Qt::Key_End, 0xcf},
    {Qt::Key_Down, 0xd0},
    {Qt::Key_PageDown, 0xd1},
    {Qt::Key_Insert, 0xd2},
    {Qt::Key_Delete, 0xd3},
    {Qt::Key_Meta, 0xdb},
    {Qt::Key_Super_L, 0xdb},
    {Qt::Key_Super_R, 0xdc},
    {Qt::Key_Menu, 0xdd},
    {Qt::Key_PowerOff, 0xde},
    {Qt::Key_Sleep, 0xdf},
    {Qt::Key_WakeUp, 0xe3},
    {Qt::Key_Search, 0xe5},
    {Qt::Key_Favorites, 0xe6},
    {Qt::Key_Refresh, 0xe7},
    {Qt::Key_Stop, 0xe8},
    {Qt::Key_Forward, 0xe9},
    {Qt::Key_Back, 0xea},
    {Qt::Key_Launch0, 0xeb},
    {Qt::Key_LaunchMail, 0xec},
    {Qt::Key_LaunchMedia, 0xed},
};

} // namespace

// Shifted symbols are listed under the code of their unshifted key, e.g. Key_Exclam and Key_1 both
// give 0x02, so only the keypad flag of the modifiers is consulted.
int ScanCodeOfQtKey(int key, Qt::KeyboardModifiers modifiers) {
    // Keys found both on the keypad and in the main block resolve here by the modifier:
    // Key_Asterisk gives 0x37 with Qt::KeypadModifier and the main-table 0x09 without it.
    if (modifiers.testFlag(Qt::KeypadModifier))
        if (int code = KeypadScanCode(key))
            return code;
    // A linear scan; the first pair with the key wins, and several Qt keys (a digit and its
    // shifted symbol) map to one code.
    for (const auto& [qtKey, code] : kKeys)
        if (qtKey == key)
            return code;
    // Keys in neither table give 0.
    return 0;
}

int ScanCodeOfKeyEvent(const QKeyEvent& event) {
    // A native code of 0 means the platform gave none, so the Qt key is used directly.
    if (event.nativeScanCode() != 0 && NativeCodesAreXkb())
        if (int code = DikFromXkbKeycode(event.nativeScanCode()))
            return code;
    // Reached on other platforms and when the XKB keycode has no mapping.
    return ScanCodeOfQtKey(event.key(), event.modifiers());
}
