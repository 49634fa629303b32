#pragma once
// Combos: an input sequence for the controller plug-in and its description, stored together as
// one INI value "text;description". The game's table lives in [combos] 1..32 of its controller
// file; the favourites library in FavComobo.ini [Combo] 1..128.

#include <array>
#include <string>
#include <string_view>

class CIniFile;

inline constexpr int kComboCount = 32;
inline constexpr int kFavouriteComboCount = 128;

struct Combo {
    std::string text;
    std::string description;
    bool Empty() const { return text.empty() && description.empty(); }
    bool operator==(const Combo&) const = default;
};
using ComboTable = std::array<Combo, kComboCount>;
using FavouriteComboTable = std::array<Combo, kFavouriteComboCount>;

// Text = the value before its last ";", description = after its first ";"; a value without
// ";" gives the whole value as both.
Combo ParseComboValue(std::string_view rawValue);
// text + ";" + description
std::string FormatComboValue(const Combo& combo);
// The combo of `section` `key` through the read rule (empty when missing).
Combo ReadCombo(const CIniFile& ini, std::string_view section, std::string_view key);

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
