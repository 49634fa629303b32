#pragma once
// How long a GUI test waits for a condition before it gives up. The suite runs beside other test
// programs on a loaded machine, so the cap is generous; a condition that holds ends the wait at
// once, so a passing run never spends it.

constexpr int kWaitMs = 60000;
