/*
 * Tests LoadCatalogue over temporary program directories. Dat files are read in byte order of
 * their names, and each becomes a GameRecord with a ROM status that is handed to the sink. Each
 * game adds to the audit text and gets a per-game file under kgcfg. When a test gives no
 * generator, the fixture's Load supplies one that counts its runs. The cases cover a missing dats
 * folder, unreadable and refused dat files, stopping, FIFOs in place of archives, and whether any
 * thread count set with SetCatalogueCheckThreads gives the same rows and audit as one thread.
 */
#include "catalogue/Catalogue.h"

#include "CatalogueFixture.h"
#include "support/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

class LoadCatalogueTest : public ProgramDirFixture, public testing::Test {
protected:
    // An empty DatGenerator is replaced by one that only counts its runs and reports success, so
    // tests can see whether the load tried to generate dats.
    CatalogueLoadResult Load(RecordingSink& sink, std::string& audit, DatGenerator gen = {}) {
        if (!gen)
            gen = [this](const std::string&) {
                ++generatorRuns;
                return true;
            };
        return LoadCatalogue(Path(), sink, audit, gen);
    }
    RecordingMessageService messages;
    int generatorRuns = 0;
};

TEST_F(LoadCatalogueTest, NoDatFilesRunTheGeneratorOnceThenReportTheFailure) {
    RecordingSink sink;
    std::string audit;
    // With no dat files the generator runs once. It reports success but writes nothing, so the
    // load shows an information message and then a stop message, flags creationFailed, and begins
    // a load of zero games.
    CatalogueLoadResult r = Load(sink, audit);
    EXPECT_EQ(generatorRuns, 1);
    EXPECT_TRUE(r.generated);
    EXPECT_TRUE(r.creationFailed);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, "No dats found creating standard");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.messages[1].text, "data creation failed");
    EXPECT_EQ(messages.messages[1].icon, MsgIcon::Stop);
    EXPECT_TRUE(sink.records.empty());
    EXPECT_EQ(sink.begun, 0u);
}

TEST_F(LoadCatalogueTest, GeneratedDatsAreLoadedAtOnce) {
    RecordingSink sink;
    std::string audit;
    // This generator writes a dat itself, so the load reads it straight after generating, within
    // the same call.
    CatalogueLoadResult r = Load(sink, audit, [this](const std::string& dir) {
        Dat({"made", {}});
        return true;
    });
    EXPECT_TRUE(r.generated);
    EXPECT_FALSE(r.creationFailed);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No dats found creating standard"});
    ASSERT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0].name, "made");
}

TEST_F(LoadCatalogueTest, GamesComeInByteOrderOfTheDatNamesWithStatusAndInfo) {
    Dat({"b", {{"x.bin", "X"}}, "", "", 2});
    Dat({"B", {{"x.bin", "X"}}, "", "", 3});
    Dat({"a", {{"x.bin", "X"}}, "", "", 1});
    Zip("a", {{"x.bin", "X"}});
    Write("dats/other.dat", "Name=a\nDescription=Same name\n"); // two dats, same Name: two games
    RecordingSink sink;
    std::string audit = "T";
    // In byte order 'B' comes before 'a' and 'b', and 'other' comes last. 'b' has no archive, so
    // its file is listed as not found and its status is MissingBiosOk.
    CatalogueLoadResult r = Load(sink, audit);
    EXPECT_EQ(generatorRuns, 0);
    EXPECT_EQ(r.datFiles, 4u);
    EXPECT_EQ(sink.begun, 4u);
    ASSERT_EQ(sink.records.size(), 4u);
    EXPECT_EQ(sink.records[0].name, "B");
    EXPECT_EQ(sink.records[1].name, "a");
    EXPECT_EQ(sink.records[1].status, RomStatus::Complete);
    EXPECT_EQ(sink.records[2].name, "b");
    EXPECT_EQ(sink.records[2].status, RomStatus::MissingBiosOk);
    EXPECT_EQ(sink.records[2].infoText, "x.bin Not Found\n");
    EXPECT_EQ(sink.records[2].system, "ZN1");
    EXPECT_EQ(sink.records[3].description, "Same name");
    // The audit is appended to the text already there: each game's name, its missing files, and an
    // empty line before the next game. other.dat shows up as a second 'a'.
    EXPECT_EQ(audit, "T\nB\nx.bin Not Found\n\na\n\nb\nx.bin Not Found\n\na\n");
    EXPECT_TRUE(messages.messages.empty());
    // Every game got its per-game file, named after the dat file.
    for (const char* n : {"a", "B", "b", "other"})
        EXPECT_TRUE(Exists(std::string("kgcfg/") + n + ".cfg")) << n;
}

TEST_F(LoadCatalogueTest, AnUnreadableDatIsListedClearedAndCompleteWithoutBios) {
    Dat({"a", {{"x.bin", "X"}}, "p", "bios", 9});
    // A directory named broken.dat is listed as a dat file but cannot be read. Its record follows
    // 'a' with every field empty, even though 'a' had a parent, a BIOS and number 9, so nothing
    // carries over; with no ROMs the empty record gets CompleteNoBios.
    std::filesystem::create_directories(*this / "dats/broken.dat"); // cannot be read as a file
    RecordingSink sink;
    std::string audit;
    Load(sink, audit);
    ASSERT_EQ(sink.records.size(), 2u);
    const GameRecord& r = sink.records[1];
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.gameNumber, 0);
    EXPECT_EQ(r.parent, "");
    EXPECT_EQ(r.bios, "");
    EXPECT_TRUE(r.romEntries.empty());
    EXPECT_EQ(r.status, RomStatus::CompleteNoBios);
}

TEST_F(LoadCatalogueTest, SetNamesLeavingTheirFolderAreRefused) {
    // A Name holding '..' or a slash is refused: that dat gives no record, no audit text and no
    // per-game file.
    Write("dats/evil.dat", "Name=../../escape\nRomInfo=a:1\n");
    Write("dats/evil2.dat", "Name=sub/dir\n");
    Dat({"fine", {}});
    RecordingSink sink;
    std::string audit;
    Load(sink, audit);
    ASSERT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0].name, "fine");
    EXPECT_EQ(audit.find("escape"), std::string::npos);
    EXPECT_FALSE(Exists("kgcfg/evil.cfg"));
}

TEST_F(LoadCatalogueTest, ProgressCountsEveryDatFileAndAStopEndsTheLoadAtOnce) {
    for (const char* n : {"a", "b", "c", "d", "e"})
        Dat({n, {{"x.bin", "X"}}});
    // evil.dat sorts after 'e'. It counts towards the total of 6 but gives no record.
    Write("dats/evil.dat", "Name=../up\n"); // refused, still counted
    Zip("a", {{"x.bin", "X"}});
    struct Case {
        size_t stopAfter;
        size_t games;
        bool stopped;
    };
    // stopAfter 100 never stops, 2 stops after 'a' and 'b', and 0 stops before any game. begun is
    // 6 in every case, because the total is fixed before any file is read.
    for (const Case& c : {Case{100, 5, false}, Case{2, 2, true}, Case{0, 0, true}}) {
        std::filesystem::remove_all(*this / "kgcfg");
        StoppingSink sink(c.stopAfter);
        std::string audit;
        CatalogueLoadResult r = Load(sink, audit);
        EXPECT_EQ(r.stopped, c.stopped) << c.stopAfter;
        ASSERT_EQ(sink.records.size(), c.games) << c.stopAfter;
        EXPECT_EQ(sink.begun, 6u);
        // Progress after every dat file that was read, listed or refused, counting up to the total.
        ASSERT_EQ(sink.progress.size(), c.stopped ? c.games : 6u) << c.stopAfter;
        for (size_t i = 0; i < sink.progress.size(); ++i)
            EXPECT_EQ(sink.progress[i], std::make_pair(i + 1, size_t{6})) << c.stopAfter;
        // Nothing is read or created for the games after the stop.
        for (size_t i = 0; i < 5; ++i) {
            // "abcde"[i] picks the i-th single-letter set name.
            const std::string cfg = std::string("kgcfg/") + "abcde"[i] + ".cfg";
            EXPECT_EQ(Exists(cfg), i < c.games) << cfg << " stop after " << c.stopAfter;
        }
        if (c.stopped) {
            // The sink is asked once per game handed over plus the one question that ended the
            // load; for stopAfter 2 that is 3 questions.
            EXPECT_EQ(sink.stopQuestions, c.games + 1);
        }
    }
}

TEST_F(LoadCatalogueTest, AFifoInPlaceOfAnArchiveIsNoArchive) {
    // The game's own archive, its parent's and its BIOS archive: each a FIFO nobody writes to,
    // which a blocking open would wait on for good.
    Dat({"own", {{"a.bin", "A"}}});
    // clone's own archive holds a.bin, while b.bin would be looked for in the parent's archive,
    // which is a FIFO.
    Dat({"clone", {{"a.bin", "A"}, {"b.bin", "B"}}, "par"});
    Zip("clone", {{"a.bin", "A"}});
    Dat({"withbios", {{"bios.bin", "S"}, {"a.bin", "A"}}, "", "sys"});
    Zip("withbios", {{"a.bin", "A"}});
    Dat({"after", {{"a.bin", "A"}}});
    Zip("after", {{"a.bin", "A"}});
    // Each mkfifo must succeed for the test to mean anything; the load must not block on any of
    // the three.
    for (const char* fifo : {"roms/own.zip", "roms/par.zip", "roms/sys.zip"})
        ASSERT_EQ(::mkfifo((*this / fifo).c_str(), 0600), 0) << fifo;
    RecordingSink sink;
    std::string audit;
    Load(sink, audit);
    ASSERT_EQ(sink.records.size(), 4u);
    // own and clone count as having missing files, and withbios as lacking only its BIOS; 'after'
    // shows the load carried on past them.
    const std::pair<const char*, RomStatus> expected[] = {{"after", RomStatus::Complete},
                                                          {"clone", RomStatus::MissingBiosOk},
                                                          {"own", RomStatus::MissingBiosOk},
                                                          {"withbios", RomStatus::CompleteNoBios}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sink.records[i].name, expected[i].first);
        EXPECT_EQ(sink.records[i].status, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(sink.records[1].infoText, "b.bin Not Found\n");
    EXPECT_EQ(sink.records[3].infoText, "BOIS:bios.bin Not Found\n");
}

// Many games of every kind: complete, missing files, clones next to and far from their parent,
// a shared BIOS present or not, damaged and missing archives, unreadable and refused dat files,
// games with a ROM folder of their own.
void ManyGames(ProgramDirFixture& f) {
    // Only the shared BIOS archive biosa exists; biosb, used by the kind-3 games, has no archive.
    f.Zip("biosa", {{"bios.bin", "BIOS"}});
    // own7's files give it a ROM folder of its own, 'other', where its only archive lies; the load
    // finding own7 Complete shows that this folder was used.
    f.Write("kgcfg/own7.cfg", "[Config]\r\nSpecific=1\r\n");
    f.Write("kcfg/own7kivo.cfg", "--roms-directory=other\r\n");
    f.Write("other/own7.zip", ZipWriter().Add("a.bin", "A7").Bytes());
    for (int i = 0; i < 150; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "g%03d", i);
        const std::string data = "data" + std::to_string(i);
        DatSpec d{name, {{"a.bin", data}, {"b.bin", data + "b"}}};
        d.number = i;
        // i % 7 picks each game's kind, so g000 to g006 hold one game of each kind, in order.
        switch (i % 7) {
        case 0: // complete
            f.Zip(name, {{"a.bin", data}, {"b.bin", data + "b"}});
            break;
        case 1: // clone of the game before it, half its files in the parent
            // Rebuilds the zero-padded name of game i-1: i=8 gives 'g007', and i=106 gives 'g105'.
            // b.bin takes the parent's data, so only the parent's archive holds it.
            d.parent = std::string("g") + (i < 11 ? "00" : i < 101 ? "0" : "") + std::to_string(i - 1);
            d.roms[1].second = "data" + std::to_string(i - 1) + "b";
            f.Zip(name, {{"a.bin", data}});
            break;
        case 2: // BIOS first, present
            d.bios = "biosa";
            d.roms.insert(d.roms.begin(), {"bios.bin", "BIOS"});
            f.Zip(name, {{"a.bin", data}, {"b.bin", data + "b"}});
            break;
        case 3: // BIOS missing, clone of a game far before it with all its files there
            d.bios = "biosb";
            // All files match g000's archive, which belongs to a complete game, so only the BIOS
            // is missing.
            d.roms = {{"bios.bin", "BIOS"}, {"a.bin", "data0"}, {"b.bin", "data0b"}};
            d.parent = "g000";
            break;
        case 4: // damaged archive
            // A few bytes that are no readable archive.
            f.Write("roms/" + std::string(name) + ".zip", "PK\x05\x06 damaged");
            break;
        case 5: // one CRC wrong
            f.Zip(name, {{"a.bin", data}, {"b.bin", "wrong"}});
            break;
        default: // no archive
            break;
        }
        f.Dat(d);
    }
    // g150 is unreadable and g151 is refused. own7 sorts after both, so 153 dat files give 152
    // records.
    std::filesystem::create_directories(f / "dats/g150.dat"); // unreadable
    f.Write("dats/g151.dat", "Name=../out\n");                // refused
    f.Dat({"own7", {{"a.bin", "A7"}}});
}

TEST_F(LoadCatalogueTest, AnyNumberOfThreadsGivesTheRowsAndTheAuditOfOneThread) {
    ManyGames(*this);
    std::vector<GameRecord> first;
    std::string firstAudit;
    for (unsigned threads : {1u, 2u, 3u, 5u}) {
        SetCatalogueCheckThreads(threads);
        // Removing one per-game file each round checks that it is made again under every thread
        // count.
        std::filesystem::remove_all(*this / "kgcfg/g010.cfg"); // one per-game file made anew
        RecordingSink sink;
        std::string audit = "head";
        CatalogueLoadResult r = Load(sink, audit);
        EXPECT_EQ(r.datFiles, 153u);
        ASSERT_EQ(sink.records.size(), 152u) << threads;
        if (threads == 1) {
            first = sink.records;
            firstAudit = audit;
            continue;
        }
        // The rows must match the one-thread load field by field and in the same order, and the
        // audit text must match exactly.
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(sink.records[i].name, first[i].name) << threads << " row " << i;
            EXPECT_EQ(sink.records[i].status, first[i].status) << threads << " " << first[i].name;
            EXPECT_EQ(sink.records[i].infoText, first[i].infoText) << threads << " " << first[i].name;
            EXPECT_EQ(sink.records[i].gameNumber, first[i].gameNumber) << threads << " " << first[i].name;
        }
        EXPECT_EQ(audit, firstAudit) << threads;
        EXPECT_TRUE(Exists("kgcfg/g010.cfg"));
    }
    // Sets the thread setting back to 0 so later tests do not inherit it.
    SetCatalogueCheckThreads(0);
    // The kinds came out as made.
    const std::pair<int, RomStatus> kinds[] = {{0, RomStatus::Complete},      {1, RomStatus::Complete},
                                               {2, RomStatus::Complete},      {3, RomStatus::CompleteNoBios},
                                               {4, RomStatus::MissingBiosOk}, {5, RomStatus::MissingBiosOk},
                                               {6, RomStatus::MissingBiosOk}};
    for (const auto& [i, status] : kinds)
        EXPECT_EQ(first[static_cast<size_t>(i)].status, status) << i;
    EXPECT_EQ(first[5].infoText, "b.bin Not Found\n");
    EXPECT_EQ(first[3].infoText, "BOIS:bios.bin Not Found\n");
    EXPECT_EQ(first[150].name, "");
    EXPECT_EQ(first[151].name, "own7");
    EXPECT_EQ(first[151].status, RomStatus::Complete);
}

TEST_F(LoadCatalogueTest, AStopWhileThreadsCheckEndsWithTheGamesBeforeIt) {
    ManyGames(*this);
    SetCatalogueCheckThreads(2);
    // Stopping after 151 games ends on the unreadable g150, whose record has an empty name; the
    // load still counts as stopped because own7 was never handed over.
    for (size_t stopAfter : {size_t{0}, size_t{1}, size_t{40}, size_t{151}}) {
        StoppingSink sink(stopAfter);
        std::string audit;
        CatalogueLoadResult r = Load(sink, audit);
        EXPECT_TRUE(r.stopped);
        ASSERT_EQ(sink.records.size(), stopAfter);
        for (size_t i = 0; i < stopAfter; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "g%03d", static_cast<int>(i));
            EXPECT_EQ(sink.records[i].name, i == 150 ? "" : name);
        }
    }
    SetCatalogueCheckThreads(0);
}

TEST_F(LoadCatalogueTest, AnExistingGameFileIsNotTouched) {
    Dat({"g", {}});
    // An existing per-game file must be left byte for byte as it was.
    Write("kgcfg/g.cfg", "[Plugins]\r\nController=1\r\nRenderer=Glide\r\n");
    RecordingSink sink;
    std::string audit;
    Load(sink, audit);
    EXPECT_EQ(Read("kgcfg/g.cfg"), "[Plugins]\r\nController=1\r\nRenderer=Glide\r\n");
}

} // namespace
