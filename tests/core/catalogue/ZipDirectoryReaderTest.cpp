/*
 * Tests how ZipDirectoryReader opens archive bytes, both from a temporary file and from memory,
 * requiring both routes to give the same error kind, cause and member count. Good cases vary the
 * comment length, bytes prefixed before the archive, where the end record lies relative to the
 * backward search chunks, and the directory size. Bad cases mutate the end record or the first
 * central header and expect a numeric cause. Further tests cover file-system errors for missing
 * paths, directories, FIFOs and devices, and name conversion, flags and out-of-range access.
 */
#include "catalogue/ZipDirectoryReader.h"

#include "support/TempDir.h"
#include "support/ZipWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// Stores v little-endian: low byte first.
void Set16(std::string& b, size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
// Writes the low half first, then the high half, giving four little-endian bytes.
void Set32(std::string& b, size_t at, uint32_t v) {
    Set16(b, at, static_cast<uint16_t>(v & 0xFFFF));
    Set16(b, at + 2, static_cast<uint16_t>(v >> 16));
}
// Reads little-endian by starting at the highest byte and shifting left each step, so bytes 10 00
// 00 00 give 16.
uint32_t Get32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Two small members, used by the good and bad cases and to reopen a reader after an error.
std::string TwoMembers() {
    return ZipWriter().Add("a.bin", "alpha").Add("b.bin", "beta").Bytes();
}

// Opens the bytes both from a file and from memory; both roads must agree.
ZipError OpenBoth(const std::string& bytes, ZipDirectoryReader& fromFile, ZipDirectoryReader& fromMemory) {
    TempDir dir;
    std::string path = dir.Write("x.zip", bytes);
    ZipError e1 = fromFile.Open(path);
    ZipError e2 = fromMemory.OpenBytes(bytes);
    EXPECT_EQ(e1.kind, e2.kind);
    EXPECT_EQ(e1.cause, e2.cause);
    EXPECT_EQ(fromFile.Count(), fromMemory.Count());
    // The file-route error is returned; the memory-route error is only compared with it.
    return e1;
}

struct GoodCase {
    const char* label;
    std::function<std::string()> make;
    size_t count;
    // Expected number of bytes in front of the archive, such as 3 for a "MZ!" prefix.
    uint64_t frontBytes;
};

class ZipGood : public testing::TestWithParam<GoodCase> {};

TEST_P(ZipGood, OpensWithEveryMember) {
    const GoodCase& c = GetParam();
    ZipDirectoryReader a, b;
    ZipError e = OpenBoth(c.make(), a, b);
    ASSERT_FALSE(e) << e.Description();
    EXPECT_EQ(a.Count(), c.count);
    EXPECT_EQ(a.FrontBytes(), c.frontBytes);
    if (c.count >= 2) {
        EXPECT_EQ(a.MemberName(0), "a.bin");
        EXPECT_EQ(a.Member(0).crc32, Crc32("alpha"));
        EXPECT_EQ(a.MemberName(1), "b.bin");
        EXPECT_EQ(a.Member(1).crc32, Crc32("beta"));
    }
    // After Close the reader reports no members.
    a.Close(false);
    EXPECT_EQ(a.Count(), 0u);
}

// Places the end record so that its signature straddles the border between the first and the
// second chunk of the backwards search.
std::string SignatureAcrossChunkBorder() {
    std::string plain = TwoMembers();
    // end record start = size - 22 - comment; want it at size - kChunkSize - 2.
    size_t comment = ZipDirectoryReader::kChunkSize + 2 - 22;
    // The comment length is kChunkSize + 2 - 22, so the end record starts at size - 22 - comment =
    // size - kChunkSize - 2. Its four signature bytes then sit two on each side of the point
    // kChunkSize bytes from the end.
    return ZipWriter().Add("a.bin", "alpha").Add("b.bin", "beta").Bytes(std::string(comment, 'c'));
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ZipGood,
    testing::Values(
        GoodCase{"plain", TwoMembers, 2, 0},
        GoodCase{"empty archive", [] { return ZipWriter().Bytes(); }, 0, 0},
        GoodCase{
            "longest comment",
            [] {
                // 65535 is the largest comment the 16-bit length field can declare, so the end
                // record sits as far from the file end as a valid archive allows.
                return ZipWriter().Add("a.bin", "alpha").Add("b.bin", "beta").Bytes(std::string(65535, 'x'));
            },
            2, 0},
        GoodCase{"three bytes in front", [] { return "MZ!" + TwoMembers(); }, 2, 3},
        GoodCase{"signature across a chunk border", SignatureAcrossChunkBorder, 2, 0},
        GoodCase{"directory longer than the first read of the tail",
                 [] {
                     // Each extra entry adds a 46-byte central header with a 61- or 62-byte name,
                     // about 10,800 bytes in all; the prefix also shifts every offset by 3.
                     ZipWriter z;
                     z.Add("a.bin", "alpha").Add("b.bin", "beta");
                     for (int i = 0; i < 100; ++i)
                         z.Add(std::string(60, 'n') + std::to_string(i), "d");
                     return "MZ!" + z.Bytes(std::string(100, 'c'));
                 },
                 102, 3},
        GoodCase{"large directory read past the tail",
                 [] {
                     ZipWriter z;
                     z.Add("a.bin", "alpha").Add("b.bin", "beta");
                     // Names of 201 to 203 bytes give about 99,500 bytes of central headers, well
                     // past the tail read near the end record.
                     for (int i = 0; i < 400; ++i)
                         z.Add(std::string(200, 'n') + std::to_string(i), "d");
                     return z.Bytes();
                 },
                 402, 0}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and underscores, so every other
        // character becomes '_'.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

struct BadCase {
    const char* label;
    std::function<std::string()> make;
    int cause;
};

class ZipBad : public testing::TestWithParam<BadCase> {};

// After a failed open both readers are closed, and a must then open a good archive with both
// members.
TEST_P(ZipBad, EndsInTheZipError) {
    const BadCase& c = GetParam();
    ZipDirectoryReader a, b;
    ZipError e = OpenBoth(c.make(), a, b);
    EXPECT_EQ(e.kind, ZipErrorKind::Zip);
    EXPECT_EQ(e.cause, c.cause);
    EXPECT_EQ(e.Description(), ZipErrorText(c.cause));
    a.Close(true);
    b.Close(true);
    // The reader is usable again after an error.
    EXPECT_FALSE(a.OpenBytes(TwoMembers()));
    EXPECT_EQ(a.Count(), 2u);
}

// Works on TwoMembers with no comment, so the end record is the last 22 bytes and its offset 16
// holds the central directory offset passed as dir.
std::string Mutated(const std::function<void(std::string&, size_t end, size_t dir)>& change) {
    std::string b = TwoMembers();
    size_t end = b.size() - 22;
    size_t dir = Get32(b, end + 16);
    change(b, end, dir);
    return b;
}

// End record fields used below: disk number at +4, total entries at +10, directory size at +12,
// directory offset at +16, comment length at +20. In the central header the name length is at +28.
INSTANTIATE_TEST_SUITE_P(
    Archives, ZipBad,
    testing::Values(
        BadCase{"not a zip", [] { return std::string(1000, 'z'); }, 116},
        BadCase{"empty file", [] { return std::string(); }, 116},
        BadCase{"fewer than 22 bytes", [] { return std::string("PK\x05\x06\0\0\0\0", 8); }, 101},
        BadCase{"end record beyond the search window",
                [] {
                    // One trailing byte after a 65535-byte comment places the end record one byte
                    // beyond the farthest point a valid archive allows.
                    return ZipWriter().Add("a.bin", "alpha").Bytes(std::string(65535, 'x')) +
                           std::string(1, '!');
                },
                116},
        BadCase{"truncated after the signature",
                [] {
                    std::string b = TwoMembers();
                    // Dropping the last 10 bytes cuts into the 22-byte end record after its
                    // signature.
                    return b.substr(0, b.size() - 10);
                },
                101},
        BadCase{"comment longer than the file",
                [] { return Mutated([](std::string& b, size_t end, size_t) { Set16(b, end + 20, 40); }); },
                101},
        BadCase{"directory offset past the file",
                [] {
                    return Mutated(
                        [](std::string& b, size_t end, size_t) { Set32(b, end + 16, 0x7FFFFFF0); });
                },
                101},
        BadCase{"directory size past the end record",
                [] { return Mutated([](std::string& b, size_t end, size_t) { Set32(b, end + 12, 5000); }); },
                101},
        BadCase{"more entries than the directory holds",
                [] { return Mutated([](std::string& b, size_t end, size_t) { Set16(b, end + 10, 3); }); },
                101},
        BadCase{
            "huge entry count",
            [] { return Mutated([](std::string& b, size_t end, size_t) { Set16(b, end + 10, 0xFFFF); }); },
            101},
        BadCase{"size 0 with entries",
                [] {
                    // A zero directory size still claims entries.
                    return Mutated([](std::string& b, size_t end, size_t dir) {
                        Set32(b, end + 12, 0);
                        // Moving the offset to the end record keeps offset plus size equal to
                        // where the end record starts.
                        Set32(b, end + 16, static_cast<uint32_t>(end)); // keeps the offsets consistent
                    });
                },
                101},
        BadCase{"entries 0 with a size",
                [] { return Mutated([](std::string& b, size_t end, size_t) { Set16(b, end + 10, 0); }); },
                101},
        BadCase{
            "name longer than the file",
            [] { return Mutated([](std::string& b, size_t, size_t dir) { Set16(b, dir + 28, 0xFFFF); }); },
            101},
        BadCase{"bad header signature",
                [] { return Mutated([](std::string& b, size_t, size_t dir) { b[dir + 2] = 9; }); }, 101},
        BadCase{"spanned archive",
                [] { return Mutated([](std::string& b, size_t end, size_t) { Set16(b, end + 4, 1); }); },
                116}),
    [](const auto& info) {
        // Same renaming as the good cases, for gtest's name rules.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(ZipDirectoryReader, AMissingFileOrADirectoryIsAFileError) {
    TempDir dir;
    ZipDirectoryReader r;
    ZipError e = r.Open(dir / "none.zip");
    EXPECT_EQ(e.kind, ZipErrorKind::File);
    r.Close(true);
    // The temporary directory itself is a path that exists but is no regular file.
    e = r.Open(dir.Path());
    EXPECT_EQ(e.kind, ZipErrorKind::File);
    r.Close(true);
}

TEST(ZipDirectoryReader, AFifoOrADeviceIsAFileErrorAtOnce) {
    TempDir dir;
    // mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo((dir / "fifo.zip").c_str(), 0600), 0); // nobody writes: an open that waits hangs
    // The link makes the device reachable under a .zip name.
    std::filesystem::create_symlink("/dev/null", dir / "device.zip");
    for (const char* name : {"fifo.zip", "device.zip"}) {
        ZipDirectoryReader r;
        ZipError e = r.Open(dir / name);
        EXPECT_EQ(e.kind, ZipErrorKind::File) << name;
        // A failed open leaves the reader closed.
        EXPECT_FALSE(r.IsOpen()) << name;
        r.Close(true);
    }
}

TEST(ZipDirectoryReader, KeepsFlagsAndConvertsNames) {
    // The six members cover the separator, the encryption flag, name decoding for an MS-DOS host,
    // a Unix host and the UTF-8 flag, and an overridden CRC.
    std::string bytes = ZipWriter()
                            .Add("dir/a.bin", "1")
                            .Add("enc.bin", "2", {.encrypted = true})
                            .Add("\x81.bin", "3")                     // MS-DOS: code page 437
                            .Add("\x81u.bin", "4", {.hostSystem = 3}) // Unix: bytes as they are
                            .Add("\xc3\xa9.bin", "5", {.utf8 = true}) // UTF-8 flag: as they are
                            .Add("x", "6", {.crc = 0xab})
                            .Bytes();
    ZipDirectoryReader r;
    ASSERT_FALSE(r.OpenBytes(bytes));
    ASSERT_EQ(r.Count(), 6u);
    // MemberName turns '/' into '\\', while rawName keeps the stored bytes.
    EXPECT_EQ(r.MemberName(0), "dir\\a.bin");
    EXPECT_EQ(r.Member(0).rawName, "dir/a.bin");
    EXPECT_FALSE(r.Member(0).IsEncrypted());
    EXPECT_TRUE(r.Member(1).IsEncrypted());
    EXPECT_EQ(r.MemberName(2), "\xc3\xbc.bin"); // ü
    EXPECT_EQ(r.MemberName(3), "\x81u.bin");
    EXPECT_EQ(r.MemberName(4), "\xc3\xa9.bin");
    // The writer's crc option replaces the real CRC in the directory, and the reader passes that
    // value through unchanged.
    EXPECT_EQ(r.Member(5).crc32, 0xabu);
    EXPECT_EQ(r.Member(6).rawName, ""); // past the end: an empty entry, not a read outside
    EXPECT_EQ(r.MemberName(99), "");
}

TEST(ZipDirectoryReader, CodePage437Samples) {
    struct {
        const char* raw;
        const char* utf8;
    } cases[] = {{"\x80", "\xc3\x87"},
                 {"\xe1", "\xc3\x9f"},
                 {"\xb0", "\xe2\x96\x91"},
                 {"\xff", "\xc2\xa0"},
                 {"a/b", "a\\b"}};
    // Called with 0 and false, the same arguments as an MS-DOS member without the UTF-8 flag. The
    // samples take an accented capital, 0xE1, a box-drawing shade and 0xFF through code page 437,
    // plus the separator rule.
    for (auto& c : cases)
        EXPECT_EQ(ConvertZipMemberName(c.raw, 0, false), c.utf8) << c.raw;
}

} // namespace
