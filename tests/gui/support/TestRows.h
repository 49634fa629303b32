#pragma once
// A game-list row for tests that fill the list directly.

#include "catalogue/GameRows.h"

inline GameRow TestRow(int number, const char* title, const char* name,
                       RomStatus status = RomStatus::Complete) {
    GameRow r;
    r.gameNumber = number;
    r.description = title;
    r.name = name;
    r.status = status;
    return r;
}
