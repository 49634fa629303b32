/*
 * Keeps named controller layouts as sections of one INI file. Names are checked before they become
 * section names. Saving and deleting write the file at once, and loading reads missing keys as
 * their defaults through the shared field walk.
 */
#include "controller/ControllerLayouts.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "controller/ControllerFileIO.h"
#include "platform/ProgramDirectory.h"

bool IsValidLayoutName(std::string_view name) {
    // An empty name or one made only of spaces fails.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool OpenControllerLayouts(CIniFile& ini, const std::string& programDir) {
    return OpenForUpdate(ini, JoinPath(programDir, std::string(kControllerLayoutsFile)), true);
}

std::vector<std::string> LayoutNames(const CIniFile& ini) {
    const auto& names = ini.SectionNames();
    // The first section name is never a layout name, so a file with at most one section has no
    // layouts.
    if (names.size() <= 1)
        return {};
    return std::vector<std::string>(names.begin() + 1, names.end());
}

bool SaveLayout(CIniFile& ini, std::string_view name, const ControllerSettings& s) {
    if (!IsValidLayoutName(name))
        return false;
    StoreControllerFields(ini, ControllerFieldPlaces::Layout(name), s);
    return WriteNow(ini);
}

ControllerSettings LoadLayout(const CIniFile& ini, std::string_view name, const std::string& programDir) {
    return ReadControllerFields(ini, ControllerFieldPlaces::Layout(name), programDir);
}

// An empty name is refused before DeleteSection is asked.
bool DeleteLayout(CIniFile& ini, std::string_view name) {
    if (name.empty() || !ini.DeleteSection(name))
        return false;
    return WriteNow(ini);
}
