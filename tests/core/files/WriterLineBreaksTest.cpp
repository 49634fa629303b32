// Every writer of a line-based or INI file, given a value with line breaks: the file keeps the
// sections and keys (or options) it gets from a plain value, and the value stays on its line.

#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "app/TextLines.h"
#include "controller/ComboFiles.h"
#include "controller/Combos.h"
#include "controller/ControllerLayouts.h"
#include "controller/ControllerSettings.h"
#include "emucfg/EmulatorOptions.h"
#include "launch/GameConfig.h"
#include "renderer/LineFile.h"
#include "renderer/RendererFiles.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "trainer/TrainerIni.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Chooses how Structure reads a written file: Ini through CIniFile sections and keys, Lines
// through ParseLineFile option keys.
enum class Form { Ini, Lines };

// One writer: the file it writes below the directory it is given, how to read that file back, and
// a lambda that puts the value into its text fields and returns whether the write reported
// success.
struct WriterCase {
    const char* name;
    const char* file; // relative to the program directory
    Form form;
    std::function<bool(const std::string& dir, const std::string& value)> write;
};

// Puts the value into text fields of all four renderer settings, so one SaveRendererFiles call
// writes four rcfg files and each row checks its own.
RendererSettingsSet RendererTexts(const std::string& v) {
    RendererSettingsSet set;
    set.d3d.xSize = set.d3d.framerateManual = v;
    set.openGL.ySize = v;
    set.glide.framerateManual = v;
    set.softGpu.resX = set.softGpu.frameRate = v;
    return set;
}

ControllerSettings ControllerTexts(const std::string& v) {
    ControllerSettings s;
    // Slot 0 takes the value as both command and description, while slot 5 pairs a plain command
    // with it, so both halves of a combo are tried.
    s.combos[0] = {v, v};
    s.combos[5] = {"d,,f", v};
    s.errorLogPath = v;
    return s;
}

const std::vector<WriterCase>& Writers() {
    // A function-local static is built on the first call, which happens when the suite below is
    // instantiated.
    static const std::vector<WriterCase> cases = {
        {"IniStore", "plain.ini", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             CIniFile ini;
             ini.Open(dir + "plain.ini", false, true);
             ini.SetValue("all", "test", "k10");
             ini.SetValue("all", "text", v);
             ini.Write();
             // Success here means only that the store kept the path it was opened with; Write's
             // own result is not checked.
             return ini.FilePath() == dir + "plain.ini";
         }},
        {"ProgramSettings", "KiVoGUI.ini", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             CIniFile ini;
             bool ok = ProgramSettings::Open(ini, dir);
             ini.SetValue(ProgramSettings::kPreviousSel.section, ProgramSettings::kPreviousSel.key, v);
             // A second key, so the file has more structure than the hostile value alone.
             ProgramSettings::WriteInt(ini, ProgramSettings::kSortCol, 2);
             return ok; // written by the store's auto-save
         }},
        {"GameConfig", "kgcfg/sfex.cfg", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             GameConfig c;
             c.renderer = v;
             return ProcessGameConfig(dir, "sfex", GameConfigMode::Save, c);
         }},
        {"TrainerIni", "trainer.ini", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             CIniFile ini;
             bool ok = OpenTrainerIni(dir, ini);
             ini.SetValue(kTrainerRegionsSection, "sfex", v);
             ini.SetValue("Street Fighter EX", "cheat1", "1");
             // Only the result of opening is returned; the two values sit in two sections.
             return ok;
         }},
        {"ControllerFile", "pcfg/sfexcp.cfg", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             return SaveControllerSettings(dir, {"sfex", "", "ZN1"}, ControllerTexts(v));
         }},
        {"GameCombos", "pcfg/sfexcp.cfg", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             ComboTable combos;
             combos[0] = {v, "description " + v};
             // Slot 0 carries the value in its command and slot 1 in its description.
             combos[1] = {"d,,f", v};
             return WriteGameCombos(dir, "sfex", combos);
         }},
        {"Layout", "ControllerLayouts.ini", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             CIniFile ini;
             // SaveLayout runs only when the layouts file opens.
             return OpenControllerLayouts(ini, dir) && SaveLayout(ini, "mine", ControllerTexts(v));
         }},
        {"FavouriteCombos", "FavComobo.ini", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             CIniFile ini;
             if (!OpenFavouriteCombos(ini, dir))
                 return false;
             FavouriteComboTable combos;
             combos[0] = {v, v};
             // A second entry, so the written file holds at least two combo entries.
             combos[127] = {"u,d", "description " + v};
             StoreFavouriteCombos(ini, combos);
             return true;
         }},
        {"EmulatorOptions", "kcfg/sfexkivo.cfg", Form::Lines,
         [](const std::string& dir, const std::string& v) {
             EmulatorOptions o;
             o.romsDirectory = v;
             o.soundFilterCutoff = v;
             o.soundSurroundLiteMultiplier = v;
             return SaveEmulatorOptions(dir, "sfex", o);
         }},
        {"RendererD3D", "rcfg/sfexD3D.cfg", Form::Lines,
         [](const std::string& dir, const std::string& v) {
             // The four renderer rows make the same call; each one checks a different output file
             // and form.
             return SaveRendererFiles(dir, "sfex", RendererTexts(v));
         }},
        {"RendererOpenGL", "rcfg/sfexOpenGL.cfg", Form::Lines,
         [](const std::string& dir, const std::string& v) {
             return SaveRendererFiles(dir, "sfex", RendererTexts(v));
         }},
        {"RendererGlide", "rcfg/sfexGlide.cfg", Form::Lines,
         [](const std::string& dir, const std::string& v) {
             return SaveRendererFiles(dir, "sfex", RendererTexts(v));
         }},
        {"RendererSoftGPU", "rcfg/sfexSoftGPU.cfg", Form::Ini,
         [](const std::string& dir, const std::string& v) {
             return SaveRendererFiles(dir, "sfex", RendererTexts(v));
         }},
    };
    return cases;
}

// The sections and keys of an INI file, or the option keys of a line file, in file order.
std::vector<std::string> Structure(const std::string& path, Form form) {
    // For Lines, a missing file reads as empty text and gives no keys; for Ini, a failed Open
    // gives an empty list.
    std::vector<std::string> out;
    if (form == Form::Lines) {
        auto text = TempDir::ReadFile(path);
        for (const auto& e : ParseLineFile(text.value_or("")))
            out.push_back(e.key);
        return out;
    }
    CIniFile ini;
    if (!ini.Open(path))
        return out;
    for (const auto& section : ini.SectionNames()) {
        // Headers are bracketed so that a key moving to another section changes the list.
        out.push_back("[" + section + "]");
        for (const auto& [key, value] : ini.SectionEntries(section))
            out.push_back(key);
    }
    return out;
}

class WriterLineBreaks : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WriterLineBreaks, ValueWithLineBreaksAddsNoSectionKeyOrOption) {
    const WriterCase& w = GetParam();
    RecordingMessageService messages;
    TempDir plainDir;
    // The plain run in its own directory gives the baseline that every hostile value must
    // reproduce.
    ASSERT_TRUE(w.write(plainDir.Path(), "plain"));
    const std::vector<std::string> expected = Structure(plainDir / w.file, w.form);
    // An empty baseline would let every hostile run match it, so it stops the test.
    ASSERT_FALSE(expected.empty());

    for (const char* eol : {"\n", "\r\n", "\r"}) {
        // eol[1] is '\n' for "\r\n" and '\0' for "\r", so the label picks CR LF or CR.
        SCOPED_TRACE(std::string("line break ") + (eol[0] == '\n' ? "LF" : eol[1] ? "CR LF" : "CR"));
        // The value looks like a header, a key and an option in each file format, so any line
        // break that reached the file would add a section, key or option.
        const std::string hostile = std::string("d,,f") + eol + "[all]" + eol + "test=k10" + eol +
                                    "--use-sound=no" + eol + "[Plugins]" + eol + "Renderer=Glide";
        TempDir dir;
        ASSERT_TRUE(w.write(dir.Path(), hostile));
        EXPECT_EQ(Structure(dir / w.file, w.form), expected);
        const std::string bytes = dir.Read(w.file).value_or("");
        // OneLine drops every break, so with "\n" the file must hold
        // "d,,f[all]test=k10--use-sound=no[Plugins]Renderer=Glide" on one line.
        EXPECT_NE(bytes.find(OneLine(hostile)), std::string::npos) << bytes;
    }
    // No writer may show a message for any of the values.
    EXPECT_TRUE(messages.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(AllWriters, WriterLineBreaks, ::testing::ValuesIn(Writers()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreakRule, PredicateAndRemoval) {
    EXPECT_FALSE(HasLineBreak(""));
    // ';' and '=' are not line breaks.
    EXPECT_FALSE(HasLineBreak("./roms dir;x=1"));
    EXPECT_TRUE(HasLineBreak("a\nb"));
    EXPECT_TRUE(HasLineBreak("a\r"));
    // Every CR and LF goes, trailing ones included, and the pieces are joined with no blank.
    EXPECT_EQ(OneLine("100\r\n--use-sound=no\n"), "100--use-sound=no");
    EXPECT_EQ(OneLine("plain"), "plain");
}

} // namespace
