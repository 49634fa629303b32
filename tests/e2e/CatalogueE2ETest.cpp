// The catalogue end to end: kivogui-cli generate-dats runs the stand-in emulator's set list,
// then list and audit read the dats it wrote against real ROM archives.

#include "platform/PosixProcessRunner.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Directory of the built binaries taken from KIVO_BIN_DIR, with a trailing slash. It is empty when
// the variable is unset, and SetUp uses that to skip the suite.
std::string BinDir() {
    const char* dir = std::getenv("KIVO_BIN_DIR");
    return dir ? std::string(dir) + "/" : std::string();
}

// Eight lower-case hex digits with zero padding, the form the set list and the dats use for a CRC.
std::string CrcHex(const std::string& data) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", Crc32(data));
    return buf;
}

// Splits at every separator and keeps empty pieces, so "a\t\tb" gives three parts and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t pos = 0;
    for (;;) {
        size_t end = text.find(sep, pos);
        parts.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos)
            return parts;
        pos = end + 1;
    }
}

// A ROM file of the test's set list: its name and contents.
struct Rom {
    std::string name;
    std::string data;
};

// One set-list record: the header line, then one line per ROM with its name, eight spaces and its
// CRC, then a lone carriage return that ends the record.
std::string Record(const std::string& header, const std::vector<Rom>& roms) {
    std::string r = header + "\n";
    for (const Rom& rom : roms)
        r += rom.name + "        " + CrcHex(rom.data) + "\n";
    return r + "\r";
}

class CatalogueE2E : public ::testing::Test {
protected:
    // Each test uses a program directory whose name holds a blank. It gets its own copy of the
    // kivo executable with all owner permission bits set.
    void SetUp() override {
        if (BinDir().empty())
            GTEST_SKIP() << "KIVO_BIN_DIR is not set";
        prog_ = dir_.Path() + "program dir/";
        fs::create_directories(prog_);
        fs::copy_file(BinDir() + "kivo", prog_ + "kivo", fs::copy_options::overwrite_existing);
        fs::permissions(prog_ + "kivo", fs::perms::owner_all);
    }
    // Puts the CLI path and --program-dir in front of the arguments so every command works on this
    // test's program directory.
    SpawnCapture Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {BinDir() + "kivogui-cli", "--program-dir", prog_});
        return SpawnCaptured(args, "", dir_.Path(), 64u << 20);
    }
    std::string Read(const std::string& name) {
        // A missing file reads as "<missing>", so a comparison fails with a readable value.
        return TempDir::ReadFile(prog_ + name).value_or("<missing>");
    }
    // The file names in dats/, or an empty set when the directory doesn't exist.
    std::set<std::string> Dats() {
        std::set<std::string> names;
        if (fs::exists(prog_ + "dats"))
            for (const auto& e : fs::directory_iterator(prog_ + "dats"))
                names.insert(e.path().filename().string());
        return names;
    }
    // Writes roms/<set>.zip with the given members; each member's data sets the CRC that list and
    // audit compare against the dats.
    void Zip(const std::string& set, const std::vector<Rom>& members) {
        ZipWriter zip;
        for (const Rom& m : members)
            zip.Add(m.name, m.data);
        ASSERT_TRUE(zip.WriteTo(prog_ + "roms/" + set + ".zip"));
    }

    TempDir dir_;
    std::string prog_;
};

TEST_F(CatalogueE2E, BuiltInListGivesDatsForEveryBoard) {
    SpawnCapture run = Cli({"generate-dats"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dats = Dats();
    // No set-list file is written here, so generate-dats works from what the emulator reports
    // without one.
    EXPECT_GE(dats.size(), 71u);
    std::set<std::string> boards;
    int withParent = 0, withBios = 0;
    for (const auto& name : dats) {
        std::string text = Read("dats/" + name);
        size_t s = text.find("\r\nSystem=");
        ASSERT_NE(s, std::string::npos) << name;
        // Takes the text after "\r\nSystem=" (9 characters) up to the next line end. Searching
        // from s + 2 skips the CRLF in front of System=, so the line end found is the one after
        // the board name.
        boards.insert(text.substr(s + 9, text.find("\r\n", s + 2) - s - 9));
        withParent += text.find("\r\nParent=") != std::string::npos;
        withBios += text.find("\r\nBios=") != std::string::npos;
        EXPECT_NE(text.find("\r\nRomInfo="), std::string::npos) << name;
        // Every dat ends with the Comments line; 15 is the length of "Comments=none\r\n".
        EXPECT_EQ(text.substr(text.size() - 15), "Comments=none\r\n") << name;
    }
    EXPECT_EQ(boards, (std::set<std::string>{"ZN1", "ZN2", "RZ", "FX1", "S11", "KN1", "S12", "TPS"}));
    EXPECT_GT(withParent, 0);
    EXPECT_GT(withBios, 0);
    std::string table = Read("gamenum.dat");
    // The first 20 bytes are the "[Game type]" header line (13 bytes) and the entry for number 1
    // (7 bytes).
    EXPECT_EQ(table.substr(0, 20), "[Game type]\r\n1=ZN1\r\n");
    EXPECT_NE(table.find("\r\n71=ZN1\r\n"), std::string::npos);
}

TEST_F(CatalogueE2E, MissingEmulatorFailsAndLeavesNoDats) {
    // Removing the copy and limiting PATH to the temp directory leaves no emulator to run.
    fs::remove(prog_ + "kivo");
    // Nothing called kivo on PATH either.
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", dir_.Path().c_str(), 1);
    // An old dat is put in place first to show that a failed generate still clears dats/.
    dir_.Write("program dir/dats/old.dat", "Name=old\r\n");
    SpawnCapture run = Cli({"generate-dats"});
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Failed to run command line"), std::string::npos) << run.output;
    EXPECT_TRUE(Dats().empty());
}

TEST_F(CatalogueE2E, BadUsageIsExitTwo) {
    // An extra argument is a usage error, which gives exit status 2.
    EXPECT_EQ(Cli({"generate-dats", "extra"}).exitCode, 2);
}

TEST_F(CatalogueE2E, GeneratedDatsListAndAuditAgainstArchives) {
    const std::vector<Rom> good = {{"good.1a", "good one"}, {"good.2a", "good two"}};
    const Rom cloneOwn = {"clone.1a", "clone one"};
    const Rom bios = {"mybios.bin", "the bios"};
    const std::vector<Rom> withBios = {{"wb.1a", "with bios one"}};
    const Rom nobiosFile = {"nb.1a", "needs absent bios"};
    const std::vector<Rom> partial = {{"partial.1a", "partial one"}, {"partial.2a", "partial two"}};
    const Rom absent = {"absent.1a", "absent one"};

    // The first line is a banner, and each Record after it is one set. The brackets in a header
    // hold the set name, optionally followed by a parent: or BIOS: entry.
    std::string list = "KiVo test list\n";
    list += Record("Good Game [good]", good);
    // The clone lists its own file and one file from its parent; the clone's archive holds only
    // its own file.
    list += Record("Clone Game [clone,parent:good]", {cloneOwn, good[1]});
    list += Record("Bios Game [withbios,BIOS:mybios]", {bios, withBios[0]});
    // nobios names a BIOS set that has neither a record nor an archive.
    list += Record("No Bios Game [nobios,BIOS:gonebios]", {{"gone.bin", "gone"}, nobiosFile});
    list += Record("Partial Game [partial]", partial);
    list += Record("Absent Game [absent]", {absent});
    // A set name that climbs out of dats/ is refused and reported instead of being written.
    list += Record("Escaping [../escaped]", {absent});
    list += Record(" [untitled]", {absent});
    list += Record("Lost Game [lost,BIOS:gonebios]", {{"gone.bin", "gone"}, {"lost.1a", "lost one"}});
    dir_.Write("program dir/standin-sets.txt", list);

    Zip("good", good);
    Zip("clone", {cloneOwn});
    Zip("mybios", {bios});
    Zip("withbios", withBios);
    Zip("nobios", {nobiosFile});
    // partial's second member has the right name but different data, so its CRC doesn't match.
    Zip("partial", {partial[0], {"partial.2a", "other data"}});

    SpawnCapture gen = Cli({"generate-dats"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    EXPECT_NE(gen.output.find("../escaped"), std::string::npos) << "a refused name is reported";
    // Seven dats result: the refused name and the record with the blank title produce none.
    EXPECT_EQ(Dats(), (std::set<std::string>{"absent.dat", "clone.dat", "good.dat", "lost.dat", "nobios.dat",
                                             "partial.dat", "withbios.dat"}));
    EXPECT_FALSE(fs::exists(prog_ + "escaped.dat"));
    // Game numbers follow record order, so the clone, as the second record, is number 2. Its
    // RomInfo lines name its own file first, then the file from its parent.
    EXPECT_EQ(Read("dats/clone.dat"), "Name=clone\r\nDescription=Clone Game\r\nGameNumber=2\r\nSystem=ZN1\r\n"
                                      "Parent=good\r\nRomInfo=clone.1a:" +
                                          CrcHex(cloneOwn.data) + "\r\nRomInfo=good.2a:" +
                                          CrcHex(good[1].data) + "\r\nComments=none\r\n");

    SpawnCapture rows = Cli({"list"});
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    std::map<std::string, std::vector<std::string>> bySet;
    // list prints tab-separated rows. Only lines with exactly six cells count as rows: number,
    // description, set name, status, extra information and board. Rows are keyed by the set name
    // in cell 2.
    for (const std::string& line : Split(rows.output, '\n')) {
        auto cells = Split(line, '\t');
        if (cells.size() == 6)
            bySet[cells[2]] = cells;
    }
    ASSERT_EQ(bySet.size(), 7u) << rows.output;
    EXPECT_EQ(bySet["good"][3], "정상");
    EXPECT_EQ(bySet["good"][4], "추가 정보 없음");
    EXPECT_EQ(bySet["clone"][3], "정상");
    EXPECT_EQ(bySet["withbios"][3], "정상");
    EXPECT_EQ(bySet["withbios"][4], "추가 정보 없음");
    EXPECT_EQ(bySet["nobios"][3], "정상"); // files complete, BIOS not confirmed
    // In the information cell, each missing entry is followed by a literal backslash and n, not a
    // line feed.
    EXPECT_EQ(bySet["nobios"][4], "BOIS:gone.bin Not Found\\n");
    EXPECT_EQ(bySet["partial"][3], "No Rom Found");
    EXPECT_EQ(bySet["partial"][4], "partial.2a Not Found\\n");
    EXPECT_EQ(bySet["absent"][3], "No Rom Found");
    // The number cell is padded with a leading blank; absent is the sixth record.
    EXPECT_EQ(bySet["absent"][0], " 6");
    EXPECT_EQ(bySet["absent"][1], "Absent Game");
    EXPECT_EQ(bySet["absent"][5], "ZN1");
    // Files missing and the BIOS not confirmed; the numbers of the records without a file are used up.
    EXPECT_EQ(bySet["lost"][3], "No ROM found");
    EXPECT_EQ(bySet["lost"][4], "BOIS:gone.bin Not Found\\nlost.1a Not Found\\n");
    EXPECT_EQ(bySet["lost"][0], " 9");

    // The saved sort (column 0 ascending by default) orders the rows by the number's text.
    std::vector<std::string> order;
    for (const std::string& line : Split(rows.output, '\n'))
        if (auto cells = Split(line, '\t'); cells.size() == 6)
            order.push_back(cells[2]);
    // The leading blank keeps text order the same as numeric order for these one-digit numbers.
    EXPECT_EQ(order,
              (std::vector<std::string>{"good", "clone", "withbios", "nobios", "partial", "absent", "lost"}));

    SpawnCapture audit = Cli({"audit"});
    ASSERT_EQ(audit.exitCode, 0) << audit.output;
    // audit prints the path of the report it wrote, followed by a line feed.
    EXPECT_NE(audit.output.find(prog_ + "audit_df.txt\n"), std::string::npos) << audit.output;
    // The whole report: the two header lines (the second ended by the first game's line feed),
    // then every game in the dats' byte order, whatever the list's order.
    const std::string report = Read("audit_df.txt");
    // The second header line holds a creation time (month name, day, year, clock time), so it is
    // matched by pattern and not by exact text.
    const std::regex header(
        "KiVo GUI rom audit output file\r\ncreated (January|February|March|April|May|June|"
        "July|August|September|October|November|December) [0-3][0-9], [0-9]{4} "
        "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report, m, header, std::regex_constants::match_continuous)) << report;
    // Each game's block starts with CRLF and its name, followed by one line per missing file. A
    // game's missing-BIOS line is written before the CRLF that opens its name, so it shows at the
    // end of the previous block.
    EXPECT_EQ(report.substr(m.length()), "\r\nabsent\r\nabsent.1a Not Found\r\n"
                                         "\r\nclone\r\n"
                                         "\r\ngood\r\n"
                                         "BOIS:gone.bin Not Found\r\n\r\nlost\r\nlost.1a Not Found\r\n"
                                         "BOIS:gone.bin Not Found\r\n\r\nnobios\r\n"
                                         "\r\npartial\r\npartial.2a Not Found\r\n"
                                         "\r\nwithbios\r\n");

    // A saved sort by set name, descending, is what list shows after start-up.
    dir_.Write("program dir/KiVoGUI.ini", "[Program Settings]\r\nSort Col=2\r\nSort Ascending=0\r\n");
    rows = Cli({"list"});
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    order.clear();
    for (const std::string& line : Split(rows.output, '\n'))
        if (auto cells = Split(line, '\t'); cells.size() == 6)
            order.push_back(cells[2]);
    EXPECT_EQ(order,
              (std::vector<std::string>{"withbios", "partial", "nobios", "lost", "good", "clone", "absent"}));

    // The saved "Show Available" filter applies as at start-up, like --available.
    dir_.Write("program dir/KiVoGUI.ini",
               "[Program Settings]\r\nSort Col=2\r\nSort Ascending=0\r\nShow Available=1\r\n");
    // Once Show Available is saved, the plain list and the list with the flag give the same
    // filtered rows.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"list", "--available"}}) {
        rows = Cli(args);
        ASSERT_EQ(rows.exitCode, 0) << rows.output;
        order.clear();
        for (const std::string& line : Split(rows.output, '\n'))
            if (auto cells = Split(line, '\t'); cells.size() == 6)
                order.push_back(cells[2]);
        // Only sets with the same status as good remain; partial, absent and lost drop out.
        EXPECT_EQ(order, (std::vector<std::string>{"withbios", "nobios", "good", "clone"})) << args.size();
    }
}

TEST_F(CatalogueE2E, BrokenOutputWritesNothingAndRerunReplacesOldDats) {
    // Records are split at '\r'. The CRC 2 is not eight digits, yet b still gets a dat.
    dir_.Write("program dir/standin-sets.txt", "banner\nA [a]\na.1 00000001\n\rB [b]\nb.1 2\n\r");
    ASSERT_EQ(Cli({"generate-dats"}).exitCode, 0);
    EXPECT_EQ(Dats(), (std::set<std::string>{"a.dat", "b.dat"}));
    // Output with no separator at all: the old dats are gone and none are written.
    dir_.Write("program dir/standin-sets.txt", std::string("garbage\0without\nany separator", 30));
    ASSERT_EQ(Cli({"generate-dats"}).exitCode, 0);
    // generate-dats still exits 0 even though nothing could be parsed.
    EXPECT_TRUE(Dats().empty());
}

TEST_F(CatalogueE2E, DemoMakerLaysOutEveryKindOfSet) {
    // The demo script is found through KIVO_SOURCE_DIR; if that variable is missing, the test
    // fails instead of skipping.
    const char* source = std::getenv("KIVO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string script = std::string(source) + "/scripts/make-demo";
    ASSERT_TRUE(fs::exists(script)) << script;
    if (!FindExecutable("python3", ""))
        GTEST_SKIP() << "python3 is not available";
    fs::copy_file(BinDir() + "kivogui-cli", prog_ + "kivogui-cli", fs::copy_options::overwrite_existing);
    for (int round = 0; round < 2; ++round) { // the second run must give the same result
        SpawnCapture made = SpawnCaptured({"python3", script, prog_}, "", dir_.Path(), 1u << 20);
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    SpawnCapture rows = Cli({"list"});
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    std::map<std::string, std::vector<std::string>> bySet;
    for (const std::string& line : Split(rows.output, '\n')) {
        auto cells = Split(line, '\t');
        if (cells.size() == 6)
            bySet[cells[2]] = cells;
    }
    ASSERT_GE(bySet.size(), 71u);
    // Complete, a clone beside its parent, a game with its BIOS: all present and confirmed.
    for (const char* set : {"thndrrc", "thndrrcj", "ironfsta", "kngfight"}) {
        EXPECT_EQ(bySet[set][3], "정상") << set;
        EXPECT_EQ(bySet[set][4], "추가 정보 없음") << set;
    }
    // BIOS archive missing: files complete, BIOS not confirmed.
    EXPECT_EQ(bySet["tekrally"][3], "정상");
    // rfind with position 0 returns 0 only when the information starts with the BIOS entry.
    EXPECT_EQ(bySet["tekrally"][4].rfind("BOIS:", 0), 0u);
    // Incomplete: one CRC differs, one member is missing.
    EXPECT_EQ(bySet["dragnpit"][3], "No Rom Found");
    EXPECT_EQ(bySet["dragnpit"][4], "dragnpit.2a Not Found\\n");
    EXPECT_EQ(bySet["wavesurf"][4], "wavesurf.1a Not Found\\n");
    // Missing archives, with and without a BIOS.
    EXPECT_EQ(bySet["neonblad"][3], "No Rom Found");
    EXPECT_EQ(bySet["starlane"][3], "No ROM found");
    EXPECT_TRUE(fs::exists(prog_ + "shots/thndrrc.jpg"));
    EXPECT_EQ(Read("shots/thndrrc.jpg").substr(0, 3), "\xff\xd8\xff");
    // Extras for the image rollover, a BMP among them, and first-start settings that select the
    // game and switch the rollover on.
    for (const char* extra : {"thndrrc/1.jpg", "thndrrc/2.jpg", "skyfort/1.jpg"})
        EXPECT_EQ(Read(std::string("shots/") + extra).substr(0, 3), "\xff\xd8\xff") << extra;
    EXPECT_EQ(Read("shots/thndrrc/3.bmp").substr(0, 2), "BM");
    const std::string ini = Read("KiVoGUI.ini");
    EXPECT_NE(ini.find("Image Rollover=1\r\n"), std::string::npos) << ini;
    // PreviousSel stores the game number without the padding blank taken from the list cell.
    EXPECT_NE(ini.find("PreviousSel=" +
                       bySet["thndrrc"][0].substr(bySet["thndrrc"][0].find_first_not_of(' ')) + "\r\n"),
              std::string::npos)
        << ini;
}

} // namespace
