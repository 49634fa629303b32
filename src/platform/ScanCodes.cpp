/*
 * Translates Linux evdev key codes into DirectInput scan codes through a 256-entry table built at
 * compile time. X11 and Wayland key codes are handled the same way after their offset of 8 is
 * removed. Codes KEY_ESC..KEY_KPDOT map to themselves, kExtendedKeys supplies the other known
 * keys, and every other entry stays 0. Without the kernel's key code header no table is built and
 * every lookup returns 0.
 */
#include "platform/ScanCodes.h"

#include <array>
#include <utility>

#if __has_include(<linux/input-event-codes.h>)
#include <linux/input-event-codes.h>
#define KIVO_HAVE_EVDEV_CODES 1
#endif

namespace {

#ifdef KIVO_HAVE_EVDEV_CODES
// Keys 1..83 (Escape .. keypad period) carry the same numbers in both sets; these are the rest.
constexpr std::pair<unsigned, int> kExtendedKeys[] = {
    {KEY_ZENKAKUHANKAKU, 0x94}, // Kanji
    {KEY_102ND, 0x56},          // Oem_102
    {KEY_F11, 0x57},
    {KEY_F12, 0x58},
    {KEY_RO, 0x73},               // Abnt_C1
    {KEY_HENKAN, 0x79},           // Convert
    {KEY_KATAKANAHIRAGANA, 0x70}, // Kana
    {KEY_MUHENKAN, 0x7b},         // Noconvert
    {KEY_KPJPCOMMA, 0x7e},        // Abnt_C2
    {KEY_KPENTER, 0x9c},
    {KEY_RIGHTCTRL, 0x9d},
    {KEY_KPSLASH, 0xb5}, // Divide
    {KEY_SYSRQ, 0xb7},
    {KEY_RIGHTALT, 0xb8},
    {KEY_HOME, 0xc7},
    {KEY_UP, 0xc8},
    {KEY_PAGEUP, 0xc9}, // Prior
    {KEY_LEFT, 0xcb},
    {KEY_RIGHT, 0xcd},
    {KEY_END, 0xcf},
    {KEY_DOWN, 0xd0},
    {KEY_PAGEDOWN, 0xd1}, // Next
    {KEY_INSERT, 0xd2},
    {KEY_DELETE, 0xd3},
    {KEY_MUTE, 0xa0},
    {KEY_VOLUMEDOWN, 0xae},
    {KEY_VOLUMEUP, 0xb0},
    {KEY_POWER, 0xde},
    {KEY_KPEQUAL, 0x8d},
    {KEY_PAUSE, 0xc5},
    {KEY_KPCOMMA, 0xb3},
    {KEY_YEN, 0x7d},
    {KEY_LEFTMETA, 0xdb},  // Left Winkey
    {KEY_RIGHTMETA, 0xdc}, // Right Winkey
    {KEY_COMPOSE, 0xdd},   // Apps
    {KEY_STOP, 0xe8},      // Webstop
    {KEY_CALC, 0xa1},
    {KEY_SLEEP, 0xdf},
    {KEY_WAKEUP, 0xe3},
    {KEY_MAIL, 0xec},
    {KEY_BOOKMARKS, 0xe6}, // Webfavorites
    {KEY_COMPUTER, 0xeb},
    {KEY_BACK, 0xea},    // Webback
    {KEY_FORWARD, 0xe9}, // Webforward
    {KEY_NEXTSONG, 0x99},
    {KEY_PLAYPAUSE, 0xa2},
    {KEY_PREVIOUSSONG, 0x90},
    {KEY_STOPCD, 0xa4}, // Mediastop
    {KEY_HOMEPAGE, 0xb2},
    {KEY_REFRESH, 0xe7},
    {KEY_F13, 0x64},
    {KEY_F14, 0x65},
    {KEY_F15, 0x66},
    {KEY_SEARCH, 0xe5},
    {KEY_MEDIA, 0xed}, // Mediaselect
};

// table{} zero-fills, so a code in neither the identity range nor the list maps to 0. The list is
// applied second, so it would overwrite an identity entry for the same code.
constexpr std::array<unsigned char, 256> BuildTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned code = KEY_ESC; code <= KEY_KPDOT; ++code)
        table[code] = static_cast<unsigned char>(code);
    for (const auto& [evdev, dik] : kExtendedKeys)
        table[evdev] = static_cast<unsigned char>(dik);
    return table;
}

constexpr std::array<unsigned char, 256> kEvdevToDik = BuildTable();
#endif

} // namespace

int DikFromEvdevCode(std::uint32_t evdevCode) {
#ifdef KIVO_HAVE_EVDEV_CODES
    // Codes of 256 and above have no entry and give 0, as do in-range codes with a zero entry.
    return evdevCode < kEvdevToDik.size() ? kEvdevToDik[evdevCode] : 0;
#else
    return 0;
#endif
}

int DikFromXkbKeycode(std::uint32_t keycode) {
    // Codes below 8 return 0 without subtracting. X keycode 38, for example, is evdev 30, which
    // lies in the identity range and so returns 30.
    return keycode < 8 ? 0 : DikFromEvdevCode(keycode - 8);
}
