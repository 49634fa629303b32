#pragma once
// Reading and writing the four renderer files, and the load/save/defaults operation each
// renderer page offers (ProcessConfigFile).

#include "renderer/RendererSettings.h"

#include <string>
#include <string_view>

class CIniFile;

enum class ConfigFileMode : int { Load = 1, Save = 2, Defaults = 3 };

enum class ConfigFileResult {
    Loaded,          // values read from the file
    DefaultsWritten, // defaults applied and written under the file name
    DefaultsShown,   // defaults applied, nothing written (empty name, or the file could not be written)
    Saved,           // file written
    NotWritten,      // save failed: nothing written
    Refused,         // the name would leave rcfg/: defaults applied on load, nothing read or written
    Ignored,         // mode the renderer does not know (SoftGPU defaults)
};

// --- line files (D3D, OpenGL, Glide) ------------------------------------------------------------
// Applies the lines of a file onto `s`: keys the file does not name keep their values.
void ApplyD3DFile(std::string_view text, D3DSettings& s);
void ApplyGlideFile(std::string_view text, GlideSettings& s);
// The whole file as written: two comment lines, then the keys in table order, CR LF line ends.
std::string SerializeD3DFile(const D3DSettings& s);
std::string SerializeGlideFile(const GlideSettings& s);

// --- SoftGPU (INI file) ---------------------------------------------------------------------------
// Reads all fourteen values (defaults for missing keys).
void ReadSoftGpuSettings(const CIniFile& ini, SoftGpuSettings& s);
// Sets the fourteen keys in table order; every other key and section stays.
void WriteSoftGpuSettings(CIniFile& ini, const SoftGpuSettings& s);

// --- ProcessConfigFile ----------------------------------------------------------------------------
// `fileName` is relative to rcfg/ and includes the type name and ".cfg" (RendererFileName). A load of
// a missing line file runs Defaults, which writes the file when the name is not empty. D3D and OpenGL
// use the same D3DSettings.
ConfigFileResult ProcessConfigFile(const std::string& programDir, std::string_view fileName,
                                   ConfigFileMode mode, D3DSettings& s);
ConfigFileResult ProcessConfigFile(const std::string& programDir, std::string_view fileName,
                                   ConfigFileMode mode, GlideSettings& s);
// SoftGPU knows Load and Save only. A missing file is created empty on load.
ConfigFileResult ProcessConfigFile(const std::string& programDir, std::string_view fileName,
                                   ConfigFileMode mode, SoftGpuSettings& s);

// One renderer of the set by page index (0..3); Ignored for another index.
ConfigFileResult ProcessRendererConfigFile(const std::string& programDir, std::string_view configName,
                                           int index, ConfigFileMode mode, RendererSettingsSet& set);

// Loads the four files of a configuration name in page order (name + "D3D.cfg", ...).
void LoadRendererFiles(const std::string& programDir, std::string_view configName, RendererSettingsSet& set);
// Ensures rcfg/ and saves the four files in page order; false when any was not written.
bool SaveRendererFiles(const std::string& programDir, std::string_view configName,
                       const RendererSettingsSet& set);

// Whether the launch names the SoftGPU file of a configuration: its [KivoGUI] CfgFile (default on).
// Reads without creating the file.
bool SoftGpuUsesConfigFile(const std::string& programDir, std::string_view configName);

// Creates every missing directory level of `path` (absolute, may end in '/'); true when it exists after.
bool EnsureRendererDirectory(const std::string& path);
