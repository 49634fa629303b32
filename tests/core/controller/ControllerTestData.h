#pragma once
// Settings values shared by the controller file and layout tests.

#include "controller/ControllerSettings.h"

#include <string>

// A configuration that uses every kind of value: keys, controller inputs, "Null", unassigned
// slots, combos with and without a description, autofire on some and on all slots.
inline ControllerSettings SampleSettings(int buttonCount) {
    ControllerSettings s;
    s.noError = 0;
    s.errorLogPath = "/var/log/kivo err.log";
    s.test = "F3";
    s.services = "F2";
    s.combos[0] = {"d,,dr,,rb3", "hadoken from left"};
    s.combos[4] = {"b1b2b3", ""};
    s.combos[31] = {"", "only desc"};
    PlayerControls& p1 = s.players[0];
    p1.useMM = 1;
    p1.coin = "1";
    p1.start = "5";
    p1.up = "Joy 1 Up";
    p1.down = "Joy 1 Down";
    p1.right = "Joy 1 Right";
    p1.left = "Joy 1 Left";
    for (int k = 1; k <= buttonCount; ++k)
        p1.buttons[static_cast<size_t>(k - 1)] = "Joy 1 Button " + std::to_string(k);
    p1.autofire[0] = true;
    if (buttonCount >= 3)
        p1.autofire[2] = true;
    p1.comboKeys[0] = "Return";
    p1.comboKeys[15] = "Null";
    PlayerControls& p2 = s.players[1];
    p2.coin = "2";
    p2.buttons[0] = "A";
    p2.autofire.fill(true);
    return s;
}
