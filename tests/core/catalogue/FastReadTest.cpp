/*
 * Checks two helpers against reference behaviour. IniLookup must return, for every sample text and
 * section, the same value that CIniFile gives after opening that text from disk. ReadSmallFile
 * must return the exact bytes of regular files of several sizes, and must fail on a missing path,
 * a directory and a FIFO.
 */
#include "catalogue/FastRead.h"

#include "app/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// The per-game file lookup must give exactly what the INI store gives.
TEST(IniLookup, AgreesWithTheIniStore) {
    // The samples cover CRLF endings, lower and mixed case names with inline ';' comments, a
    // section given twice, a key before any section, a key with no '=', trailing and leading
    // blanks, an empty text, a section with no keys, and a header holding only a space.
    const char* texts[] = {
        "[Plugins]\r\nController=0\r\nRenderer=D3D\r\n[Config]\r\nSpecific=1\r\n",
        "[config]\nspecific=0\nSPECIFIC=1 ; comment; more\n",
        "[Config]\nSpecific=1\n[Config]\nSpecific=0\n",
        "Specific=1\n[Other]\nSpecific=1\n",
        "[Config]\nSpecific\n",
        "[Config]  \nSpecific=2;x  \r\n\r\n",
        " [Config]\nSpecific=1\n",
        "[Config]\n Specific=1\nSpecific =1\n",
        "",
        "[Config]\n",
        "[ ]\nSpecific=5\n",
        "Specific=7\n[ ]\nSpecific=5\n",
    };
    TempDir dir;
    for (const char* t : texts) {
        dir.Write("x.cfg", t);
        CIniFile ini;
        ASSERT_TRUE(ini.Open(dir / "x.cfg", false, false, true, false));
        // " " reaches the "[ ]" header of the last two samples, and "Other" reaches the fourth
        // sample. The default "0" is compared too, so both sides must agree on when a key counts
        // as absent.
        for (const char* section : {"Config", " ", "Other"})
            EXPECT_EQ(IniLookup(t, section, "Specific", "0"), ini.GetValue(section, "Specific", "0"))
                << "[" << section << "] in: " << t;
    }
}

TEST(ReadSmallFile, ReadsWholeRegularFilesOnly) {
    TempDir dir;
    // One output string is reused for every read, so each call must replace what the previous read
    // left rather than append to it.
    std::string out;
    // The sizes run from empty, through just under and just over 16 KiB, to well beyond it.
    for (size_t size : {size_t{0}, size_t{5}, size_t{16 * 1024}, size_t{16 * 1024 + 1}, size_t{100000}}) {
        std::string bytes(size, 'x');
        // i * 7 wraps in a char, so the pattern repeats only every 256 bytes and a chunk placed at
        // the wrong offset would show up as a mismatch.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7);
        dir.Write("f", bytes);
        ASSERT_TRUE(ReadSmallFile(dir / "f", out)) << size;
        EXPECT_EQ(out, bytes) << size;
    }
    EXPECT_FALSE(ReadSmallFile(dir / "missing", out));
    std::filesystem::create_directories(dir / "d");
    EXPECT_FALSE(ReadSmallFile(dir / "d", out));
    // Nothing ever opens this FIFO for writing, so a blocking open or read of it would wait
    // forever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadSmallFile(dir / "fifo", out)); // and does not hang
}

} // namespace
