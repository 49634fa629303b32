#pragma once
// Named controller layouts in ControllerLayouts.ini: one section per layout holding a complete
// ControllerSettings. Unlike the controller file, a layout numbers buttons by slot (1..6) and
// prefixes player keys with p1/p2.

#include "controller/ControllerSettings.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kControllerLayoutsFile = "ControllerLayouts.ini";

// A name that can be a section of the layouts file: not blank and without control characters
// (a line break would split the file).
bool IsValidLayoutName(std::string_view name);

// Opens ControllerLayouts.ini (auto-save, created when missing, case-insensitive, no backup).
bool OpenControllerLayouts(CIniFile& ini, const std::string& programDir);

// The saved layout names: the section names from index 1 on, in file order.
std::vector<std::string> LayoutNames(const CIniFile& ini);

// Sets section `name` (every key in the file's order) and writes the file. False when the name
// is not valid (nothing changes) or the file cannot be written (with a message).
bool SaveLayout(CIniFile& ini, std::string_view name, const ControllerSettings& settings);

// Reads section `name`; missing keys (or a missing section) take their defaults.
ControllerSettings LoadLayout(const CIniFile& ini, std::string_view name, const std::string& programDir);

// Removes section `name` and writes the file. False when there was no such section.
bool DeleteLayout(CIniFile& ini, std::string_view name);
