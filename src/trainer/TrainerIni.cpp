/*
 * Moves one trainer row's region and cheat values between trainer.ini and TrainerValues. Load and
 * save open the file for a single call. Saving turns auto-save off and writes the serialized file
 * atomically, only when a value changed. EditTrainerConfig chains open, lookup, read, dialog and
 * write, and returns true only once the confirmed values are stored.
 */
#include "trainer/TrainerIni.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/MessageService.h"

namespace {

std::string TrainerIniPath(const std::string& programDir) {
    std::string path = programDir;
    // An empty directory gives the bare file name, and a trailing '/' is not doubled.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kTrainerIniName;
    return path;
}

} // namespace

TrainerValues ReadTrainerValues(const CIniFile& ini, const TrainerGame& game) {
    TrainerValues v;
    if (game.HasRegion())
        v.region = ini.GetInt(kTrainerRegionsSection, game.regionKey, "0");
    v.cheats.reserve(game.cheatKeys.size());
    for (std::string_view key : game.cheatKeys)
        v.cheats.push_back(ini.GetInt(game.displayName, key, "0"));
    return v;
}

void WriteTrainerValues(CIniFile& ini, const TrainerGame& game, const TrainerValues& values) {
    if (game.HasRegion())
        ini.SetInt(kTrainerRegionsSection, game.regionKey, values.region);
    for (size_t i = 0; i < game.cheatKeys.size(); ++i)
        ini.SetInt(game.displayName, game.cheatKeys[i], i < values.cheats.size() ? values.cheats[i] : 0);
}

bool OpenTrainerIni(const std::string& programDir, CIniFile& ini) {
    return ini.Open(TrainerIniPath(programDir), true, true, true, false);
}

TrainerValues LoadTrainerValues(const std::string& programDir, const TrainerGame& game) {
    CIniFile ini;
    OpenTrainerIni(programDir, ini);
    return ReadTrainerValues(ini, game);
}

bool SaveTrainerValues(const std::string& programDir, const TrainerGame& game, const TrainerValues& values) {
    CIniFile ini;
    if (!OpenTrainerIni(programDir, ini))
        return false;
    // With auto-save off, the only write is the atomic one below.
    ini.SetAutoSave(false);
    WriteTrainerValues(ini, game, values);
    // Unchanged values count as saved without touching the file.
    if (!ini.IsModified())
        return true;
    return WriteFileAtomically(ini.FilePath(), ini.Serialize());
}

bool TrainerProgramExists(const std::string& programDir) {
    std::string path = programDir;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return FileExists(path + std::string(kTrainerProgramName));
}

bool EditTrainerConfig(const std::string& programDir, int number, const TrainerDialogRunner& runDialog) {
    // A negative number is refused before trainer.ini is opened or created.
    if (number < 0)
        return false;
    CIniFile ini;
    // Opening creates a missing trainer.ini, even for a game the trainer does not know.
    bool opened = OpenTrainerIni(programDir, ini);
    ini.SetAutoSave(false);
    const TrainerGame* game = FindTrainerGame(number);
    if (!game)
        return false;
    if (!game->HasCheats()) {
        ShowMessage("no cheats man", std::string(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    TrainerValues values = ReadTrainerValues(ini, *game);
    // An empty runner counts as a cancel.
    if (!runDialog || !runDialog(*game, values))
        return false;
    WriteTrainerValues(ini, *game, values);
    // A choice that could not be stored is reported and does not count as made.
    if (!opened || (ini.IsModified() && !WriteFileAtomically(ini.FilePath(), ini.Serialize()))) {
        ShowMessage("Cannot write " + TrainerIniPath(programDir), std::string(), MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    }
    return true;
}
