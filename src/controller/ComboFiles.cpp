/*
 * Writes a game's combo table into its controller file and reads and writes the favourites
 * library. Combo slot k is INI key k and array index k - 1 throughout. The per-game write opens
 * its file without auto-save and writes it at once through WriteNow. The favourites file is opened
 * with auto-save, so StoreFavouriteCombos only sets values and the file is written when its
 * CIniFile goes away.
 */
#include "controller/ComboFiles.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "controller/ControllerFileIO.h"
#include "controller/ControllerPaths.h"
#include "platform/ProgramDirectory.h"

bool WriteGameCombos(const std::string& programDir, std::string_view setName, const ComboTable& combos) {
    std::string path = ControllerFilePath(programDir, setName);
    if (path.empty())
        return false;
    EnsureControllerDirectory(programDir);
    CIniFile ini;
    // Opened without auto-save, so WriteNow below is the only write, and it does nothing when no
    // value changed.
    if (!OpenForUpdate(ini, path, false))
        return false;
    for (int k = 1; k <= kComboCount; ++k) {
        // A combo with only a text (or only a description) is kept, as the controller file's
        // own save and the favourites keep it.
        const Combo& c = combos[static_cast<size_t>(k - 1)];
        // An empty combo is written as an empty value rather than deleted, unlike
        // StoreControllerFields, which removes the key.
        ini.SetValue("combos", FormatInt(k), c.Empty() ? std::string() : FormatComboValue(c));
    }
    return WriteNow(ini);
}

bool OpenFavouriteCombos(CIniFile& ini, const std::string& programDir) {
    return OpenForUpdate(ini, JoinPath(programDir, std::string(kFavouriteCombosFile)), true);
}

FavouriteComboTable ReadFavouriteCombos(const CIniFile& ini) {
    FavouriteComboTable table;
    for (int k = 1; k <= kFavouriteComboCount; ++k)
        table[static_cast<size_t>(k - 1)] = ReadCombo(ini, kFavouriteCombosSection, FormatInt(k));
    return table;
}

// Only sets the values; writing is left to the auto-save of the opened file.
void StoreFavouriteCombos(CIniFile& ini, const FavouriteComboTable& combos) {
    for (int k = 1; k <= kFavouriteComboCount; ++k) {
        const Combo& c = combos[static_cast<size_t>(k - 1)];
        ini.SetValue(kFavouriteCombosSection, FormatInt(k), c.Empty() ? std::string() : FormatComboValue(c));
    }
}
