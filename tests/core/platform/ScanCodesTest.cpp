#include "platform/ScanCodes.h"
#include "controller/KeyNames.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Case {
    unsigned evdev;
    int dik;
};

TEST(ScanCodes, EvdevCodesMapToDirectInputCodes) {
    const Case cases[] = {
        {KEY_ESC, 0x01},
        {KEY_ENTER, 0x1c},
        {KEY_A, 0x1e},
        {KEY_LEFTSHIFT, 0x2a},
        {KEY_RIGHTSHIFT, 0x36},
        {KEY_KPDOT, 0x53},
        {KEY_F11, 0x57},
        {KEY_KPENTER, 0x9c},
        {KEY_RIGHTCTRL, 0x9d},
        {KEY_KPSLASH, 0xb5},
        {KEY_RIGHTALT, 0xb8},
        {KEY_UP, 0xc8},
        {KEY_LEFT, 0xcb},
        {KEY_PAGEDOWN, 0xd1},
        {KEY_DELETE, 0xd3},
        {KEY_LEFTMETA, 0xdb},
        {KEY_COMPOSE, 0xdd},
        {KEY_F13, 0x64},
        {KEY_MEDIA, 0xed},
        {KEY_RESERVED, 0},
        {84, 0},
        {KEY_MICMUTE, 0},
        {100000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DikFromEvdevCode(c.evdev), c.dik) << "evdev " << c.evdev;
}

TEST(ScanCodes, XkbKeycodesAreEvdevPlusEight) {
    EXPECT_EQ(DikFromXkbKeycode(36), 0x1c); // Return as X11 reports it
    EXPECT_EQ(DikFromXkbKeycode(50), 0x2a); // Left Shift
    EXPECT_EQ(DikFromXkbKeycode(38), 0x1e); // A
    EXPECT_EQ(DikFromXkbKeycode(9), 0x01);  // Escape
    EXPECT_EQ(DikFromXkbKeycode(7), 0);
    EXPECT_EQ(DikFromXkbKeycode(0), 0);
}

// Every code the table gives has a name, and every named key a PC keyboard has is reachable.
TEST(ScanCodes, CoverTheNamedKeys) {
    std::set<int> named;
    for (const KeyNameEntry& e : KeyNameTable())
        named.insert(e.scanCode);
    std::set<int> reached;
    for (unsigned evdev = 0; evdev < 256; ++evdev) {
        const int dik = DikFromEvdevCode(evdev);
        if (dik == 0)
            continue;
        EXPECT_TRUE(named.count(dik)) << "evdev " << evdev << " gives unnamed 0x" << std::hex << dik;
        EXPECT_TRUE(reached.insert(dik).second) << "two keys give 0x" << std::hex << dik;
    }
    // Keys of NEC PC-98 and Japanese AX keyboards only: no evdev key stands for them.
    const std::set<int> pc98Only = {0x91, 0x92, 0x93, 0x95, 0x96, 0x97};
    for (int dik : named) {
        if (!pc98Only.count(dik)) {
            EXPECT_TRUE(reached.count(dik)) << "no key gives 0x" << std::hex << dik;
        }
    }
}

} // namespace
