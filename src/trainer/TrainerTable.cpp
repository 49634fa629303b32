/*
 * Holds the fixed trainer table, one row per number from 1 to 26 in number order, each giving the
 * dialog type and the ini keys of its cheats. Rows of the same kind point at one shared key array,
 * and empty rows have type None and nothing else. FindTrainerGame maps a number straight to its
 * row, and the other helpers turn stored region values and list texts into positions and numbers.
 */
#include "trainer/TrainerTable.h"

#include "app/FileIO.h"

#include <array>

namespace {

// A key's position in these arrays is its index in TrainerValues::cheats.
constexpr std::string_view kFighter[] = {"pl1life", "pl2life", "pl1level", "pl2level", "time"};
constexpr std::string_view kStrider[] = {"life", "special", "time"};
constexpr std::string_view kSonicWings[] = {"pl1life",    "pl1special",        "pl2life",
                                            "pl2special", "pl1indestructable", "pl2indestructable"};
constexpr std::string_view kTwoPlayersTime[] = {"pl1life", "pl2life", "time"};
constexpr std::string_view kSoulEdge[] = {"pl1life",  "pl1level",         "pl2life",
                                          "pl2level", "playerselecttime", "time"};
constexpr std::string_view kXevious[] = {"pl1life", "pl2life"};
constexpr std::string_view kMyAngel[] = {"pl1hart", "pl2hart"};

using T = TrainerDialogType;

// Rows that share a display name and region key, such as 1 and 2, share their ini values. Rows
// from 15 on leave the region key empty, and row 14 has a dialog type but no cheat keys.
const std::array<TrainerGame, kTrainerLastNumber> kTrainerGames = {{
    {1, "Street Fighter EX", "streetex", T::Type1, kFighter},
    {2, "Street Fighter EX", "streetex", T::Type1, kFighter},
    {3, "Street Fighter EX Plus", "streetexplus", T::Type1, kFighter},
    {4, "Street Fighter EX Plus", "streetexplus", T::Type1, kFighter},
    {5, "Street Fighter EX 2", "streetex2", T::Type1, kFighter},
    {6, "Street Fighter EX 2 Plus", "streetex2plus", T::Type1, kFighter},
    {7, "Star Gladiator", "stargl", T::Type1, kFighter},
    {8, "Rival Schools", "rival", T::Type1, kFighter},
    {9, "Justice Gakuen", "justicegakuen", T::Type1, kFighter},
    {10, "Strider Hiryu 2 JAP", "striderjap", T::Type2, kStrider},
    {11, "Strider Hiryu 2 USA", "striderus", T::Type2, kStrider},
    {12, "Kikaioh", "kikaioh", T::Type1, kFighter},
    {13, {}, {}, T::None, {}},
    {14, "Tetris The Grand Master", "tetris", T::Type8, {}},
    {15, "Sonic Wings Limited", {}, T::Type3, kSonicWings},
    {16, {}, {}, T::None, {}},
    {17, "Psychic Force", {}, T::Type5, kTwoPlayersTime},
    {18, {}, {}, T::None, {}},
    {19, "Soul Edge Ver A", {}, T::Type4, kSoulEdge},
    {20, "Soul Edge Ver C", {}, T::Type4, kSoulEdge},
    {21, "Tekken I", {}, T::Type5, kTwoPlayersTime},
    {22, "Tekken II", {}, T::Type5, kTwoPlayersTime},
    {23, {}, {}, T::None, {}},
    {24, "Xevious 3D", {}, T::Type6, kXevious},
    {25, {}, {}, T::None, {}},
    {26, "Kosodate Quiz My Angel 3", {}, T::Type7, kMyAngel},
}};

} // namespace

const TrainerGame* FindTrainerGame(int number) {
    // Numbers outside the table give nullptr. Inside it, the offset from kTrainerFirstNumber
    // indexes the array, so the rows must stay in order with no gaps.
    if (number < kTrainerFirstNumber || number > kTrainerLastNumber)
        return nullptr;
    return &kTrainerGames[static_cast<size_t>(number - kTrainerFirstNumber)];
}

int TrainerRegionListIndex(int regionValue) {
    // Values from 0 up to kTrainerRegionItems - 1 are used as list positions as they stand;
    // anything else, such as -1, gives -1, meaning no selection.
    return regionValue >= 0 && regionValue < kTrainerRegionItems ? regionValue : -1;
}

int TrainerNumberFromListText(std::string_view column0Text) {
    // Only the first two characters are parsed, which is enough for the numbers 1 to 26.
    return ParseLeadingInt(column0Text.substr(0, 2));
}
