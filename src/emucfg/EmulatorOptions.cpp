/*
 * Reads and writes the emulator's option files. A table pairs each command-line key with a pointer
 * to a text or yes/no member of EmulatorOptions, so parsing and formatting walk the same list in
 * the same order. Loading falls back to the default file, writing it from built-in text when it is
 * missing; saving writes every table option through an atomic file write. The ROM check reads only
 * the roms-directory line, seeding a missing option file from kivo.cfg in the program directory
 * when one exists.
 */
#include "emucfg/EmulatorOptions.h"

#include "app/TextLines.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "platform/ProgramDirectory.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

namespace {

enum class Kind { Text, YesNo };

// In every table row exactly one of text and flag is set, matching kind.
struct OptionKey {
    const char* name;
    Kind kind;
    std::string EmulatorOptions::*text;
    bool EmulatorOptions::*flag;
};

// The ten options in the order they are written.
const OptionKey kOptions[] = {
    {"--roms-directory", Kind::Text, &EmulatorOptions::romsDirectory, nullptr},
    {"--use-sound", Kind::YesNo, nullptr, &EmulatorOptions::useSound},
    {"--sound-filter-enable", Kind::YesNo, nullptr, &EmulatorOptions::soundFilterEnable},
    {"--sound-filter-cutoff", Kind::Text, &EmulatorOptions::soundFilterCutoff, nullptr},
    {"--sound-surround-lite-enable", Kind::YesNo, nullptr, &EmulatorOptions::soundSurroundLiteEnable},
    {"--sound-surround-lite-multiplier", Kind::Text, &EmulatorOptions::soundSurroundLiteMultiplier, nullptr},
    {"--sound-stereo-exciter", Kind::YesNo, nullptr, &EmulatorOptions::soundStereoExciter},
    {"--use-slow-geometry", Kind::YesNo, nullptr, &EmulatorOptions::useSlowGeometry},
    {"--use-stackinram-hack", Kind::YesNo, nullptr, &EmulatorOptions::useStackInRamHack},
    {"--use-mem-predict", Kind::YesNo, nullptr, &EmulatorOptions::useMemPredict},
};

constexpr std::string_view kMultiplierKey = "--sound-surround-lite-multiplier";
constexpr std::string_view kRomsDirectoryKey = "--roms-directory";

// Calls f(key, value) for every line with "=" (the shared line-file rule); returns the line count.
template <typename F> size_t ForEachOptionLine(std::string_view text, F&& f) {
    // Every line is counted, including lines without "=", which the callback never sees.
    size_t lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lines;
        if (auto field = SplitLineFileLine(line))
            f(field->key, field->value);
    });
    return lines;
}

bool IsDefaultName(const std::string& name) {
    // Both the empty name and "default" select the shared default file.
    return name.empty() || name == "default";
}

std::string DefaultsText() {
    std::string t;
    // Only eight lines: the stack-in-RAM and memory-predict options are left out, so a load from
    // this text keeps those members as they were.
    for (const char* line :
         {"--roms-directory=./roms", "--use-sound=yes", "--sound-filter-enable=no",
          "--sound-filter-cutoff=22050", "--sound-surround-lite-enable=no",
          "--sound-surround-lite-multiplier=40", "--sound-stereo-exciter=no", "--use-slow-geometry=yes"}) {
        t += line;
        t += kEol;
    }
    return t;
}

} // namespace

bool EnsureDirectoryPath(const std::string& path) {
    if (path.empty())
        return false;
    // Every level from the root down; the first separator (the root) is skipped.
    for (size_t p = path.find(kPathSep, 1); p != std::string::npos; p = path.find(kPathSep, p + 1)) {
        std::string level = path.substr(0, p);
        struct stat st {};
        if (::stat(level.c_str(), &st) != 0)
            ::mkdir(level.c_str(), 0755);
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ::mkdir(path.c_str(), 0755);
    return DirectoryExists(path);
}

std::string EmulatorOptionFile(const std::string& name) {
    if (IsDefaultName(name))
        return kDefaultOptionFile;
    // An unsafe name gives an empty path, which each caller here treats as failure.
    if (!IsSafeFileName(name))
        return {};
    // E.g. "abc" gives "kcfg/abckivo.cfg".
    return std::string(kOptionDirectory) + name + "kivo.cfg";
}

std::string ApplicableOptionFile(const std::string& name, bool specific) {
    return specific ? EmulatorOptionFile(name) : std::string(kDefaultOptionFile);
}

void ApplyEmulatorOptionsText(std::string_view text, EmulatorOptions& options) {
    bool multiplierSeen = false;
    ForEachOptionLine(text, [&](std::string_view key, std::string_view value) {
        // A key matching no option is ignored; a repeated key overwrites, so its last line wins.
        for (const auto& o : kOptions) {
            if (key != o.name)
                continue;
            if (o.kind == Kind::Text)
                options.*o.text = std::string(value);
            else
                options.*o.flag = value == "yes";
        }
        if (key == kMultiplierKey)
            multiplierSeen = true;
        // Until a multiplier line has been seen, the multiplier is reset to "40" after each line;
        // once seen, later lines leave it alone.
        if (!multiplierSeen)
            options.soundSurroundLiteMultiplier = "40";
    });
}

std::string FormatEmulatorOptions(const EmulatorOptions& options) {
    std::string t;
    for (const auto& o : kOptions) {
        t += o.name;
        t += '=';
        if (o.kind == Kind::Text)
            AppendOneLine(t, options.*o.text);
        else
            t += options.*o.flag ? "yes" : "no";
        t += kEol;
    }
    return t;
}

bool WriteDefaultEmulatorOptions(const std::string& programDir) {
    // The directory is made first; if that fails, it shows up as a failed write.
    EnsureDirectoryPath(JoinPath(programDir, kOptionDirectory));
    return WriteFileAtomically(JoinPath(programDir, kDefaultOptionFile), DefaultsText());
}

bool LoadEmulatorOptions(const std::string& programDir, const std::string& name, EmulatorOptions& options) {
    EnsureDirectoryPath(JoinPath(programDir, kOptionDirectory));
    std::string file = EmulatorOptionFile(name);
    if (file.empty())
        return false;
    // An empty file (left by a kill or a full disk) counts as missing.
    std::optional<std::string> text = ReadConfigFile(JoinPath(programDir, file));
    if (!text) {
        // Shown for a missing file even when the name is the default one.
        ShowMessage("Creating new cfg file based on default ", std::string(), MsgButtons::Ok,
                    MsgIcon::Information);
        const std::string defaultPath = JoinPath(programDir, kDefaultOptionFile);
        text = ReadConfigFile(defaultPath);
        if (!text) {
            // Only when the default file is also missing is it rewritten from DefaultsText.
            WriteDefaultEmulatorOptions(programDir);
            text = ReadConfigFile(defaultPath);
        }
    }
    // Nothing readable (a read-only program directory): the values stay as they were.
    if (!text)
        return false;
    ApplyEmulatorOptionsText(*text, options);
    return true;
}

bool SaveEmulatorOptions(const std::string& programDir, const std::string& name,
                         const EmulatorOptions& options) {
    std::string file = EmulatorOptionFile(name);
    if (file.empty()) {
        ShowMessage("The configuration name \"" + name + "\" cannot be used as a file name", std::string(),
                    MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    EnsureDirectoryPath(JoinPath(programDir, kOptionDirectory));
    // FormatEmulatorOptions writes every table option, so the new file does not depend on the old
    // contents.
    if (!WriteFileAtomically(JoinPath(programDir, file), FormatEmulatorOptions(options))) {
        ShowMessage(file + " was not created", std::string(), MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    return true;
}

std::string ReadRomsDirectoryOption(const std::string& programDir, const std::string& name, bool specific) {
    std::string file = ApplicableOptionFile(name, specific);
    if (file.empty())
        return {};
    const std::string path = JoinPath(programDir, file);
    std::optional<std::string> text = ReadConfigFile(path);
    if (!text) {
        // The fallback is kivo.cfg directly in the program directory, not under kcfg/.
        const std::string fallback = JoinPath(programDir, "kivo.cfg");
        if (FileExists(fallback)) {
            EnsureDirectoryPath(JoinPath(programDir, kOptionDirectory));
            // The copy is what later runs read; when it cannot be made, the source still answers.
            if (auto bytes = ReadConfigFile(fallback)) {
                WriteFileAtomically(path, *bytes);
                text = std::move(bytes);
            }
        } else {
            // With no kivo.cfg either, the defaults file is written and read in place of the
            // applicable file.
            WriteDefaultEmulatorOptions(programDir);
            text = ReadConfigFile(JoinPath(programDir, kDefaultOptionFile));
        }
    }
    std::string result;
    if (text) {
        ForEachOptionLine(*text, [&](std::string_view key, std::string_view value) {
            // Later lines overwrite earlier ones, so the last roms-directory line wins; e.g.
            // "./roms" then "/data" gives "/data".
            if (key == kRomsDirectoryKey)
                result = std::string(value);
        });
    }
    return result;
}
