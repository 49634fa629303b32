/*
 * Exercises the renderer configuration files for D3D, Glide and SoftGPU settings: save-then-load
 * round trips, reading rules applied to hand-written text, byte-exact defaults, and the results
 * ProcessConfigFile gives for missing files, empty names, names leaving the directory and
 * unwritable places. Each file lives under rcfg/ inside a TempDir and is named from a game name
 * plus a renderer suffix. D3D and Glide line files are rewritten whole on save, while the
 * sectioned SoftGPU file keeps keys it does not know. Loads start from values unlike the saved
 * ones, so a field the loader skipped shows up as a mismatch.
 */
#include "renderer/RendererFiles.h"

#include "app/IniFile.h"
#include "renderer/RendererTypes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// These are the exact bytes of a default D3D file: two comment lines, then one Key=value line per
// field in a fixed order, each ending in CRLF.
const char kD3DDefaultsFile[] =
    "; renderer settings\r\n; Created with Kivo Gui\r\n"
    "XSize=640\r\nYSize=480\r\nFullScreen=0\r\nColorDepth=16\r\nScanLines=0\r\n"
    "Filtering=0\r\nBlending=0\r\nDithering=0\r\nShowFPS=1\r\nFrameLimitation=1\r\n"
    "FrameSkipping=0\r\nFramerateDetection=1\r\nFramerateManual=60\r\n"
    "TextureType=0\r\nTextureCaching=0\r\nEnableKeys=1\r\n";

// Glide Key_ lines hold hex codes from the Glide key table, not positions. For example,
// Key_ShowFPS=0x2D is position 23, as the ExactCode rule shows.
const char kGlideDefaultsFile[] = "; renderer settings\r\n; Created with Kivo Gui\r\n"
                                  "Resolution=7\r\nFiltering=2\r\nShowFPS=0\r\nFrameLimitation=1\r\n"
                                  "FrameSkipping=0\r\nFramerateDetection=1\r\nFramerateManual=1000\r\n"
                                  "Key_Filtering=0x23\r\nKey_ShowFPS=0x2D\r\nKey_FrameLimitation=0x22\r\n"
                                  "Key_FrameSkipping=0x21\r\nKey_FramerateDetection=0x21\r\n";

// The SoftGPU defaults are grouped into five bracketed sections, and each key is written under its
// own section.
const char kSoftGpuDefaultsFile[] =
    "[screen]\r\nUseDither=0\r\nStretching=0\r\nFullScreen=0\r\nResX=640\r\n"
    "ResY=480\r\n[framerate]\r\nShowFPS=1\r\nUseFrameLimit=1\r\nUseFrameSkip=0\r\n"
    "FPSDetection=2\r\nFrameRate=1000\r\n[fixes]\r\nUseFixes=0\r\nCfgFixes=0\r\n"
    "[KivoGUI]\r\nCfgFile=1\r\n[misc]\r\nScanLines=0\r\n";

// Values every field of which differs from the defaults, to start a load from.
D3DSettings OtherD3D() {
    D3DSettings s;
    s.xSize = "1";
    s.ySize = "2";
    s.fullScreen = true;
    // The default depth is 16. Because a file value of 24 reads back as 32, 32 is a depth that
    // differs from the default and still survives a round trip.
    s.colorDepth = 32;
    s.scanLines = 2;
    s.filtering = 3;
    s.blending = 1;
    s.dithering = true;
    s.showFps = false;
    s.frameLimitation = false;
    s.frameSkipping = true;
    s.framerateDetection = false;
    s.framerateManual = "3";
    s.textureType = 3;
    s.textureCaching = 2;
    s.enableKeys = false;
    return s;
}

// This plays the same role for Glide that OtherD3D plays for D3D. Resolution 23 is the last valid
// list position, since 24 reads as kNoChoice. Key positions 91 to 95 sit at the top of the key
// table, where 96 is already out of range.
GlideSettings OtherGlide() {
    GlideSettings s;
    s.resolution = 23;
    s.filtering = 0;
    s.showFps = true;
    s.frameLimitation = false;
    s.frameSkipping = true;
    s.framerateDetection = false;
    s.framerateManual = "5";
    s.keyFiltering = 95;
    s.keyShowFps = 94;
    s.keyFrameLimitation = 93;
    s.keyFrameSkipping = 92;
    s.keyFramerateDetection = 91;
    return s;
}

// ---- round trips ----------------------------------------------------------------------------------

struct D3DCase {
    const char* name;
    // Edits a default-constructed D3DSettings into the values to be saved.
    std::function<void(D3DSettings&)> change;
};

class D3DRoundTrip : public ::testing::TestWithParam<D3DCase> {};

TEST_P(D3DRoundTrip, SaveThenLoadReproducesEveryValueForBothRenderers) {
    // Two renderer indices share D3DSettings. Index 0 loads over OtherD3D and index 1 loads over
    // the defaults, so both kinds of starting point are covered.
    for (int index : {0, 1}) {
        TempDir dir;
        D3DSettings saved;
        GetParam().change(saved);
        std::string file = RendererFileName("sfex", index);
        // ASSERT stops the test if the save did not report Saved, so no load is tried against a
        // file that may not exist.
        ASSERT_EQ(ProcessConfigFile(dir.Path(), file, ConfigFileMode::Save, saved), ConfigFileResult::Saved);
        D3DSettings loaded = index == 0 ? OtherD3D() : D3DSettings{};
        ASSERT_EQ(ProcessConfigFile(dir.Path(), file, ConfigFileMode::Load, loaded),
                  ConfigFileResult::Loaded);
        EXPECT_EQ(loaded, saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, D3DRoundTrip,
                         ::testing::Values(D3DCase{"Defaults", [](D3DSettings&) {}},
                                           D3DCase{"EveryValueChanged",
                                                   [](D3DSettings& s) { s = OtherD3D(); }},
                                           D3DCase{"NoChoiceInEveryList",
                                                   [](D3DSettings& s) {
                                                       // kNoChoice in every list field must survive the
                                                       // trip. On disk it is written as -1.
                                                       s.scanLines = s.filtering = s.blending = kNoChoice;
                                                       s.textureType = s.textureCaching = kNoChoice;
                                                   }},
                                           D3DCase{"TextsWithInnerBlanksAndEquals",
                                                   [](D3DSettings& s) {
                                                       // Inner blanks, an empty value and an '=' inside the
                                                       // value must all come back unchanged. That means
                                                       // only the first '=' splits a line, and trimming
                                                       // touches only the ends.
                                                       s.xSize = "1 024";
                                                       s.ySize = "";
                                                       s.framerateManual = "a=b";
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GlideCase {
    const char* name;
    std::function<void(GlideSettings&)> change;
};

class GlideRoundTrip : public ::testing::TestWithParam<GlideCase> {};

TEST_P(GlideRoundTrip, SaveThenLoadReproducesEveryValue) {
    TempDir dir;
    GlideSettings saved;
    GetParam().change(saved);
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "gameGlide.cfg", ConfigFileMode::Save, saved),
              ConfigFileResult::Saved);
    // The load starts from OtherGlide, so any key the reader ignores keeps a value that differs
    // from saved.
    GlideSettings loaded = OtherGlide();
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "gameGlide.cfg", ConfigFileMode::Load, loaded),
              ConfigFileResult::Loaded);
    EXPECT_EQ(loaded, saved);
}

INSTANTIATE_TEST_SUITE_P(Values, GlideRoundTrip,
                         ::testing::Values(GlideCase{"Defaults", [](GlideSettings&) {}},
                                           GlideCase{"EveryValueChanged",
                                                     [](GlideSettings& s) { s = OtherGlide(); }},
                                           GlideCase{"KeysGSleepAndLowerCaseCodes",
                                                     [](GlideSettings& s) {
                                                         s.keyFiltering = 42;         // G
                                                         s.keyShowFps = 65;           // Sleep
                                                         s.keyFrameLimitation = 2;    // Clear, 0x0c
                                                         s.keyFrameSkipping = 3;      // Return, 0x0d
                                                         s.keyFramerateDetection = 0; // BackSpace
                                                     }},
                                           GlideCase{"NoChoiceInTheLists",
                                                     [](GlideSettings& s) {
                                                         // Resolution and filtering are the Glide list
                                                         // fields; both must carry kNoChoice through the
                                                         // file.
                                                         s.resolution = kNoChoice;
                                                         s.filtering = kNoChoice;
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SoftGpuCase {
    const char* name;
    std::function<void(SoftGpuSettings&)> change;
};

class SoftGpuRoundTrip : public ::testing::TestWithParam<SoftGpuCase> {};

TEST_P(SoftGpuRoundTrip, SaveThenLoadReproducesEveryValue) {
    TempDir dir;
    SoftGpuSettings saved;
    GetParam().change(saved);
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "gameSoftGPU.cfg", ConfigFileMode::Save, saved),
              ConfigFileResult::Saved);
    // Each bool without a list is flipped and every fix box is ticked before loading, so a field
    // the reader leaves alone makes the comparison fail.
    SoftGpuSettings loaded;
    loaded.useDither = !saved.useDither;
    loaded.fpsDetection = !saved.fpsDetection;
    loaded.cfgFile = !saved.cfgFile;
    for (bool& f : loaded.fixes)
        f = true;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "gameSoftGPU.cfg", ConfigFileMode::Load, loaded),
              ConfigFileResult::Loaded);
    EXPECT_EQ(loaded, saved);
}

// Builds a case with useFixes on and exactly one fix box ticked. Each of the eight cases shows
// that its box maps to a bit of CfgFixes that reads back to the same box.
SoftGpuCase OneFix(const char* name, int box) {
    return {name, [box](SoftGpuSettings& s) {
                s.useFixes = true;
                s.fixes[box] = true;
            }};
}

INSTANTIATE_TEST_SUITE_P(Values, SoftGpuRoundTrip,
                         ::testing::Values(SoftGpuCase{"Defaults", [](SoftGpuSettings&) {}},
                                           SoftGpuCase{"EveryValueChanged",
                                                       [](SoftGpuSettings& s) {
                                                           s.useDither = true;
                                                           // 9 is the last valid Stretching position; 10 reads
                                                           // as kNoChoice in the StretchingBeyondList rule.
                                                           s.stretching = 9;
                                                           s.fullScreen = true;
                                                           s.resX = "1280";
                                                           s.resY = "1024";
                                                           s.showFps = false;
                                                           s.useFrameLimit = false;
                                                           s.useFrameSkip = true;
                                                           s.fpsDetection = false;
                                                           s.frameRate = "59";
                                                           s.useFixes = true;
                                                           for (bool& f : s.fixes)
                                                               f = true;
                                                           s.cfgFile = false;
                                                           s.scanLines = 2;
                                                       }},
                                           OneFix("Fix8000", 0), OneFix("Fix8001", 1), OneFix("Fix8002", 2),
                                           OneFix("Fix8003", 3), OneFix("Fix8004", 4), OneFix("Fix8005", 5),
                                           OneFix("Fix8006", 6), OneFix("Fix8007", 7),
                                           SoftGpuCase{"NoChoiceInTheLists",
                                                       [](SoftGpuSettings& s) {
                                                           s.stretching = kNoChoice;
                                                           s.scanLines = kNoChoice;
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- reading rules on hand-written files ---------------------------------------------------------

struct D3DRule {
    const char* name;
    const char* file;
    std::function<bool(const D3DSettings&)> holds;
};

class D3DReading : public ::testing::TestWithParam<D3DRule> {};

TEST_P(D3DReading, FollowsTheRule) {
    // Starts from OtherD3D, so a rule can check both what a line changes and which fields stay as
    // they were.
    D3DSettings s = OtherD3D();
    ApplyD3DFile(GetParam().file, s);
    EXPECT_TRUE(GetParam().holds(s));
}

// FullScreen is true only for the number 1, so "yes" reads as 0. ColorDepth 24 becomes 32. A
// repeated key keeps its last value. Keys and values are trimmed and cut at ';', and keys match
// with case. A number takes its leading digits with an optional sign, so "+1x" is 1, and no digits
// read as 0. Lines without '=' change nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, D3DReading,
    ::testing::Values(
        D3DRule{"FullScreenYesIsWindow", "FullScreen=yes\n",
                [](const D3DSettings& s) { return !s.fullScreen; }},
        D3DRule{"FullScreenOneIsFullScreen", "FullScreen=0\nFullScreen = 1 ; on\n",
                [](const D3DSettings& s) { return s.fullScreen; }},
        D3DRule{"ColorDepth24Is32", "ColorDepth=24\n",
                [](const D3DSettings& s) { return s.colorDepth == 32; }},
        D3DRule{"ColorDepth16", "ColorDepth=16\r\n", [](const D3DSettings& s) { return s.colorDepth == 16; }},
        D3DRule{"LastLineWins", "XSize=800\r\nXSize=1024\r\n",
                [](const D3DSettings& s) { return s.xSize == "1024"; }},
        D3DRule{"TrimmedAndCutAtSemicolon", "  YSize \t=  600 ; height\r\n",
                [](const D3DSettings& s) { return s.ySize == "600"; }},
        D3DRule{"KeysAreCaseSensitive", "xsize=9\nSHOWFPS=1\n",
                [](const D3DSettings& s) { return s.xSize == "1" && !s.showFps; }},
        D3DRule{"LeadingDigits", "Filtering= 2abc\nShowFPS=+1x\n",
                [](const D3DSettings& s) { return s.filtering == 2 && s.showFps; }},
        D3DRule{"NoDigitsReadAsZero", "Dithering=on\nScanLines=x\n",
                [](const D3DSettings& s) { return !s.dithering && s.scanLines == 0; }},
        D3DRule{"PositionBeyondListIsNoChoice", "Filtering=4\nBlending=-3\nTextureType=99999999999\n",
                [](const D3DSettings& s) {
                    // 4 is past the Filtering list, -3 is negative, and 99999999999 does not fit
                    // in an int; each is expected to end as kNoChoice.
                    return s.filtering == kNoChoice && s.blending == kNoChoice && s.textureType == kNoChoice;
                }},
        D3DRule{"CommentsAndLinesWithoutEqualsChangeNothing", "; renderer settings\n; XSize 5\n\nXSize\n",
                [](const D3DSettings& s) { return s == OtherD3D(); }},
        D3DRule{"UnnamedKeysKeepTheirValues", "EnableKeys=1\n",
                [](const D3DSettings& s) {
                    // Only EnableKeys changes. Every other field keeps its OtherD3D value, so a
                    // key absent from the file leaves its field untouched rather than resetting
                    // it.
                    D3DSettings expected = OtherD3D();
                    expected.enableKeys = true;
                    return s == expected;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct GlideRule {
    const char* name;
    const char* file;
    std::function<bool(const GlideSettings&)> holds;
};

class GlideReading : public ::testing::TestWithParam<GlideRule> {};

TEST_P(GlideReading, FollowsTheRule) {
    // Starts from OtherGlide so that a rule expecting 0 proves the reader actually wrote that
    // value.
    GlideSettings s = OtherGlide();
    ApplyGlideFile(GetParam().file, s);
    EXPECT_TRUE(GetParam().holds(s));
}

// A Key_ value is looked up by exact hex code after trimming and cutting at ';'. "0x2D" is
// position 23 and "0x47" is 42. Lower-case "0x2d", an empty value and a bare position like "42"
// all become 0, the BackSpace row, not kNoChoice. Resolution 23 is kept and 24 becomes kNoChoice.
INSTANTIATE_TEST_SUITE_P(
    Rules, GlideReading,
    ::testing::Values(GlideRule{"LowerCaseCodeIsBackSpace", "Key_ShowFPS=0x2d\n",
                                [](const GlideSettings& s) { return s.keyShowFps == 0; }},
                      GlideRule{"ExactCode", "Key_ShowFPS=0x2D\n",
                                [](const GlideSettings& s) { return s.keyShowFps == 23; }},
                      GlideRule{"EmptyCodeIsBackSpace", "Key_Filtering=\n",
                                [](const GlideSettings& s) { return s.keyFiltering == 0; }},
                      GlideRule{"PositionIsNotACode", "Key_Filtering=42\n",
                                [](const GlideSettings& s) { return s.keyFiltering == 0; }},
                      GlideRule{"CodeTrimmed", "Key_FrameSkipping =  0x47  ;G\n",
                                [](const GlideSettings& s) { return s.keyFrameSkipping == 42; }},
                      GlideRule{"ResolutionBeyondList", "Resolution=24\n",
                                [](const GlideSettings& s) { return s.resolution == kNoChoice; }},
                      GlideRule{"ResolutionLast", "Resolution=23\n",
                                [](const GlideSettings& s) { return s.resolution == 23; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files as written ------------------------------------------------------------------------------

TEST(RendererFiles, DefaultsAreWrittenByteForByte) {
    // The D3D and Glide serializers are compared directly with the byte-exact defaults, CRLF line
    // endings included.
    EXPECT_EQ(SerializeD3DFile(D3DSettings{}), kD3DDefaultsFile);
    EXPECT_EQ(SerializeGlideFile(GlideSettings{}), kGlideDefaultsFile);

    TempDir dir;
    // The SoftGPU file is only produced through ProcessConfigFile, so this part saves into rcfg/
    // and reads the file back.
    SoftGpuSettings soft;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "defaultSoftGPU.cfg", ConfigFileMode::Save, soft),
              ConfigFileResult::Saved);
    EXPECT_EQ(*dir.Read("rcfg/defaultSoftGPU.cfg"), kSoftGpuDefaultsFile);
}

TEST(RendererFiles, NoChoiceIsWrittenAsMinusOneAndAsAnEmptyKey) {
    D3DSettings d3d;
    // A list field holding kNoChoice, or any position beyond its list such as textureCaching 7, is
    // written as -1.
    d3d.scanLines = kNoChoice;
    d3d.textureCaching = 7; // beyond its list
    std::string text = SerializeD3DFile(d3d);
    EXPECT_NE(text.find("\r\nScanLines=-1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nTextureCaching=-1\r\n"), std::string::npos);

    GlideSettings glide;
    // A Glide key with no row, whether kNoChoice or 96, is written with an empty value. Valid
    // positions write their table code in the table's own letter case: 42 gives 0x47, 65 gives
    // 0x5F and 2 gives 0x0c.
    glide.keyFiltering = kNoChoice;
    glide.keyShowFps = 96;
    glide.keyFrameLimitation = 42;
    glide.keyFrameSkipping = 65;
    glide.keyFramerateDetection = 2;
    text = SerializeGlideFile(glide);
    EXPECT_NE(text.find("\r\nKey_Filtering=\r\nKey_ShowFPS=\r\nKey_FrameLimitation=0x47\r\n"
                        "Key_FrameSkipping=0x5F\r\nKey_FramerateDetection=0x0c\r\n"),
              std::string::npos);
}

TEST(RendererFiles, TextValuesCannotStartNewLines) {
    D3DSettings s;
    // CR and LF are dropped from a text value, so the injected text stays inside one XSize line.
    // Reading the file back therefore leaves fullScreen false.
    s.xSize = "800\r\nFullScreen=1";
    std::string text = SerializeD3DFile(s);
    EXPECT_NE(text.find("\r\nXSize=800FullScreen=1\r\n"), std::string::npos);
    D3DSettings back;
    ApplyD3DFile(text, back);
    EXPECT_FALSE(back.fullScreen);
}

TEST(RendererFiles, SaveReplacesTheWholeLineFile) {
    TempDir dir;
    // The D3D save writes every line from the settings, so the unknown key and the old XSize line
    // both disappear.
    dir.Write("rcfg/xD3D.cfg", "Unknown=1\nXSize=1\n");
    D3DSettings s;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "xD3D.cfg", ConfigFileMode::Save, s), ConfigFileResult::Saved);
    EXPECT_EQ(*dir.Read("rcfg/xD3D.cfg"), kD3DDefaultsFile);
}

// ---- ProcessConfigFile: missing files, defaults, refusals --------------------------------------------

TEST(RendererFiles, LoadingAMissingLineFileWritesItWithTheDefaults) {
    // Loading a missing D3D or Glide file resets the settings to defaults, creates rcfg/, writes
    // the default file and returns DefaultsWritten.
    TempDir dir; // no rcfg/ yet
    D3DSettings d3d = OtherD3D();
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "streetexD3D.cfg", ConfigFileMode::Load, d3d),
              ConfigFileResult::DefaultsWritten);
    EXPECT_EQ(d3d, D3DSettings{});
    EXPECT_EQ(*dir.Read("rcfg/streetexD3D.cfg"), kD3DDefaultsFile);

    GlideSettings glide = OtherGlide();
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "streetexGlide.cfg", ConfigFileMode::Load, glide),
              ConfigFileResult::DefaultsWritten);
    EXPECT_EQ(glide, GlideSettings{});
    EXPECT_EQ(*dir.Read("rcfg/streetexGlide.cfg"), kGlideDefaultsFile);
}

TEST(RendererFiles, DefaultsWithoutANameAreShownButNotWritten) {
    // With an empty name, both Defaults and Load reset the settings and return DefaultsShown, and
    // no rcfg directory is created.
    TempDir dir;
    D3DSettings s = OtherD3D();
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "", ConfigFileMode::Defaults, s),
              ConfigFileResult::DefaultsShown);
    EXPECT_EQ(s, D3DSettings{});
    s = OtherD3D();
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "", ConfigFileMode::Load, s), ConfigFileResult::DefaultsShown);
    EXPECT_EQ(s, D3DSettings{});
    EXPECT_FALSE(dir.Exists("rcfg"));
}

TEST(RendererFiles, NamesLeavingTheDirectoryAreRefused) {
    TempDir dir;
    // This file sits beside rcfg/, so it could only be reached through a name containing "../".
    dir.Write("secretD3D.cfg", "XSize=9\n");
    // Names containing a slash, or equal to "..", are refused for D3D load and save and for
    // SoftGPU save. A refused load still resets the settings to their defaults.
    for (const char* name : {"../secretD3D.cfg", "a/bD3D.cfg", ".."}) {
        D3DSettings d3d = OtherD3D();
        EXPECT_EQ(ProcessConfigFile(dir.Path(), name, ConfigFileMode::Load, d3d), ConfigFileResult::Refused)
            << name;
        EXPECT_EQ(d3d, D3DSettings{});
        EXPECT_EQ(ProcessConfigFile(dir.Path(), name, ConfigFileMode::Save, d3d), ConfigFileResult::Refused);
        SoftGpuSettings soft;
        EXPECT_EQ(ProcessConfigFile(dir.Path(), name, ConfigFileMode::Save, soft), ConfigFileResult::Refused);
    }
    EXPECT_EQ(*dir.Read("secretD3D.cfg"), "XSize=9\n");
    EXPECT_FALSE(dir.Exists("rcfg/a"));
}

TEST(RendererFiles, SaveIntoAnUnwritablePlaceWritesNothing) {
    TempDir dir;
    // A plain file named rcfg takes the place of the directory. Saves then report NotWritten, and
    // the D3D load falls back to DefaultsShown.
    dir.Write("rcfg", "a file where the directory should be");
    D3DSettings d3d;
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "xD3D.cfg", ConfigFileMode::Save, d3d),
              ConfigFileResult::NotWritten);
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "xD3D.cfg", ConfigFileMode::Load, d3d),
              ConfigFileResult::DefaultsShown);
    SoftGpuSettings soft;
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "xSoftGPU.cfg", ConfigFileMode::Save, soft),
              ConfigFileResult::NotWritten);
}

// ---- SoftGPU ------------------------------------------------------------------------------------------

TEST(SoftGpuFile, KeepsForeignKeysAndSectionsOnSave) {
    TempDir dir;
    // A SoftGPU load reads only the keys it knows. The save updates those keys in place, appends
    // missing known keys to their section and adds missing sections at the end, while
    // ScanLineBrightness and the [plugin] section are kept. CfgFixes=3 ticks boxes 0 and 1 and is
    // saved as 3 again. The leading comment line comes back with '=' appended.
    dir.Write("rcfg/gSoftGPU.cfg", "; plug-in file\r\n[screen]\r\nResX=800\r\nScanLineBrightness=42\r\n"
                                   "[plugin]\r\nVersion=1.17\r\n[fixes]\r\nCfgFixes=3\r\n");
    SoftGpuSettings s;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "gSoftGPU.cfg", ConfigFileMode::Load, s),
              ConfigFileResult::Loaded);
    EXPECT_EQ(s.resX, "800");
    EXPECT_TRUE(s.fixes[0] && s.fixes[1] && !s.fixes[2]);
    s.resX = "1024";
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "gSoftGPU.cfg", ConfigFileMode::Save, s),
              ConfigFileResult::Saved);
    EXPECT_EQ(
        *dir.Read("rcfg/gSoftGPU.cfg"),
        "; plug-in file=\r\n[screen]\r\nResX=1024\r\nScanLineBrightness=42\r\nUseDither=0\r\n"
        "Stretching=0\r\nFullScreen=0\r\nResY=480\r\n[plugin]\r\nVersion=1.17\r\n[fixes]\r\nCfgFixes=3\r\n"
        "UseFixes=0\r\n[framerate]\r\nShowFPS=1\r\nUseFrameLimit=1\r\nUseFrameSkip=0\r\nFPSDetection=2\r\n"
        "FrameRate=1000\r\n[KivoGUI]\r\nCfgFile=1\r\n[misc]\r\nScanLines=0\r\n");
}

TEST(SoftGpuFile, MissingFileShowsDefaultsAndWritesNothing) {
    // The rcfg/keep file only makes rcfg/ exist. A missing SoftGPU file then still counts as
    // Loaded and resets the settings to defaults, but nothing is written.
    TempDir dir;
    dir.Write("rcfg/keep", "");
    SoftGpuSettings s;
    s.cfgFile = false;
    s.fixes[7] = true;
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "newSoftGPU.cfg", ConfigFileMode::Load, s),
              ConfigFileResult::Loaded);
    EXPECT_EQ(s, SoftGpuSettings{});
    // A file comes into being only through its atomic write.
    EXPECT_FALSE(dir.Exists("rcfg/newSoftGPU.cfg"));
}

// In Defaults mode the SoftGPU path returns Ignored, keeps the settings as given and creates no
// directory.
TEST(SoftGpuFile, DefaultsModeDoesNothing) {
    TempDir dir;
    SoftGpuSettings s;
    s.resX = "1";
    EXPECT_EQ(ProcessConfigFile(dir.Path(), "xSoftGPU.cfg", ConfigFileMode::Defaults, s),
              ConfigFileResult::Ignored);
    EXPECT_EQ(s.resX, "1");
    EXPECT_FALSE(dir.Exists("rcfg"));
}

struct SoftRule {
    const char* name;
    const char* file;
    std::function<bool(const SoftGpuSettings&)> holds;
};

class SoftGpuReading : public ::testing::TestWithParam<SoftRule> {};

TEST_P(SoftGpuReading, FollowsTheRule) {
    TempDir dir;
    dir.Write("rcfg/tSoftGPU.cfg", GetParam().file);
    SoftGpuSettings s;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "tSoftGPU.cfg", ConfigFileMode::Load, s),
              ConfigFileResult::Loaded);
    EXPECT_TRUE(GetParam().holds(s));
}

// FPSDetection=2 ticks the box and 1 leaves it unticked. FullScreen is ticked only by 1. Section
// and key names match without regard to case, unlike the D3D keys. A ';' cuts a text value.
// CfgFixes keeps only its low eight bits, so 256 ticks nothing, and bit 3 ticks box 4 while bit 4
// does not tick box 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, SoftGpuReading,
    ::testing::Values(SoftRule{"FpsDetection1IsUnticked", "[framerate]\nFPSDetection=1\n",
                               [](const SoftGpuSettings& s) { return !s.fpsDetection; }},
                      SoftRule{"FpsDetection2IsTicked", "[framerate]\nFPSDetection=2\n",
                               [](const SoftGpuSettings& s) { return s.fpsDetection; }},
                      SoftRule{"FullScreenOnlyForOne", "[screen]\nFullScreen=2\n",
                               [](const SoftGpuSettings& s) { return !s.fullScreen; }},
                      SoftRule{"SectionsAndKeysWithoutCase", "[SCREEN]\nfullscreen=1\n[kivogui]\ncfgfile=0\n",
                               [](const SoftGpuSettings& s) { return s.fullScreen && !s.cfgFile; }},
                      SoftRule{"CommentCutFromText", "[screen]\nResX=320;wide\n",
                               [](const SoftGpuSettings& s) { return s.resX == "320"; }},
                      SoftRule{"HigherFixBitsDropped", "[fixes]\nCfgFixes=256\n",
                               [](const SoftGpuSettings& s) {
                                   // Any ticked box breaks the rule.
                                   for (bool f : s.fixes)
                                       if (f)
                                           return false;
                                   return true;
                               }},
                      SoftRule{"Bit3IsBox8004Bit4IsBox8003", "[fixes]\nCfgFixes=8\n",
                               [](const SoftGpuSettings& s) { return s.fixes[4] && !s.fixes[3]; }},
                      SoftRule{"StretchingBeyondList", "[screen]\nStretching=10\n",
                               [](const SoftGpuSettings& s) { return s.stretching == kNoChoice; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftGpuFile, FpsDetectionAndFixesAreWrittenAsStored) {
    TempDir dir;
    // CfgFixes=511 loads as eight ticked boxes and is saved as 255, with bit 8 dropped. An
    // unticked fpsDetection is saved as 1, and once it is set to true it is saved as 2.
    dir.Write("rcfg/tSoftGPU.cfg", "[fixes]\nCfgFixes=511\n[framerate]\nFPSDetection=1\n");
    SoftGpuSettings s;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "tSoftGPU.cfg", ConfigFileMode::Load, s),
              ConfigFileResult::Loaded);
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "tSoftGPU.cfg", ConfigFileMode::Save, s),
              ConfigFileResult::Saved);
    CIniFile ini;
    ASSERT_TRUE(ini.Open(dir / "rcfg/tSoftGPU.cfg"));
    EXPECT_EQ(ini.GetRawValue("fixes", "CfgFixes"), "255");
    EXPECT_EQ(ini.GetRawValue("framerate", "FPSDetection"), "1");
    s.fpsDetection = true;
    ASSERT_EQ(ProcessConfigFile(dir.Path(), "tSoftGPU.cfg", ConfigFileMode::Save, s),
              ConfigFileResult::Saved);
    ASSERT_TRUE(ini.Open(dir / "rcfg/tSoftGPU.cfg"));
    EXPECT_EQ(ini.GetRawValue("framerate", "FPSDetection"), "2");
}

TEST(SoftGpuFile, ConfigFileOptionForTheLaunch) {
    TempDir dir;
    // With no file for the game, SoftGpuUsesConfigFile returns true and does not create the file.
    // A file holding CfgFile=0 makes it false for that game only, so the name "other" stays true.
    EXPECT_TRUE(SoftGpuUsesConfigFile(dir.Path(), "temp"));
    EXPECT_FALSE(dir.Exists("rcfg/tempSoftGPU.cfg"));
    dir.Write("rcfg/tempSoftGPU.cfg", "[KivoGUI]\r\nCfgFile=0\r\n");
    EXPECT_FALSE(SoftGpuUsesConfigFile(dir.Path(), "temp"));
    EXPECT_TRUE(SoftGpuUsesConfigFile(dir.Path(), "other"));
}

// ---- the four pages of one configuration -------------------------------------------------------------

TEST(RendererFiles, SaveAndLoadTheFourFilesOfAConfiguration) {
    // SaveRendererFiles writes the four files for one game name, and LoadRendererFiles reads them
    // back into a RendererSettingsSet. ProcessRendererConfigFile picks a single file by renderer
    // index: index 2 writes only the Glide file, and index 4 returns Ignored.
    TempDir dir;
    RendererSettingsSet saved;
    saved.d3d = OtherD3D();
    saved.openGL.xSize = "320";
    saved.glide = OtherGlide();
    saved.softGpu.fixes[5] = true;
    ASSERT_TRUE(SaveRendererFiles(dir.Path(), "sfex", saved));
    for (const char* f :
         {"rcfg/sfexD3D.cfg", "rcfg/sfexOpenGL.cfg", "rcfg/sfexGlide.cfg", "rcfg/sfexSoftGPU.cfg"})
        EXPECT_TRUE(dir.Exists(f)) << f;
    RendererSettingsSet loaded;
    LoadRendererFiles(dir.Path(), "sfex", loaded);
    EXPECT_EQ(loaded, saved);

    RendererSettingsSet temp;
    EXPECT_EQ(ProcessRendererConfigFile(dir.Path(), "temp", 2, ConfigFileMode::Save, saved),
              ConfigFileResult::Saved);
    EXPECT_TRUE(dir.Exists("rcfg/tempGlide.cfg"));
    EXPECT_FALSE(dir.Exists("rcfg/tempD3D.cfg"));
    EXPECT_EQ(ProcessRendererConfigFile(dir.Path(), "temp", 4, ConfigFileMode::Save, temp),
              ConfigFileResult::Ignored);
}

} // namespace
