/*
 * Holds the fixed table of 96 Glide key rows, each a display name and the code text stored in
 * renderer files. It translates between a row's list position, its name and its code. Lookups by
 * position are bounds-checked and give empty text outside the table. Lookups by code scan the rows
 * in order and return the first exact match. ConvertGlideKey wraps both directions as decimal and
 * code text, so renderer-file reading can turn code text into positions and writing can turn
 * positions back.
 */
#include "renderer/GlideKeys.h"

#include "app/FileIO.h"

#include <array>

namespace {

// One row: the label shown in the key list and the exact code text written to the file.
struct GlideKey {
    std::string_view name;
    std::string_view code;
};

// List order of the key combos; the stored values are positions, so the order is fixed.
constexpr std::array<GlideKey, kGlideKeyCount> kGlideKeys = {{
    {"BackSpace", "0x08"},
    {"Tab", "0x09"},
    {"Clear", "0x0c"},
    {"Return", "0x0d"},
    {"Shift", "0x10"},
    {"Control", "0x11"},
    {"Menu", "0x12"},
    {"Pause", "0x13"},
    {"Capital", "0x14"},
    {"Escape", "0x1B"},
    {"SpaceBar", "0x20"},
    {"PageUp", "0x21"},
    {"PageDown", "0x22"},
    {"End", "0x23"},
    {"Home", "0x24"},
    {"LeftArrow", "0x25"},
    {"UpArrow", "0x26"},
    {"RightArrow", "0x27"},
    {"DownArrow", "0x28"},
    {"Select", "0x29"},
    {"Print", "0x2A"},
    {"Execute", "0x2B"},
    {"PrintScreen", "0x2C"},
    {"Insert", "0x2D"},
    {"Delete", "0x2E"},
    {"도움말", "0x2F"},
    {"0", "0x30"},
    {"1", "0x31"},
    {"2", "0x32"},
    {"3", "0x33"},
    {"4", "0x34"},
    {"5", "0x35"},
    {"6", "0x36"},
    {"7", "0x37"},
    {"8", "0x38"},
    {"9", "0x39"},
    {"A", "0x41"},
    {"B", "0x42"},
    {"C", "0x43"},
    {"D", "0x44"},
    {"E", "0x45"},
    {"F", "0x46"},
    {"G", "0x47"},
    {"H", "0x48"},
    {"I", "0x49"},
    {"J", "0x4A"},
    {"K", "0x4B"},
    {"L", "0x4C"},
    {"M", "0x4D"},
    {"N", "0x4E"},
    {"O", "0x4F"},
    {"P", "0x50"},
    {"Q", "0x51"},
    {"R", "0x52"},
    {"S", "0x53"},
    {"T", "0x54"},
    {"U", "0x55"},
    {"V", "0x56"},
    {"W", "0x57"},
    {"X", "0x58"},
    {"Y", "0x59"},
    {"Z", "0x5A"},
    {"LeftWin", "0x5B"},
    {"RightWin", "0x5C"},
    {"AppsWin", "0x5D"},
    {"Sleep", "0x5F"},
    {"NUMPAD0", "0x60"},
    {"NUMPAD1", "0x61"},
    {"NUMPAD2", "0x62"},
    {"NUMPAD3", "0x63"},
    {"NUMPAD4", "0x64"},
    {"NUMPAD5", "0x65"},
    {"NUMPAD6", "0x66"},
    {"NUMPAD7", "0x67"},
    {"NUMPAD8", "0x68"},
    {"NUMPAD9", "0x69"},
    {"NP_MULTIPLY", "0x6A"},
    {"NP_ADD", "0x6B"},
    {"NP_SEPARATOR", "0x6C"},
    {"NP_SUBTRACT", "0x6D"},
    {"NP_DECIMAL", "0x6E"},
    {"NP_DIVIDE", "0x6F"},
    {"F1", "0x70"},
    {"F2", "0x71"},
    {"F3", "0x72"},
    {"F4", "0x73"},
    {"F5", "0x74"},
    {"F6", "0x75"},
    {"F7", "0x76"},
    {"F8", "0x77"},
    {"F9", "0x78"},
    {"F10", "0x79"},
    {"F11", "0x7A"},
    {"F12", "0x7B"},
    {"NumLock", "0x90"},
    {"ScrollLock", "0x91"},
}};

// Guards every indexed access into kGlideKeys, so negative or too-large positions never reach the
// array.
bool ValidPosition(int position) {
    return position >= 0 && position < kGlideKeyCount;
}

} // namespace

std::string_view GlideKeyName(int position) {
    return ValidPosition(position) ? kGlideKeys[static_cast<size_t>(position)].name : std::string_view();
}

std::string_view GlideKeyCode(int position) {
    return ValidPosition(position) ? kGlideKeys[static_cast<size_t>(position)].code : std::string_view();
}

// Linear scan where the first matching row wins, and case must match the table: "0x1B" finds
// position 9 but "0x1b" finds nothing.
std::optional<int> GlideKeyPositionFromCode(std::string_view code) {
    for (int i = 0; i < kGlideKeyCount; ++i)
        if (kGlideKeys[static_cast<size_t>(i)].code == code)
            return i;
    return std::nullopt;
}

// Direction 1 turns "0x47" into "42"; direction 2 turns "42" back into "0x47". A failed lookup in
// either direction gives the empty text.
std::string ConvertGlideKey(std::string_view text, int direction) {
    if (direction == 1) {
        auto position = GlideKeyPositionFromCode(text);
        return position ? FormatInt(*position) : std::string();
    }
    if (direction == 2) {
        // Exact text comparison with the decimal positions: "07" or " 7" match no row.
        for (int i = 0; i < kGlideKeyCount; ++i)
            if (FormatInt(i) == text)
                return std::string(GlideKeyCode(i));
    }
    return {};
}
