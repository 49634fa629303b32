#pragma once
// Stored input codes and their display names: "k" + two lower-case hex digits of a DirectInput
// scan code, "j<n>b<m>" / "j<n>up|down|left|right" for game controller n, "k0" for no input.

#include <span>
#include <string>
#include <string_view>

enum class KeyNameDirection { CodeToName = 1, NameToCode = 2 };

// Shown for a slot that holds no input ("not assigned").
inline constexpr std::string_view kNotAssigned = "<할당 안됨>";
// The explicit no-input code and its name.
inline constexpr std::string_view kNullCode = "k0";
inline constexpr std::string_view kNullName = "Null";
// The code that cancels a capture (Escape).
inline constexpr std::string_view kCancelCode = "k01";

struct KeyNameEntry {
    unsigned char scanCode;
    std::string_view code; // "k1c"
    std::string_view name; // "Return"
};

// The named scan codes (144) in ascending order.
std::span<const KeyNameEntry> KeyNameTable();

// Converts a stored code to its display name or back. CodeToName gives kNotAssigned for
// anything it does not know; NameToCode gives "" for kNotAssigned and kNotAssigned for an
// unknown name (callers that store codes use StoredCodeOf).
std::string ConvertKeyName(std::string_view value, KeyNameDirection direction);

// The code to write to a file for a display name: NameToCode, with every name that has no code
// (not assigned, empty, unknown) giving the empty value, so the not-assigned text never reaches
// a file the plug-in reads.
std::string StoredCodeOf(std::string_view name);
