#pragma once
// The files that hold combos: the game's table in [combos] 1..32 of its controller file, the
// favourites library in FavComobo.ini [Combo] 1..128.

#include "controller/Combos.h"

#include <string>
#include <string_view>

class CIniFile;

inline constexpr std::string_view kFavouriteCombosFile = "FavComobo.ini";
inline constexpr std::string_view kFavouriteCombosSection = "Combo";

// The combo editor's OK: writes [combos] 1..32 of pcfg/<set>cp.cfg, each as text;description
// when either is non-empty and as the empty value otherwise. False (with a message) when the
// file cannot be written or the set name is unsafe.
bool WriteGameCombos(const std::string& programDir, std::string_view setName, const ComboTable& combos);

// Opens FavComobo.ini (auto-save, created when missing, case-insensitive), so it is written
// when `ini` is destroyed.
bool OpenFavouriteCombos(CIniFile& ini, const std::string& programDir);
FavouriteComboTable ReadFavouriteCombos(const CIniFile& ini);
// Sets all 128 keys: text;description when either is non-empty, else the empty value.
void StoreFavouriteCombos(CIniFile& ini, const FavouriteComboTable& combos);
