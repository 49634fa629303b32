/*
 * Reads and writes the per-renderer settings files. D3D and Glide settings use line files: a
 * LineKey table binds each key to a member pointer and a kind. ApplyLineFile parses text onto a
 * struct, and SerializeLineFile writes every table key back in table order under two header lines.
 * SoftGPU settings live in an INI file read through CIniFile with fixed section, key and default
 * triples. ProcessRendererConfigFile picks the ProcessConfigFile overload from a renderer index,
 * which lets LoadRendererFiles and SaveRendererFiles walk indexes 0..kRendererCount-1.
 */
#include "renderer/RendererFiles.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/TextLines.h"
#include "renderer/GlideKeys.h"
#include "renderer/LineFile.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view kHeader1 = "; renderer settings";
constexpr std::string_view kHeader2 = "; Created with Kivo Gui";

// Chooses how ApplyLine parses and FormatLine writes a value, and which LineKey member pointer is
// used. Text uses text, Check and FullScreen use flag, and ColorDepth, Combo and GlideKey use
// number.
enum class KeyKind { Text, Check, FullScreen, ColorDepth, Combo, GlideKey };

// One key of a line file, bound to its member; the tables below fix the written order.
template <class S> struct LineKey {
    // Compared exactly with each parsed key and written out as is.
    std::string_view key;
    KeyKind kind;
    // Only the pointer matching kind is set by the builders below; the other two stay null and are
    // never dereferenced for that row.
    std::string S::*text = nullptr;
    bool S::*flag = nullptr;
    int S::*number = nullptr;
    int items = 0; // Combo: number of list items
};

// Builders fill the positional fields, so each table row names only what its kind needs.
template <class S> constexpr LineKey<S> TextKey(std::string_view k, std::string S::*m) {
    return {k, KeyKind::Text, m, nullptr, nullptr, 0};
}
template <class S> constexpr LineKey<S> FlagKey(std::string_view k, KeyKind kind, bool S::*m) {
    return {k, kind, nullptr, m, nullptr, 0};
}
template <class S>
constexpr LineKey<S> NumberKey(std::string_view k, KeyKind kind, int S::*m, int items = 0) {
    return {k, kind, nullptr, nullptr, m, items};
}

using D = D3DSettings;
// Row order is the written line order. FullScreen and ColorDepth have their own kinds because they
// read differently from Check and Combo.
const LineKey<D> kD3DKeys[] = {
    TextKey<D>("XSize", &D::xSize),
    TextKey<D>("YSize", &D::ySize),
    FlagKey<D>("FullScreen", KeyKind::FullScreen, &D::fullScreen),
    NumberKey<D>("ColorDepth", KeyKind::ColorDepth, &D::colorDepth),
    NumberKey<D>("ScanLines", KeyKind::Combo, &D::scanLines, kD3DScanLinesItems),
    NumberKey<D>("Filtering", KeyKind::Combo, &D::filtering, kD3DFilteringItems),
    NumberKey<D>("Blending", KeyKind::Combo, &D::blending, kD3DBlendingItems),
    FlagKey<D>("Dithering", KeyKind::Check, &D::dithering),
    FlagKey<D>("ShowFPS", KeyKind::Check, &D::showFps),
    FlagKey<D>("FrameLimitation", KeyKind::Check, &D::frameLimitation),
    FlagKey<D>("FrameSkipping", KeyKind::Check, &D::frameSkipping),
    FlagKey<D>("FramerateDetection", KeyKind::Check, &D::framerateDetection),
    TextKey<D>("FramerateManual", &D::framerateManual),
    NumberKey<D>("TextureType", KeyKind::Combo, &D::textureType, kD3DTextureTypeItems),
    NumberKey<D>("TextureCaching", KeyKind::Combo, &D::textureCaching, kD3DTextureCachingItems),
    FlagKey<D>("EnableKeys", KeyKind::Check, &D::enableKeys),
};

using G = GlideSettings;
// The Key_* members hold list positions in memory, but the file holds Glide key code text,
// converted through ConvertGlideKey in both directions.
const LineKey<G> kGlideKeys[] = {
    NumberKey<G>("Resolution", KeyKind::Combo, &G::resolution, kGlideResolutionItems),
    NumberKey<G>("Filtering", KeyKind::Combo, &G::filtering, kGlideFilteringItems),
    FlagKey<G>("ShowFPS", KeyKind::Check, &G::showFps),
    FlagKey<G>("FrameLimitation", KeyKind::Check, &G::frameLimitation),
    FlagKey<G>("FrameSkipping", KeyKind::Check, &G::frameSkipping),
    FlagKey<G>("FramerateDetection", KeyKind::Check, &G::framerateDetection),
    TextKey<G>("FramerateManual", &G::framerateManual),
    NumberKey<G>("Key_Filtering", KeyKind::GlideKey, &G::keyFiltering),
    NumberKey<G>("Key_ShowFPS", KeyKind::GlideKey, &G::keyShowFps),
    NumberKey<G>("Key_FrameLimitation", KeyKind::GlideKey, &G::keyFrameLimitation),
    NumberKey<G>("Key_FrameSkipping", KeyKind::GlideKey, &G::keyFrameSkipping),
    NumberKey<G>("Key_FramerateDetection", KeyKind::GlideKey, &G::keyFramerateDetection),
};

// A position beyond its list shows no choice (and is written back as -1).
int ComboPosition(int value, int items) {
    // With 3 items, 2 stays 2, while 3 or -5 become kNoChoice.
    return value >= 0 && value < items ? value : kNoChoice;
}

template <class S> void ApplyLine(const LineKey<S>& k, std::string_view value, S& s) {
    switch (k.kind) {
    case KeyKind::Text:
        s.*k.text = std::string(value);
        break;
    case KeyKind::Check:
        // Any nonzero leading number ticks the box, so "2" reads as on.
        s.*k.flag = ParseLeadingInt(value) != 0;
        break;
    case KeyKind::FullScreen:
        // Only the exact text "1" turns full screen on; "01" or "2" read as off.
        s.*k.flag = value == "1";
        break;
    case KeyKind::ColorDepth:
        // Anything other than "16", including an empty value, becomes 32.
        s.*k.number = value == "16" ? 16 : 32;
        break;
    case KeyKind::Combo:
        // An out-of-range position is replaced by kNoChoice, not kept.
        s.*k.number = ComboPosition(ParseLeadingInt(value), k.items);
        break;
    case KeyKind::GlideKey:
        // A code outside the table converts to the empty text, which reads as position 0.
        s.*k.number = ParseLeadingInt(ConvertGlideKey(value, 1));
        break;
    }
}

template <class S> std::string FormatLine(const LineKey<S>& k, const S& s) {
    switch (k.kind) {
    case KeyKind::Text:
        return OneLine(s.*k.text);
    case KeyKind::Check:
    case KeyKind::FullScreen:
        return s.*k.flag ? "1" : "0";
    case KeyKind::ColorDepth:
        // Any depth other than 16 is written as 32, matching how ApplyLine reads it back.
        return s.*k.number == 16 ? "16" : "32";
    case KeyKind::Combo:
        return FormatInt(ComboPosition(s.*k.number, k.items));
    case KeyKind::GlideKey:
        // The position goes to decimal text, then to code text: 42 becomes "42", then "0x47". A
        // position outside 0..95 matches no row and writes an empty value.
        return ConvertGlideKey(FormatInt(s.*k.number), 2);
    }
    return {};
}

// Entries are applied in file order, so a repeated key ends with its last value. Unknown keys are
// skipped, and keys absent from the text leave the member as the caller had it.
template <class S, size_t N> void ApplyLineFile(std::string_view text, const LineKey<S> (&keys)[N], S& s) {
    for (const LineFileEntry& e : ParseLineFile(text))
        for (const auto& k : keys)
            if (e.key == k.key)
                ApplyLine(k, e.value, s);
}

// Every table key is written, in table order, after the two header lines, each line ending with
// kEol.
template <class S, size_t N> std::string SerializeLineFile(const LineKey<S> (&keys)[N], const S& s) {
    std::string out;
    out.append(kHeader1).append(kEol).append(kHeader2).append(kEol);
    for (const auto& k : keys)
        out.append(k.key).append("=").append(FormatLine(k, s)).append(kEol);
    return out;
}

// The renderer folder is the path RendererFilePath gives for an empty file name.
std::string RendererDirPath(const std::string& programDir) {
    return RendererFilePath(programDir, "");
}

// Shared Load, Save and Defaults logic for the line-file kinds, with apply and serialize as the
// kind's reader and writer. Load falls into Defaults, and Defaults into Save, through recursive
// calls, so a file that gives no text is refilled with defaults and written in one call.
template <class S>
ConfigFileResult ProcessLineFile(const std::string& programDir, std::string_view fileName,
                                 ConfigFileMode mode, S& s, void (*apply)(std::string_view, S&),
                                 std::string (*serialize)(const S&)) {
    const bool safe = IsSafeFileName(fileName);
    const std::string path = RendererFilePath(programDir, fileName);
    switch (mode) {
    case ConfigFileMode::Load: {
        // A non-empty unsafe name is refused, and the struct is reset so no values from an earlier
        // file linger.
        if (!fileName.empty() && !safe) {
            s = S{};
            return ConfigFileResult::Refused;
        }
        // An empty file (left by a kill or a full disk) counts as missing and gets the defaults.
        auto text = safe ? ReadConfigFile(path) : std::nullopt;
        if (!text)
            return ProcessLineFile(programDir, fileName, ConfigFileMode::Defaults, s, apply, serialize);
        // Applied on top of the current values, not a reset struct: keys missing from the file
        // keep what s already held.
        apply(*text, s);
        return ConfigFileResult::Loaded;
    }
    case ConfigFileMode::Save:
        // An empty name reports that nothing was written rather than a refusal.
        if (!safe)
            return fileName.empty() ? ConfigFileResult::NotWritten : ConfigFileResult::Refused;
        // The folder is made before the write so a first save into a fresh program directory has
        // somewhere to go.
        EnsureRendererDirectory(RendererDirPath(programDir));
        return WriteFileAtomically(path, serialize(s)) ? ConfigFileResult::Saved
                                                       : ConfigFileResult::NotWritten;
    case ConfigFileMode::Defaults:
        // The reset happens before any name check, so even a refused name leaves the struct at its
        // defaults.
        s = S{};
        if (fileName.empty())
            return ConfigFileResult::DefaultsShown;
        if (!safe)
            return ConfigFileResult::Refused;
        // Writes the fresh defaults. The result is DefaultsWritten only when that Save reports
        // Saved; otherwise the defaults are just shown.
        return ProcessLineFile(programDir, fileName, ConfigFileMode::Save, s, apply, serialize) ==
                       ConfigFileResult::Saved
                   ? ConfigFileResult::DefaultsWritten
                   : ConfigFileResult::DefaultsShown;
    }
    // Reached only for a mode outside the three cases.
    return ConfigFileResult::Ignored;
}

// SoftGPU keys: section, key, default.
struct IniKey {
    std::string_view section;
    std::string_view key;
    // Passed to CIniFile as the value for a missing key, so an empty or unopened store reads as
    // these values.
    std::string_view def;
};
constexpr IniKey kUseDither{"screen", "UseDither", "0"};
constexpr IniKey kStretching{"screen", "Stretching", "0"};
constexpr IniKey kFullScreen{"screen", "FullScreen", "0"};
constexpr IniKey kResX{"screen", "ResX", "640"};
constexpr IniKey kResY{"screen", "ResY", "480"};
constexpr IniKey kShowFps{"framerate", "ShowFPS", "1"};
constexpr IniKey kUseFrameLimit{"framerate", "UseFrameLimit", "1"};
constexpr IniKey kUseFrameSkip{"framerate", "UseFrameSkip", "0"};
constexpr IniKey kFpsDetection{"framerate", "FPSDetection", "2"};
constexpr IniKey kFrameRate{"framerate", "FrameRate", "1000"};
constexpr IniKey kUseFixes{"fixes", "UseFixes", "0"};
constexpr IniKey kCfgFixes{"fixes", "CfgFixes", "0"};
constexpr IniKey kCfgFile{"KivoGUI", "CfgFile", "1"};
constexpr IniKey kScanLines{"misc", "ScanLines", "0"};

int GetInt(const CIniFile& ini, const IniKey& k) {
    return ini.GetInt(k.section, k.key, k.def);
}
std::string GetText(const CIniFile& ini, const IniKey& k) {
    return ini.GetValue(k.section, k.key, k.def);
}
void SetInt(CIniFile& ini, const IniKey& k, int v) {
    ini.SetInt(k.section, k.key, v);
}
// Booleans are stored as 1 or 0.
void SetFlag(CIniFile& ini, const IniKey& k, bool v) {
    ini.SetInt(k.section, k.key, v ? 1 : 0);
}
void SetText(CIniFile& ini, const IniKey& k, std::string_view v) {
    ini.SetValue(k.section, k.key, v);
}

bool OpenSoftGpuFile(const std::string& path, CIniFile& ini) {
    // Created when missing, names compared without case, no backup copy.
    return ini.Open(path, false, true, true, false);
}

} // namespace

// Public entry points binding each key table to the shared template code.
void ApplyD3DFile(std::string_view text, D3DSettings& s) {
    ApplyLineFile(text, kD3DKeys, s);
}
void ApplyGlideFile(std::string_view text, GlideSettings& s) {
    ApplyLineFile(text, kGlideKeys, s);
}
std::string SerializeD3DFile(const D3DSettings& s) {
    return SerializeLineFile(kD3DKeys, s);
}
std::string SerializeGlideFile(const GlideSettings& s) {
    return SerializeLineFile(kGlideKeys, s);
}

void ReadSoftGpuSettings(const CIniFile& ini, SoftGpuSettings& s) {
    s.useDither = GetInt(ini, kUseDither) != 0;
    // Out-of-range stretching or scan-line values fall back to kNoChoice here and again on
    // writing.
    s.stretching = ComboPosition(GetInt(ini, kStretching), kSoftGpuStretchingItems);
    // Full screen needs exactly 1, while the other flags take any nonzero value.
    s.fullScreen = GetInt(ini, kFullScreen) == 1;
    s.resX = GetText(ini, kResX);
    s.resY = GetText(ini, kResY);
    s.showFps = GetInt(ini, kShowFps) != 0;
    s.useFrameLimit = GetInt(ini, kUseFrameLimit) != 0;
    s.useFrameSkip = GetInt(ini, kUseFrameSkip) != 0;
    // The box is the stored value minus one: 1 leaves it clear, 2 ticks it.
    s.fpsDetection = GetInt(ini, kFpsDetection) != 1;
    s.frameRate = GetText(ini, kFrameRate);
    s.useFixes = GetInt(ini, kUseFixes) != 0;
    // The stored number is handed to SetSoftGpuFixes to fill s.fixes; WriteSoftGpuSettings folds
    // the fixes back with SoftGpuFixMask.
    SetSoftGpuFixes(GetInt(ini, kCfgFixes), s.fixes);
    s.cfgFile = GetInt(ini, kCfgFile) != 0;
    s.scanLines = ComboPosition(GetInt(ini, kScanLines), kSoftGpuScanLinesItems);
}

void WriteSoftGpuSettings(CIniFile& ini, const SoftGpuSettings& s) {
    SetFlag(ini, kUseDither, s.useDither);
    SetInt(ini, kStretching, ComboPosition(s.stretching, kSoftGpuStretchingItems));
    SetFlag(ini, kFullScreen, s.fullScreen);
    SetText(ini, kResX, s.resX);
    SetText(ini, kResY, s.resY);
    SetFlag(ini, kShowFps, s.showFps);
    SetFlag(ini, kUseFrameLimit, s.useFrameLimit);
    SetFlag(ini, kUseFrameSkip, s.useFrameSkip);
    // A stored 0 or 3 reads as ticked, since only 1 clears the box, so one load and save turns it
    // into 2.
    SetInt(ini, kFpsDetection, s.fpsDetection ? 2 : 1);
    SetText(ini, kFrameRate, s.frameRate);
    SetFlag(ini, kUseFixes, s.useFixes);
    SetInt(ini, kCfgFixes, SoftGpuFixMask(s.fixes));
    SetFlag(ini, kCfgFile, s.cfgFile);
    SetInt(ini, kScanLines, ComboPosition(s.scanLines, kSoftGpuScanLinesItems));
}

ConfigFileResult ProcessConfigFile(const std::string& programDir, std::string_view fileName,
                                   ConfigFileMode mode, D3DSettings& s) {
    return ProcessLineFile(programDir, fileName, mode, s, &ApplyD3DFile, &SerializeD3DFile);
}

ConfigFileResult ProcessConfigFile(const std::string& programDir, std::string_view fileName,
                                   ConfigFileMode mode, GlideSettings& s) {
    return ProcessLineFile(programDir, fileName, mode, s, &ApplyGlideFile, &SerializeGlideFile);
}

// Only Load and Save are handled for SoftGPU; any other mode, Defaults included, returns Ignored.
ConfigFileResult ProcessConfigFile(const std::string& programDir, std::string_view fileName,
                                   ConfigFileMode mode, SoftGpuSettings& s) {
    const std::string path = RendererFilePath(programDir, fileName);
    const bool safe = IsSafeFileName(fileName);
    if (mode == ConfigFileMode::Load) {
        CIniFile ini;
        // For an unsafe name opened stays false, yet ReadSoftGpuSettings still runs on the empty
        // store, so s always ends with either file values or defaults.
        bool opened = safe && OpenSoftGpuFile(path, ini);
        // Not opened: the store is empty, so every value takes its default.
        ReadSoftGpuSettings(ini, s);
        // An empty file on disk (left by a kill or a full disk) is rewritten with the defaults; a
        // missing one is written by the next save.
        if (opened && ini.Empty() && FileExists(path)) {
            WriteSoftGpuSettings(ini, s);
            WriteFileAtomically(path, ini.Serialize());
        }
        // The refusal is reported only after the defaults were read into s.
        if (!safe && !fileName.empty())
            return ConfigFileResult::Refused;
        return opened ? ConfigFileResult::Loaded : ConfigFileResult::DefaultsShown;
    }
    if (mode == ConfigFileMode::Save) {
        if (!safe)
            return fileName.empty() ? ConfigFileResult::NotWritten : ConfigFileResult::Refused;
        // The run-now file may be the first one written, so rcfg/ is made here too.
        EnsureRendererDirectory(RendererDirPath(programDir));
        CIniFile ini;
        if (!OpenSoftGpuFile(path, ini))
            return ConfigFileResult::NotWritten;
        WriteSoftGpuSettings(ini, s);
        // When the values match what the file already held, Saved is reported without touching the
        // disk.
        if (!ini.IsModified())
            return ConfigFileResult::Saved;
        return WriteFileAtomically(path, ini.Serialize()) ? ConfigFileResult::Saved
                                                          : ConfigFileResult::NotWritten;
    }
    return ConfigFileResult::Ignored;
}

// index is taken as a RendererKind; an index matching none of the four cases returns Ignored.
ConfigFileResult ProcessRendererConfigFile(const std::string& programDir, std::string_view configName,
                                           int index, ConfigFileMode mode, RendererSettingsSet& set) {
    const std::string fileName = RendererFileName(configName, index);
    switch (static_cast<RendererKind>(index)) {
    case RendererKind::D3D:
        return ProcessConfigFile(programDir, fileName, mode, set.d3d);
    case RendererKind::OpenGL:
        return ProcessConfigFile(programDir, fileName, mode, set.openGL);
    case RendererKind::Glide:
        return ProcessConfigFile(programDir, fileName, mode, set.glide);
    case RendererKind::SoftGPU:
        return ProcessConfigFile(programDir, fileName, mode, set.softGpu);
    }
    return ConfigFileResult::Ignored;
}

// Results are discarded; each settings struct is left as its Load path set it, file values or
// defaults.
void LoadRendererFiles(const std::string& programDir, std::string_view configName, RendererSettingsSet& set) {
    for (int i = 0; i < kRendererCount; ++i)
        ProcessRendererConfigFile(programDir, configName, i, ConfigFileMode::Load, set);
}

bool SaveRendererFiles(const std::string& programDir, std::string_view configName,
                       const RendererSettingsSet& set) {
    // Made once up front, although each Save also makes sure it exists.
    EnsureRendererDirectory(RendererDirPath(programDir));
    RendererSettingsSet copy = set; // the save does not change the values
    bool all = true;
    // The call sits left of && so every renderer file is still tried after an earlier one fails;
    // all stays true only when each returned Saved.
    for (int i = 0; i < kRendererCount; ++i)
        all = ProcessRendererConfigFile(programDir, configName, i, ConfigFileMode::Save, copy) ==
                  ConfigFileResult::Saved &&
              all;
    return all;
}

bool SoftGpuUsesConfigFile(const std::string& programDir, std::string_view configName) {
    const std::string fileName = RendererFileName(configName, static_cast<int>(RendererKind::SoftGPU));
    CIniFile ini;
    // A file that cannot be opened leaves the store empty, which reads as the default (on).
    if (IsSafeFileName(fileName))
        ini.Open(RendererFilePath(programDir, fileName), false, false, true, false);
    // Any nonzero stored value, or the default, means the file is used; only a stored 0 turns it
    // off.
    return GetInt(ini, kCfgFile) != 0;
}

// The error_code overloads keep filesystem failures from throwing. The result is whether a
// directory exists afterwards, so an already existing folder returns true.
bool EnsureRendererDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}
