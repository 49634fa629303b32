/*
 * Converts the older layout, where each game had one rcfg/<base>.cfg holding its choices as
 * comment keys, into per-type renderer file names plus a kgcfg/<base>.cfg INI.
 * MigrateOldRendererFiles walks the sorted .cfg names of rcfg/ and skips those that already carry
 * a type name. For each remaining file it reads the old comment keys, and the Specific choice from
 * kcfg/<base>kivo.cfg, then renames the file and writes the choices. NeedsRendererMigration only
 * tests for the default D3D file and converts nothing itself.
 */
#include "renderer/RendererMigration.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "renderer/LineFile.h"
#include "renderer/RendererFiles.h"
#include "renderer/RendererTypes.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::string_view kCfgExt = ".cfg";

std::string JoinDir(const std::string& programDir, std::string_view sub) {
    std::string path = programDir;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += sub;
    return path;
}

// Regular files of rcfg/ ending in ".cfg", in byte order of their names.
std::vector<std::string> ListCfgFiles(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return names;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.size() < kCfgExt.size() || name.substr(name.size() - kCfgExt.size()) != kCfgExt)
            continue;
        struct stat st {};
        // `dir` must end in '/' because the name is appended directly. stat follows links, so a
        // link to a regular file is kept, while a directory named "x.cfg" is dropped.
        if (::stat((dir + std::string(name)).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.emplace_back(name);
    }
    ::closedir(d);
    // readdir gives no defined order, so the list is sorted to make the conversion order
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// This is a case-sensitive substring test: "streetexGlide.cfg" contains "Glide", so it counts as
// already converted.
bool NamesARendererType(std::string_view name) {
    for (int i = 0; i < kRendererCount; ++i)
        if (name.find(RendererTypeName(i)) != std::string_view::npos)
            return true;
    return false;
}

struct OldChoices {
    std::string rendererType;
    std::string useController;
    std::string useTrainer;
};

OldChoices ReadOldChoices(std::string_view text) {
    OldChoices c;
    for (const LineFileEntry& e : ParseLineFile(text)) {
        // Keys keep their leading "; ". A repeated key overwrites the earlier value, and an absent
        // key leaves its field empty.
        if (e.key == "; RendererType")
            c.rendererType = e.value;
        else if (e.key == "; Use Controller")
            c.useController = e.value;
        else if (e.key == "; Use Trainer")
            c.useTrainer = e.value;
    }
    return c;
}

// "0" without an option file; the first "; Use Specific Config" value; empty when the file has none.
std::string ReadSpecificChoice(const std::string& programDir, const std::string& base) {
    auto text = ReadWholeFile(JoinDir(programDir, "kcfg/") + base + "kivo.cfg");
    if (!text)
        return "0";
    for (const LineFileEntry& e : ParseLineFile(*text))
        if (e.key == "; Use Specific Config")
            return e.value;
    return {};
}

// Moves without replacing a file already there: that file holds newer settings.
void RenameIfFree(const std::string& from, const std::string& to) {
    // from == to happens when RendererType is empty, because "streetex.cfg" then maps to itself. A
    // failing rename is ignored.
    if (from == to || FileExists(to) || DirectoryExists(to))
        return;
    std::rename(from.c_str(), to.c_str());
}

} // namespace

bool NeedsRendererMigration(const std::string& programDir) {
    // RendererFileName("default", 0) is "defaultD3D.cfg".
    return !FileExists(RendererFilePath(programDir, RendererFileName("default", 0)));
}

int MigrateOldRendererFiles(const std::string& programDir) {
    // An empty file name yields the rcfg/ path with its trailing '/', which ListCfgFiles and the
    // concatenations below rely on.
    const std::string rcfg = RendererFilePath(programDir, "");
    int converted = 0;
    for (const std::string& name : ListCfgFiles(rcfg)) {
        if (NamesARendererType(name))
            continue;
        // "streetex.cfg" gives the base "streetex". A bare ".cfg" gives an empty base and is
        // skipped.
        const std::string base = name.substr(0, name.find(kCfgExt));
        if (base.empty())
            continue;
        const std::string specific = ReadSpecificChoice(programDir, base);
        auto text = ReadWholeFile(rcfg + name);
        // An unreadable file is skipped and not counted.
        if (!text)
            continue;
        const OldChoices old = ReadOldChoices(*text);

        // A type value holding a path separator would move the file out of rcfg/.
        const std::string newName = base + old.rendererType + std::string(kCfgExt);
        // For example, base "streetex" with RendererType "Glide" becomes "streetexGlide.cfg".
        if (IsSafeFileName(newName))
            RenameIfFree(rcfg + name, rcfg + newName);

        const std::string kgcfg = JoinDir(programDir, "kgcfg/");
        EnsureRendererDirectory(kgcfg);
        CIniFile ini;
        // The INI is written whether or not the rename took place.
        if (ini.Open(kgcfg + base + std::string(kCfgExt), true, true)) {
            ini.SetValue("Plugins", "Controller", old.useController);
            ini.SetValue("Plugins", "Renderer", old.rendererType);
            ini.SetValue("Plugins", "Trainer", old.useTrainer);
            ini.SetValue("Config", "Specific", specific);
        }
        // The file is counted even when the rename was skipped or the INI could not be opened.
        ++converted;
    }
    return converted;
}
