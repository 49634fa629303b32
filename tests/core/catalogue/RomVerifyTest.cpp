/*
 * Tests VerifyRoms, which reads and checks every file of each game's zips and sorts each file into
 * an outcome and reason: good, missing, wrong CRC, damaged or unreadable. Table cases build dats
 * and zips, optionally corrupt the first zip's bytes, and compare each file's result and the
 * archive it was found in. Other tests cover a FIFO in place of a zip, and dat-ordered results
 * across thread counts. They also check the report text from WriteVerifyReport, stopping through
 * IVerifyProgress, and set names that have no dat.
 */
#include "catalogue/RomVerify.h"

#include "CatalogueFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sys/stat.h>

namespace {

struct Member {
    std::string name;
    std::string data;
    ZipMemberOptions options = {};
};
using Archive = std::vector<Member>;

// archiveSet tells which zip the file was sought in, the game's own, the parent's or the BIOS
// set's.
struct Expect {
    std::string file;
    VerifyOutcome outcome;
    VerifyReason reason;
    std::string archiveSet; // the set whose archive the line names
};

struct VerifyCase {
    const char* label;
    std::vector<DatSpec> dats;                                            // the first is the game looked at
    std::vector<std::pair<std::string, Archive>> zips;                    // set -> members (in roms/)
    std::function<void(std::string& bytes, const ZipWriter& zip)> damage; // applied to the first zip
    std::vector<Expect> files;                                            // of the first dat's game
};

// gtest prints a parameter through a matching PrintTo overload. This one shows the label in
// failure messages instead of the raw struct.
void PrintTo(const VerifyCase& c, std::ostream* os) {
    *os << c.label;
}

class RomVerifyCases : public ProgramDirFixture, public testing::TestWithParam<VerifyCase> {};

// Counts nothing and never stops.
struct Quiet : IVerifyProgress {};

TEST_P(RomVerifyCases, GiveEachFileItsOutcome) {
    const VerifyCase& c = GetParam();
    for (const DatSpec& d : c.dats)
        Dat(d);
    // Only the zip at index 0 is damaged. The damage function gets the writer so it can locate
    // member data and sizes in the byte string.
    for (size_t k = 0; k < c.zips.size(); ++k) {
        ZipWriter zip;
        for (const Member& m : c.zips[k].second)
            zip.Add(m.name, m.data, m.options);
        std::string bytes = zip.Bytes();
        if (k == 0 && c.damage)
            c.damage(bytes, zip);
        Write("roms/" + c.zips[k].first + ".zip", bytes);
    }
    Quiet quiet;
    // Only the first dat's game is verified, so the summary counts exactly one game.
    const VerifyResult r = VerifyRoms(Path(), {c.dats.front().name}, quiet);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.summary.games, 1u);
    EXPECT_EQ(r.summary.files, c.files.size());
    const bool allGood = std::all_of(c.files.begin(), c.files.end(),
                                     [](const Expect& e) { return e.outcome == VerifyOutcome::Good; });
    // Only a game with at least one file that is not Good appears among the problems.
    ASSERT_EQ(r.problems.size(), allGood ? 0u : 1u);
    if (allGood)
        return;
    const GameVerify& g = r.problems.front();
    EXPECT_EQ(g.name, c.dats.front().name);
    ASSERT_EQ(g.files.size(), c.files.size());
    for (size_t i = 0; i < c.files.size(); ++i) {
        const FileVerify& f = g.files[i];
        const Expect& e = c.files[i];
        // On failure the report line for the file is printed alongside the mismatch.
        SCOPED_TRACE(VerifyFileLine(f));
        EXPECT_EQ(f.fileName, e.file);
        EXPECT_EQ(f.outcome, e.outcome);
        EXPECT_EQ(f.reason, e.reason);
        // The archive path shows where the file was looked up, e.g. the parent's zip for a clone's
        // file.
        EXPECT_EQ(f.archive, *this / ("roms/" + e.archiveSet + ".zip"));
    }
}

using O = VerifyOutcome;
using R = VerifyReason;

// A 32-bit linear congruential step whose top three bits become each byte, 0 to 7. The same seed
// always gives the same data, and different seeds give different files.
std::string Data(size_t size, uint32_t seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        s[i] = static_cast<char>((seed >> 26) & 0x07);
    }
    return s;
}

const std::string kA = Data(30000, 1);
const std::string kB = Data(20000, 2);
const DatSpec kGame{"g", {{"a.bin", kA}, {"b.bin", kB}}};
// a.bin is deflated and b.bin is stored, so both read paths are covered.
const Archive kGood{{"a.bin", kA, {.deflate = true}}, {"b.bin", kB}};

// Writes v little-endian, the byte order of ZIP header fields.
void Put32At(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RomVerifyCases,
    testing::Values(
        VerifyCase{"deflate and stored, both good",
                   {kGame},
                   {{"g", kGood}},
                   nullptr,
                   {{"a.bin", O::Good, R::None, "g"}, {"b.bin", O::Good, R::None, "g"}}},
        VerifyCase{"one flipped byte in the stored data",
                   {kGame},
                   {{"g", kGood}},
                   [](std::string& b, const ZipWriter& z) { b[z.DataOffset(1) + 77] ^= 0x40; },
                   {{"a.bin", O::Good, R::None, "g"}, {"b.bin", O::Damaged, R::CrcDisagrees, "g"}}},
        VerifyCase{"a wrong CRC in the directory",
                   {kGame},
                   {{"g", {{"a.bin", kA, {.crc = 0xdeadbeef, .deflate = true}}, {"b.bin", kB}}}},
                   nullptr,
                   {{"a.bin", O::Damaged, R::CrcDisagrees, "g"}, {"b.bin", O::Good, R::None, "g"}}},
        VerifyCase{"another version of a file",
                   {kGame},
                   {{"g", {{"a.bin", kA}, {"B.BIN", "other data"}}}},
                   nullptr,
                   {{"a.bin", O::Good, R::None, "g"}, {"b.bin", O::WrongCrc, R::CrcDiffersFromDat, "g"}}},
        VerifyCase{"a truncated member",
                   {kGame},
                   {{"g", kGood}},
                   [](std::string& b, const ZipWriter& z) {
                       // b.bin's data said, in both headers, to run far past the end of the file
                       const size_t local = z.DataOffset(1) - 30 - 5;
                       // A local header is 30 fixed bytes plus the name, here the five of "b.bin".
                       // Local offsets 18 and 22 hold the compressed and uncompressed sizes, as do
                       // central entry offsets 20 and 24. The second central signature found
                       // starts b.bin's entry.
                       const size_t central = b.find(std::string_view("PK\x01\x02", 4));
                       const size_t second = b.find(std::string_view("PK\x01\x02", 4), central + 4);
                       for (size_t at : {local + 18, local + 22, second + 20, second + 24})
                           Put32At(b, at, 0x10000000);
                   },
                   {{"a.bin", O::Good, R::None, "g"}, {"b.bin", O::Unreadable, R::Truncated, "g"}}},
        VerifyCase{"a member in the parent",
                   {{"c", {{"a.bin", kA}, {"b.bin", kB}}, "p"}, {"p", {{"b.bin", kB}}}},
                   {{"c", {{"a.bin", kA, {.deflate = true}}}}, {"p", {{"b.bin", kB, {.deflate = true}}}}},
                   nullptr,
                   {{"a.bin", O::Good, R::None, "c"}, {"b.bin", O::Good, R::None, "p"}}},
        VerifyCase{"a damaged member in the parent",
                   {{"c", {{"a.bin", kA}, {"b.bin", kB}}, "p"}, {"p", {{"b.bin", kB}}}},
                   {{"p", {{"b.bin", kB}}}, {"c", {{"a.bin", kA}}}},
                   [](std::string& b, const ZipWriter& z) { b[z.DataOffset(0) + 3] ^= 1; },
                   {{"a.bin", O::Good, R::None, "c"}, {"b.bin", O::Damaged, R::CrcDisagrees, "p"}}},
        VerifyCase{"an unsupported method",
                   {kGame},
                   {{"g", {{"a.bin", kA, {.method = 14}}, {"b.bin", kB}}}},
                   nullptr,
                   {{"a.bin", O::Unreadable, R::UnsupportedMethod, "g"}, {"b.bin", O::Good, R::None, "g"}}},
        VerifyCase{"a broken deflate stream",
                   {kGame},
                   {{"g", kGood}},
                   [](std::string& b, const ZipWriter& z) {
                       // the stream said to be half as long as it is, in both headers
                       const uint32_t half = static_cast<uint32_t>(z.StoredSize(0) / 2);
                       // The first member's local header starts at byte 0, so 18 is its compressed
                       // size. The first central entry's size sits 20 bytes past its signature.
                       // Half the stream still fits inside the file, so the failure is in
                       // decompression, not truncation.
                       Put32At(b, 18, half);
                       Put32At(b, b.find(std::string_view("PK\x01\x02", 4)) + 20, half);
                   },
                   {{"a.bin", O::Unreadable, R::DecompressionError, "g"}, {"b.bin", O::Good, R::None, "g"}}},
        VerifyCase{"a file not in the archive",
                   {kGame},
                   {{"g", {{"a.bin", kA}}}},
                   nullptr,
                   {{"a.bin", O::Good, R::None, "g"}, {"b.bin", O::Missing, R::NotInArchive, "g"}}},
        VerifyCase{"no archive",
                   {kGame},
                   {},
                   nullptr,
                   {{"a.bin", O::Missing, R::NoArchive, "g"}, {"b.bin", O::Missing, R::NoArchive, "g"}}},
        VerifyCase{"not a zip file",
                   {kGame},
                   {{"g", kGood}},
                   [](std::string& b, const ZipWriter&) { b = "not an archive at all"; },
                   {{"a.bin", O::Unreadable, R::DamagedDirectory, "g"},
                    {"b.bin", O::Unreadable, R::DamagedDirectory, "g"}}},
        VerifyCase{"the BIOS file in the BIOS archive",
                   {{"g", {{"bios.bin", "BIOS"}, {"a.bin", kA}}, "", "bios"}},
                   {{"bios", {{"BIOS.BIN", "BIOS", {.deflate = true}}}}, {"g", {{"a.bin", kA}}}},
                   nullptr,
                   {{"bios.bin", O::Good, R::None, "bios"}, {"a.bin", O::Good, R::None, "g"}}},
        VerifyCase{"a damaged BIOS archive",
                   {{"g", {{"bios.bin", "BIOS"}, {"a.bin", kA}}, "", "bios"}},
                   {{"bios", {{"bios.bin", "BIOS"}}}, {"g", {{"a.bin", kA}}}},
                   [](std::string& b, const ZipWriter& z) { b[z.DataOffset(0)] ^= 1; },
                   {{"bios.bin", O::Damaged, R::CrcDisagrees, "bios"}, {"a.bin", O::Good, R::None, "g"}}}),
    [](const auto& info) {
        // Same renaming rule as for the ROM check cases.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

class RomVerify : public ProgramDirFixture, public testing::Test {
protected:
    // `count` games g00.., each with two files; the games in `damaged` have b.bin flipped.
    void Games(int count, const std::set<int>& damaged) {
        for (int i = 0; i < count; ++i) {
            // Indexes below ten get a zero, e.g. 3 gives "g03", so the names order the same as the
            // numbers.
            const std::string name = (i < 10 ? "g0" : "g") + std::to_string(i);
            Dat({name, {{"a.bin", kA}, {"b.bin", kB}}});
            ZipWriter zip;
            zip.Add("a.bin", kA, {.deflate = true}).Add("b.bin", kB);
            std::string bytes = zip.Bytes();
            // Byte 10 of stored b.bin is flipped, which is why the report test flips kB[10] to
            // work out the data CRC.
            if (damaged.count(i))
                bytes[zip.DataOffset(1) + 10] ^= 1;
            Write("roms/" + name + ".zip", bytes);
        }
    }
};

TEST_F(RomVerify, AFifoInPlaceOfAnArchiveIsUnreadableWithoutHanging) {
    Dat(kGame);
    // Writing a file there creates the roms folder, which mkfifo needs as a parent.
    Write("roms/.keep", "");
    ASSERT_EQ(::mkfifo((*this / "roms/g.zip").c_str(), 0644), 0);
    Quiet quiet;
    const VerifyResult r = VerifyRoms(Path(), {"g"}, quiet);
    ASSERT_EQ(r.problems.size(), 1u);
    for (const FileVerify& f : r.problems[0].files) {
        EXPECT_EQ(f.outcome, VerifyOutcome::Unreadable);
        EXPECT_EQ(f.reason, VerifyReason::NotRegularFile);
    }
}

TEST_F(RomVerify, ThreadsGiveTheGamesInDatOrderAndTheReportListsOnlyProblems) {
    Games(40, {3, 17, 31});
    std::vector<std::string> expected = {"g03", "g17", "g31"};
    // Results must come back in dat order whatever the thread count, and the counts must not
    // change: 40 games, 80 files, 77 good, 3 damaged.
    for (unsigned threads : {1u, 2u, 4u}) {
        Quiet quiet;
        // An empty set list verifies every dat.
        const VerifyResult r = VerifyRoms(Path(), {}, quiet, {threads});
        std::vector<std::string> names;
        for (const GameVerify& g : r.problems)
            names.push_back(g.name);
        EXPECT_EQ(names, expected) << threads << " threads";
        EXPECT_EQ(r.summary.games, 40u);
        EXPECT_EQ(r.summary.files, 80u);
        EXPECT_EQ(r.summary.good, 77u);
        EXPECT_EQ(r.summary.damaged, 3u);
    }

    Quiet quiet;
    const VerifyResult r = VerifyRoms(Path(), {}, quiet);
    // std::tm counts years from 1900 and months from zero; the expected header line shows the
    // resulting text.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 13;
    ASSERT_TRUE(WriteVerifyReport(Path(), r, t));
    const std::string crc = CrcText(Crc32(kB));
    // The report uses CRLF. Each problem game adds a blank line, its name, and one line per bad
    // file carrying the data CRC, the dat CRC and the zip path. A summary line ends the report.
    std::string expectedText = "KiVo GUI rom verify output file\r\ncreated December 13, 2026 00:00:00";
    for (const char* g : {"g03", "g17", "g31"}) {
        std::string flipped = kB;
        flipped[10] ^= 1;
        expectedText += "\r\n" + std::string(g) +
                        "\r\nb.bin damaged: directory and data disagree on the CRC, data " +
                        CrcText(Crc32(flipped)) + ", dat " + crc + " (" + (*this / "roms/") + g + ".zip)\r\n";
    }
    expectedText += "\r\n40 games, 80 files: 77 good, 0 missing, 0 wrong CRC, 3 damaged, 0 unreadable\r\n";
    EXPECT_EQ(Read(kVerifyFileName), expectedText);
}

// Asks to stop from the start.
struct StopAtOnce : IVerifyProgress {
    // The assignment records the call and yields true, so a stop is asked at the first check.
    bool StopRequested() override { return asked = true; }
    bool asked = false;
};

TEST_F(RomVerify, AStopEndsTheRunAndSaysSo) {
    Games(60, {});
    StopAtOnce stop;
    // Stopping before any game is checked leaves the counts at zero and the problem list empty,
    // and marks the result as stopped.
    const VerifyResult r = VerifyRoms(Path(), {}, stop, {2});
    EXPECT_TRUE(stop.asked);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.summary.games, 0u);
    EXPECT_TRUE(r.problems.empty());
}

// A set name with no dat file is skipped without counting as a game or a problem, and the run is
// not marked stopped.
TEST_F(RomVerify, ASetWithoutDatFileIsNotCounted) {
    Games(1, {});
    Quiet quiet;
    const VerifyResult r = VerifyRoms(Path(), {"g00", "nosuch"}, quiet);
    EXPECT_EQ(r.summary.games, 1u);
    EXPECT_TRUE(r.summary.AllGood());
    EXPECT_FALSE(r.stopped);
}

} // namespace
