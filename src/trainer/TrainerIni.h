#pragma once
// trainer.ini: [Regions] <region key> = region list position, [<display name>] <cheat key> = 0/1.
// Games sharing a display name and region key share their values.

#include "trainer/TrainerTable.h"

#include <functional>
#include <string>
#include <vector>

class CIniFile;

inline constexpr std::string_view kTrainerIniName = "trainer.ini";
inline constexpr std::string_view kTrainerRegionsSection = "Regions";
inline constexpr std::string_view kTrainerProgramName = "Kivo 0.9 Trainer.exe";

struct TrainerValues {
    int region = 0;          // the stored value, kept as read (a value outside 0..3 shows no item)
    std::vector<int> cheats; // one per cheat key of the row, 1 on / 0 off
};

// Reads a row's values (missing keys read 0); [Regions] first, then the cheats in table order.
TrainerValues ReadTrainerValues(const CIniFile& ini, const TrainerGame& game);
// Sets them back in the same order as decimal integers. Missing cheat values write 0.
void WriteTrainerValues(CIniFile& ini, const TrainerGame& game, const TrainerValues& values);

// Opens program directory + trainer.ini as the trainer dialogs do: auto-save, created when missing,
// case-insensitive names, no backup.
bool OpenTrainerIni(const std::string& programDir, CIniFile& ini);

// Loads and saves one row through trainer.ini. Save returns false when the file could not be written.
TrainerValues LoadTrainerValues(const std::string& programDir, const TrainerGame& game);
bool SaveTrainerValues(const std::string& programDir, const TrainerGame& game, const TrainerValues& values);

// Whether the trainer program lies in the program directory (the trainer controls are enabled only then).
bool TrainerProgramExists(const std::string& programDir);

// The edit of one game's cheats: opens trainer.ini (creating it), returns false for a number outside
// 1..26, shows "no cheats man" for a row without cheats, otherwise reads the values, runs the dialog
// (`runDialog` edits the values and returns true on OK) and on OK writes them back. Returns whether
// the dialog was confirmed and its values stored; a trainer.ini that cannot be written is reported
// ("Cannot write <path>") and gives false.
using TrainerDialogRunner = std::function<bool(const TrainerGame& game, TrainerValues& values)>;
bool EditTrainerConfig(const std::string& programDir, int number, const TrainerDialogRunner& runDialog);
