#pragma once
// Combos: an input sequence for the controller plug-in and its description, stored together as
// one INI value "text;description". The files that hold them are in ComboFiles.h.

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
