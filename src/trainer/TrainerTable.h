#pragma once
// The games the external trainer knows, keyed by game number 1..26, and their cheat keys.

#include <span>
#include <string_view>

enum class TrainerDialogType : int { None = 0, Type1, Type2, Type3, Type4, Type5, Type6, Type7, Type8 };

inline constexpr int kTrainerFirstNumber = 1;
inline constexpr int kTrainerLastNumber = 26;

struct TrainerGame {
    int number = 0;
    std::string_view displayName; // trainer.ini section of the cheats and the dialog title; empty: no cheats
    std::string_view regionKey;   // key under [Regions]; empty when the game has no region code
    TrainerDialogType dialog = TrainerDialogType::None;
    std::span<const std::string_view> cheatKeys; // in read and write order

    bool HasCheats() const { return dialog != TrainerDialogType::None; }
    bool HasRegion() const { return !regionKey.empty(); }
};

// The row of a game number; nullptr outside 1..26. Rows 13, 16, 18, 23 and 25 exist without cheats.
const TrainerGame* FindTrainerGame(int number);

// The region list of the dialogs: positions 0, 1, 2 are the codes "0", "1", "2", position 3 is "Off".
inline constexpr int kTrainerRegionItems = 4;
inline constexpr std::string_view kTrainerRegionNames[kTrainerRegionItems] = {"0", "1", "2", "Off"};

// The list position a stored region value selects; -1 (no item) outside 0..3.
int TrainerRegionListIndex(int regionValue);

// The game number of a game-list column 0 text: at most its first two characters, read as a decimal
// integer (a leading blank is skipped; no digits give 0).
int TrainerNumberFromListText(std::string_view column0Text);
