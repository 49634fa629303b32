/*
 * Builds the paths of the controller plug-in's files under <programDir>pcfg/. A set or board name
 * that IsSafeFileName rejects gives an empty path, so callers test for empty before opening
 * anything.
 */
#include "controller/ControllerPaths.h"

#include "app/FileIO.h"
#include "platform/ProgramDirectory.h"

#include <filesystem>
#include <system_error>

std::string ControllerDirectory(const std::string& programDir) {
    // The trailing separator lets file names be appended directly.
    return JoinPath(programDir, std::string(kControllerDir)) + kPathSep;
}

std::string ControllerFilePath(const std::string& programDir, std::string_view setName) {
    if (!IsSafeFileName(setName))
        return {};
    return ControllerDirectory(programDir) + std::string(setName) + "cp.cfg";
}

std::string ControllerDefaultsFilePath(const std::string& programDir, std::string_view board) {
    // The board is checked as part of the whole file name; board "S11" gives "defaultS11cp.cfg".
    std::string name = "default" + std::string(board) + "cp.cfg";
    if (!IsSafeFileName(name))
        return {};
    return ControllerDirectory(programDir) + name;
}

std::string ControllerPluginPath(const std::string& programDir) {
    return ControllerDirectory(programDir) + std::string(kControllerPluginModule);
}

std::string DefaultControllerErrorLog(const std::string& programDir) {
    return JoinPath(programDir, std::string(kControllerErrorLogName));
}

bool EnsureControllerDirectory(const std::string& programDir) {
    std::string dir = ControllerDirectory(programDir);
    std::error_code ec;
    // The error code is ignored; success is judged only by DirectoryExists, so an existing
    // directory gives true.
    std::filesystem::create_directories(dir, ec);
    return DirectoryExists(dir);
}
