#pragma once
// Where the controller plug-in's files live below the program directory (which ends in a
// separator). Every path is empty when the set or board name would leave the directory.

#include <string>
#include <string_view>

inline constexpr std::string_view kControllerDir = "pcfg";
inline constexpr std::string_view kControllerPluginModule = "controller.kvo";
inline constexpr std::string_view kControllerErrorLogName = "ControllerError.log";

std::string ControllerDirectory(const std::string& programDir);                          // <dir>pcfg/
std::string ControllerFilePath(const std::string& programDir, std::string_view setName); // pcfg/<set>cp.cfg
std::string ControllerDefaultsFilePath(const std::string& programDir, std::string_view board);
std::string ControllerPluginPath(const std::string& programDir); // pcfg/controller.kvo
std::string DefaultControllerErrorLog(const std::string& programDir);

// Creates <programDir>pcfg/ with every missing level; false when it is not a directory after.
bool EnsureControllerDirectory(const std::string& programDir);
