#include "StandIn.h"

#include <cstdio>

int RunListSets() {
    std::puts("kivo stand-in: set list not built yet");
    return 0;
}
