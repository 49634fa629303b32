/*
 * Converts a combo to and from its one INI value "text;description".
 */
#include "controller/Combos.h"

#include "app/IniFile.h"

Combo ParseComboValue(std::string_view rawValue) {
    size_t last = rawValue.rfind(';');
    size_t first = rawValue.find(';');
    Combo c;
    // Example: "a;b;c" gives text "a;b" and description "b;c"; "x;y" gives "x" and "y"; ";" gives
    // both empty.
    c.text = std::string(last == std::string_view::npos ? rawValue : rawValue.substr(0, last));
    c.description = std::string(first == std::string_view::npos ? rawValue : rawValue.substr(first + 1));
    return c;
}

std::string FormatComboValue(const Combo& combo) {
    return combo.text + ";" + combo.description;
}

Combo ReadCombo(const CIniFile& ini, std::string_view section, std::string_view key) {
    return ParseComboValue(ini.GetRawValue(section, key, ""));
}
