#pragma once
// Where the program directory comes from when the front end is not started beside `kivo`: the
// command line, the executable's own folder (the portable layout), or the folder the user chose
// once and that is remembered in the user's configuration directory.

#include <optional>
#include <string>

enum class ProgramFolderSource {
    Argument,         // --program-dir
    BesideExecutable, // `kivo` in the executable's folder
    Remembered,       // the remembered folder still holds `kivo`
    None,             // nothing usable; `rememberedGone` tells whether a remembered one failed
};

struct ProgramFolderResolution {
    ProgramFolderSource source = ProgramFolderSource::None;
    std::string dir;            // with a trailing separator; empty for None
    std::string rememberedGone; // the remembered folder that no longer qualifies
    std::string reason;         // why it no longer qualifies
};

// Resolves in the fixed order: `argument` (taken as given, checked later like any program
// directory), `executableDir` when it holds `kivo`, then `remembered` when it holds `kivo`.
ProgramFolderResolution ResolveProgramFolder(const std::string& argument, const std::string& executableDir,
                                             const std::optional<std::string>& remembered);

// The same, reading the remembered folder only when the first two give none.
ProgramFolderResolution ResolveProgramFolder(const std::string& argument, const std::string& executableDir);

// nullopt when `dir` is a folder holding an executable `kivo`; else the reason it is refused.
std::optional<std::string> WhyNotProgramFolder(const std::string& dir);

// The file that remembers the chosen folder: $XDG_CONFIG_HOME/KiVoGUI/program-folder (an
// unset or relative XDG_CONFIG_HOME counts as $HOME/.config); empty without either.
std::string RememberedFolderFile();

// The remembered folder, nullopt when nothing is remembered.
std::optional<std::string> ReadRememberedFolder();

// Remembers `dir` (the file is replaced atomically). False with `error` set when it cannot be
// written.
bool RememberFolder(const std::string& dir, std::string* error = nullptr);

// What the CLI and the window say when no program directory can be found.
std::string NoProgramFolderMessage(const ProgramFolderResolution& r);
