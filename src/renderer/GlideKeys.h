#pragma once
// The 96 keys of the Glide plug-in's key lists: list position <-> name <-> stored code text.

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kGlideKeyCount = 96;

// Shown name of a list position ("BackSpace", ..., "ScrollLock"); empty outside 0..95.
std::string_view GlideKeyName(int position);

// Stored code text of a list position ("0x08", "0x0c", "0x47", ...); empty outside 0..95.
std::string_view GlideKeyCode(int position);

// List position of a code text, compared exactly and case-sensitively ("0x2d" is not "0x2D").
std::optional<int> GlideKeyPositionFromCode(std::string_view code);

// direction 1: code text -> list position in decimal; direction 2: decimal position -> code text.
// A text that matches no row (or another direction) gives the empty text.
std::string ConvertGlideKey(std::string_view text, int direction);
