/*
 * Converts between stored input codes and the names shown to the user, in both directions.
 * Keyboard codes go through one fixed table ordered by scan code, which is searched linearly
 * either by code or by name. Controller codes are parsed and rebuilt as text by two helpers.
 * ConvertKeyName picks the path from the direction and from the shape of the code or name.
 * StoredCodeOf is the form used for writing files: it turns every name that has no code into an
 * empty string.
 */
#include "controller/KeyNames.h"

#include <array>

namespace {

// Each entry pairs a scan code with its stored code (k plus two lower-case hex digits, the form
// CaptureTick produces) and its display name.
constexpr std::array<KeyNameEntry, 144> kKeyNames{{
    {0x01, "k01", "Escape"},
    {0x02, "k02", "1"},
    {0x03, "k03", "2"},
    {0x04, "k04", "3"},
    {0x05, "k05", "4"},
    {0x06, "k06", "5"},
    {0x07, "k07", "6"},
    {0x08, "k08", "7"},
    {0x09, "k09", "8"},
    {0x0a, "k0a", "9"},
    {0x0b, "k0b", "0"},
    {0x0c, "k0c", "Minus"},
    {0x0d, "k0d", "Equals"},
    {0x0e, "k0e", "Backspace"},
    {0x0f, "k0f", "Tab"},
    {0x10, "k10", "Q"},
    {0x11, "k11", "W"},
    {0x12, "k12", "E"},
    {0x13, "k13", "R"},
    {0x14, "k14", "T"},
    {0x15, "k15", "Y"},
    {0x16, "k16", "U"},
    {0x17, "k17", "I"},
    {0x18, "k18", "O"},
    {0x19, "k19", "P"},
    {0x1a, "k1a", "["},
    {0x1b, "k1b", "]"},
    {0x1c, "k1c", "Return"},
    {0x1d, "k1d", "Left Ctrl"},
    {0x1e, "k1e", "A"},
    {0x1f, "k1f", "S"},
    {0x20, "k20", "D"},
    {0x21, "k21", "F"},
    {0x22, "k22", "G"},
    {0x23, "k23", "H"},
    {0x24, "k24", "J"},
    {0x25, "k25", "K"},
    {0x26, "k26", "L"},
    {0x27, "k27", "Semicolon"},
    {0x28, "k28", "Apostrophe"},
    {0x29, "k29", "Grave"},
    {0x2a, "k2a", "Left Shift"},
    {0x2b, "k2b", "Backslash"},
    {0x2c, "k2c", "Z"},
    {0x2d, "k2d", "X"},
    {0x2e, "k2e", "C"},
    {0x2f, "k2f", "V"},
    {0x30, "k30", "B"},
    {0x31, "k31", "N"},
    {0x32, "k32", "M"},
    {0x33, "k33", "Comma"},
    {0x34, "k34", "Period"},
    {0x35, "k35", "Slash"},
    {0x36, "k36", "Right Shift"},
    {0x37, "k37", "Multiply"},
    {0x38, "k38", "Left Alt"},
    {0x39, "k39", "Space"},
    {0x3a, "k3a", "Capital"},
    {0x3b, "k3b", "F1"},
    {0x3c, "k3c", "F2"},
    {0x3d, "k3d", "F3"},
    {0x3e, "k3e", "F4"},
    {0x3f, "k3f", "F5"},
    {0x40, "k40", "F6"},
    {0x41, "k41", "F7"},
    {0x42, "k42", "F8"},
    {0x43, "k43", "F9"},
    {0x44, "k44", "F10"},
    {0x45, "k45", "Numlock"},
    {0x46, "k46", "Scroll"},
    {0x47, "k47", "Numpad7"},
    {0x48, "k48", "Numpad8"},
    {0x49, "k49", "Numpad9"},
    {0x4a, "k4a", "Subtract"},
    {0x4b, "k4b", "Numpad4"},
    {0x4c, "k4c", "Numpad5"},
    {0x4d, "k4d", "Numpad6"},
    {0x4e, "k4e", "Add"},
    {0x4f, "k4f", "Numpad1"},
    {0x50, "k50", "Numpad2"},
    {0x51, "k51", "Numpad3"},
    {0x52, "k52", "Numpad0"},
    {0x53, "k53", "Decimal"},
    {0x56, "k56", "Oem_102"},
    {0x57, "k57", "F11"},
    {0x58, "k58", "F12"},
    {0x64, "k64", "F13"},
    {0x65, "k65", "F14"},
    {0x66, "k66", "F15"},
    {0x70, "k70", "Kana"},
    {0x73, "k73", "Abnt_C1"},
    {0x79, "k79", "Convert"},
    {0x7b, "k7b", "Noconvert"},
    {0x7d, "k7d", "Yen"},
    {0x7e, "k7e", "Abnt_C2"},
    {0x8d, "k8d", "Numpadequals"},
    {0x90, "k90", "Prevtrack"},
    {0x91, "k91", "At"},
    {0x92, "k92", "Colon"},
    {0x93, "k93", "Underline"},
    {0x94, "k94", "Kanji"},
    {0x95, "k95", "Stop"},
    {0x96, "k96", "Ax"},
    {0x97, "k97", "Unlabeled"},
    {0x99, "k99", "Nexttrack"},
    {0x9c, "k9c", "Numpadenter"},
    {0x9d, "k9d", "Right Ctrl"},
    {0xa0, "ka0", "Mute"},
    {0xa1, "ka1", "Calculator"},
    {0xa2, "ka2", "Playpause"},
    {0xa4, "ka4", "Mediastop"},
    {0xae, "kae", "Volumedown"},
    {0xb0, "kb0", "Volumeup"},
    {0xb2, "kb2", "Webhome"},
    {0xb3, "kb3", "Numpadcomma"},
    {0xb5, "kb5", "Divide"},
    {0xb7, "kb7", "Sysrq"},
    {0xb8, "kb8", "Right Alt"},
    {0xc5, "kc5", "Pause"},
    {0xc7, "kc7", "Home"},
    {0xc8, "kc8", "Up"},
    {0xc9, "kc9", "Prior"},
    {0xcb, "kcb", "Left"},
    {0xcd, "kcd", "Right"},
    {0xcf, "kcf", "End"},
    {0xd0, "kd0", "Down"},
    {0xd1, "kd1", "Next"},
    {0xd2, "kd2", "Insert"},
    {0xd3, "kd3", "Delete"},
    {0xdb, "kdb", "Left Winkey"},
    {0xdc, "kdc", "Right Winkey"},
    {0xdd, "kdd", "Apps"},
    {0xde, "kde", "Power"},
    {0xdf, "kdf", "Sleep"},
    {0xe3, "ke3", "Wake"},
    {0xe5, "ke5", "Websearch"},
    {0xe6, "ke6", "Webfavorites"},
    {0xe7, "ke7", "Webrefresh"},
    {0xe8, "ke8", "Webstop"},
    {0xe9, "ke9", "Webforward"},
    {0xea, "kea", "Webback"},
    {0xeb, "keb", "Mycomputer"},
    {0xec, "kec", "Mail"},
    {0xed, "ked", "Mediaselect"},
}};
// A missing initializer would leave an empty entry at the end.
static_assert(kKeyNames.back().scanCode == 0xed);

// ASCII-only case changes that do not depend on the C locale, used on the letters of controller
// names.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the space character is trimmed.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string ControllerCodeToName(std::string_view value) {
    // A 'b' marks a button code such as "j2b4". None of the direction words up, down, left or
    // right contains a 'b'.
    size_t marker = value.find('b');
    bool button = marker != std::string_view::npos;
    if (!button) {
        // The last letter found wins, tried in this order: "j1right" has no u/d/l.
        for (char letter : {'u', 'd', 'l', 'r'}) {
            size_t p = value.find(letter);
            if (p != std::string_view::npos)
                marker = p;
        }
        if (marker == std::string_view::npos)
            return std::string(kNotAssigned);
    }
    // The controller number lies between the leading 'j' and the marker: "j12up" gives "12".
    std::string number(value.substr(1, marker - 1));
    // Example: "j2b4" gives "Joy 2 Button 4".
    if (button)
        return "Joy " + number + " Button " + std::string(value.substr(marker + 1));
    // The direction word gets a capital first letter: "j1up" gives "Joy 1 Up".
    return "Joy " + number + " " + UpperAscii(value[marker]) + std::string(value.substr(marker + 1));
}

std::string ControllerNameToCode(std::string_view value) {
    // The number starts at position 4, as in "Joy 1 Button 3".
    std::string_view tail = value.size() > 4 ? value.substr(4) : std::string_view();
    // Example: "Joy 2 Button 4" gives the tail "2 Button 4", the number "2" and the rest " button
    // 4".
    size_t space = tail.find(' ');
    std::string_view number = TrimSpaces(tail.substr(0, space));
    std::string rest;
    if (space != std::string_view::npos) {
        for (char c : tail.substr(space))
            rest += LowerAscii(c);
        // Removing "utton" and then the spaces leaves "b4", so the result is "j2b4". "Joy 1 Up"
        // likewise gives "j1up".
        for (size_t p; (p = rest.find("utton")) != std::string::npos;)
            rest.erase(p, 5);
        std::erase(rest, ' ');
    }
    return "j" + std::string(number) + rest;
}

} // namespace

std::span<const KeyNameEntry> KeyNameTable() {
    return kKeyNames;
}

std::string ConvertKeyName(std::string_view value, KeyNameDirection direction) {
    // Empty input gives the not-assigned text in both directions.
    if (value.empty())
        return std::string(kNotAssigned);
    if (direction == KeyNameDirection::CodeToName) {
        // Any code starting with 'j' is taken as a controller code without further checks.
        if (value.front() == 'j')
            return ControllerCodeToName(value);
        for (const auto& e : kKeyNames)
            if (e.code == value)
                return std::string(e.name);
        // "k0" has no table entry, so it is matched after the search.
        if (value == kNullCode)
            return std::string(kNullName);
        return std::string(kNotAssigned);
    }
    // Any name containing "Joy " is taken as a controller name.
    if (value.find("Joy ") != std::string_view::npos)
        return ControllerNameToCode(value);
    for (const auto& e : kKeyNames)
        if (e.name == value)
            return std::string(e.code);
    if (value == kNullName)
        return std::string(kNullCode);
    // The not-assigned text maps back to the empty code, so it never becomes a stored code.
    if (value == kNotAssigned)
        return std::string();
    return std::string(kNotAssigned);
}

std::string StoredCodeOf(std::string_view name) {
    std::string code = ConvertKeyName(name, KeyNameDirection::NameToCode);
    // Unknown names come back from ConvertKeyName as the not-assigned text, so they become empty
    // here as well.
    return code == kNotAssigned ? std::string() : code;
}
