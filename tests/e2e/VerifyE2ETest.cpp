// kivogui-cli verify end to end: its exit status, the report it writes and the path it prints.

#include "platform/PosixProcessRunner.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// BinDir returns an empty string when KIVO_BIN_DIR is unset, and SetUp then skips the test.
// Otherwise it adds a trailing slash, so a program name can be appended directly.
std::string BinDir() {
    const char* dir = std::getenv("KIVO_BIN_DIR");
    return dir ? std::string(dir) + "/" : std::string();
}

// Gives the CRC as eight zero-padded lowercase hex digits, which is how the dat lines below write
// it. The 16-byte buffer holds those eight digits plus the terminator.
std::string CrcHex(const std::string& data) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", Crc32(data));
    return buf;
}

class VerifyE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (BinDir().empty())
            GTEST_SKIP() << "KIVO_BIN_DIR is not set";
        prog_ = dir_.Path() + "prog/";
        fs::create_directories(prog_);
        fs::copy_file(BinDir() + "kivo", prog_ + "kivo");
        dir_.Write("prog/kcfg/defaultkivo.cfg", "--roms-directory=./roms\r\n");
        // Two games, each with a deflated and a stored file; "bad" has a byte of its data flipped.
        for (const std::string set : {"good", "bad"}) {
            // Each file starts or ends with the set name, so the good and bad files differ and so
            // do their CRCs. File a is 5007 bytes and file b is 3003.
            const std::string a = set + std::string(5000, 'a') + "xyz";
            const std::string b = std::string(3000, 'b') + set;
            // The dat lists the CRCs of the intact data, so only the byte flipped afterwards can
            // make a file fail.
            dir_.Write("prog/dats/" + set + ".dat", "Name=" + set + "\r\nRomInfo=" + set + ".a:" + CrcHex(a) +
                                                        "\r\nRomInfo=" + set + ".b:" + CrcHex(b) + "\r\n");
            ZipWriter zip;
            zip.Add(set + ".a", a, {.deflate = true}).Add(set + ".b", b);
            std::string bytes = zip.Bytes();
            if (set == "bad")
                bytes[zip.DataOffset(1) + 100] ^= 1;
            dir_.Write("prog/roms/" + set + ".zip", bytes);
        }
    }
    SpawnCapture Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {BinDir() + "kivogui-cli", "--program-dir", prog_});
        // Every test's argument list starts at the subcommand, because Cli puts the binary and
        // --program-dir in front of it.
        return SpawnCaptured(args, "", dir_.Path(), 1u << 20);
    }
    // Returns "<missing>" when the report is absent, so a failing assertion still prints
    // something.
    std::string Report() { return TempDir::ReadFile(prog_ + "verify_df.txt").value_or("<missing>"); }

    TempDir dir_;
    std::string prog_;
};

TEST_F(VerifyE2E, ExitStatusSaysWhetherEveryFileIsGood) {
    SpawnCapture all = Cli({"verify"});
    EXPECT_EQ(all.exitCode, 1) << all.output;
    EXPECT_NE(all.output.find(prog_ + "verify_df.txt\n"), std::string::npos) << all.output;
    const std::string report = Report();
    // rfind with position 0 only matches at the start, so this checks that the report begins with
    // the header.
    EXPECT_EQ(report.rfind("KiVo GUI rom verify output file\r\ncreated ", 0), 0u) << report;
    // Only the damaged game, its damaged file, and the summary.
    EXPECT_NE(report.find("\r\nbad\r\nbad.b damaged: directory and data disagree on the CRC"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("good."), std::string::npos) << report;
    EXPECT_NE(
        report.find("\r\n\r\n2 games, 4 files: 3 good, 0 missing, 0 wrong CRC, 1 damaged, 0 unreadable\r\n"),
        std::string::npos)
        << report;

    // Naming one game limits the run to that game. The exit status is 0 because all its files are
    // good, and the report is written again.
    SpawnCapture one = Cli({"verify", "good"});
    EXPECT_EQ(one.exitCode, 0) << one.output;
    EXPECT_NE(Report().find("1 games, 2 files: 2 good"), std::string::npos) << Report();
}

TEST_F(VerifyE2E, BadUsageWritesNothing) {
    for (const auto& args : {std::vector<std::string>{"verify", "nosuch"},
                             {"verify", "--fast"},
                             {"verify", "good", "../dats/good"}}) {
        SpawnCapture r = Cli(args);
        // An unknown game, an unknown option and an extra argument each end with status 2.
        // args.back() names the failing case.
        EXPECT_EQ(r.exitCode, 2) << args.back() << ": " << r.output;
        // Each test gets a fresh TempDir, so any report found here was written by the bad call.
        EXPECT_FALSE(fs::exists(prog_ + "verify_df.txt")) << args.back();
    }
}

} // namespace
