#pragma once
// The emulator option files kcfg/defaultkivo.cfg and kcfg/<name>kivo.cfg, passed to the emulator
// with --use-config-file=. One option a line, "--name=value"; ten options are known.

#include <string>
#include <string_view>

struct EmulatorOptions {
    std::string romsDirectory = "./roms";           // --roms-directory
    bool useSound = true;                           // --use-sound
    bool soundFilterEnable = false;                 // --sound-filter-enable
    std::string soundFilterCutoff = "22050";        // --sound-filter-cutoff
    bool soundSurroundLiteEnable = false;           // --sound-surround-lite-enable
    std::string soundSurroundLiteMultiplier = "40"; // --sound-surround-lite-multiplier
    bool soundStereoExciter = false;                // --sound-stereo-exciter
    bool useSlowGeometry = true;                    // --use-slow-geometry
    bool useStackInRamHack = false;                 // --use-stackinram-hack
    bool useMemPredict = false;                     // --use-mem-predict
};

inline constexpr const char* kOptionDirectory = "kcfg/";
inline constexpr const char* kDefaultOptionFile = "kcfg/defaultkivo.cfg";
inline constexpr const char* kDefaultRomsDirectory = "./roms";

// The option file of a configuration, relative to the program directory: "kcfg/defaultkivo.cfg"
// for the empty name and "default", else "kcfg/" + name + "kivo.cfg". Empty when the name would
// leave kcfg/.
std::string EmulatorOptionFile(const std::string& name);

// Reads the file of the configuration onto `options`; options the file does not name keep their
// values. A missing file shows "Creating new cfg file based on default " and reads the default
// file instead (written from the defaults when missing). False, with `options` untouched, when no
// file could be read or the name would leave kcfg/.
bool LoadEmulatorOptions(const std::string& programDir, const std::string& name, EmulatorOptions& options);

// Writes all ten options to the configuration's file, replacing it. False (and a message naming
// the file) when it cannot be written.
bool SaveEmulatorOptions(const std::string& programDir, const std::string& name,
                         const EmulatorOptions& options);

// Writes the eight-line kcfg/defaultkivo.cfg, replacing it; creates kcfg/. False when not written.
bool WriteDefaultEmulatorOptions(const std::string& programDir);

// Applies option-file text line by line (the reading rule of every line file); the multiplier
// falls back to "40" after any line when the text has none.
void ApplyEmulatorOptionsText(std::string_view text, EmulatorOptions& options);
// The ten lines, in the fixed order, CR LF ended.
std::string FormatEmulatorOptions(const EmulatorOptions& options);

// Creates every missing directory level of `path`. True when it exists as a directory afterwards.
bool EnsureDirectoryPath(const std::string& path);

// ---- For the ROM check (RomsDirectoryFor) ----
// The option file that applies to a game: "kcfg/<name>kivo.cfg" when `specific`, otherwise
// "kcfg/defaultkivo.cfg" (relative to the program directory).
std::string ApplicableOptionFile(const std::string& name, bool specific);
// The value of the last "--roms-directory" line of the option file that applies to `name`. When
// that file cannot be read, kivo.cfg of the program directory is copied to it, or else the
// defaults file is written and read. Empty when there is no such line or nothing could be read.
std::string ReadRomsDirectoryOption(const std::string& programDir, const std::string& name, bool specific);
