/*
 * Tests the member data checker on archives built in memory by the test zip writer. Each case may
 * first damage the bytes with a byte-level edit; the archive is then opened with the directory
 * reader and checked by both CheckAll and Check. Parameterised cases pair member data and writer
 * options with a damage function and the set of statuses they accept. A set holds several statuses
 * where a flipped deflate byte can fail in more than one way. Two further tests cover order and
 * cancellation over six members, and two directory entries that share one local header.
 */
#include "catalogue/ZipDataCheck.h"

#include "support/ZipWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Writes v little-endian at byte offset at, so 0x7FFFFFF0 lands as F0 FF FF 7F; bytes must already
// hold at + 4 bytes, since operator[] does no bounds check.
void Put32At(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The central header of the first member (the tests' archives hold the one member at offset 0).
size_t Central(const std::string& bytes) {
    // Returns the first match of the central header signature, so a matching byte run earlier in
    // the member data would be found instead.
    return bytes.find(std::string_view("PK\x01\x02", 4));
}

// Data that deflates well but not to nothing, like ROM contents.
std::string RomData(size_t size, uint32_t seed = 1) {
    // A linear congruential generator keeps only bits 24 to 27 of each state, so every byte is 0
    // to 15: about four bits of entropy per byte, which deflate shrinks but cannot remove.
    // Different seeds give different data.
    std::string s(size, '\0');
    uint32_t x = seed;
    for (size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>((x >> 24) & 0x0F);
    }
    return s;
}

// The member data of a case, made when a test first needs it (not while tests are listed).
enum class Data { Small, Large, Zeros, Empty };
// Declared ahead because the parameterised test body uses it before its definition.
const std::string& Bytes(Data d);

struct DataCase {
    const char* label;
    Data data;
    ZipMemberOptions options;
    // Null leaves the archive as written; otherwise it edits the built bytes and can ask the
    // writer for offsets such as DataOffset and StoredSize.
    std::function<void(std::string& bytes, const ZipWriter& zip)> damage;
    std::set<MemberDataStatus> expected; // more than one where the deflate stream decides
};

// Lets gtest name a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const DataCase& c, std::ostream* os) {
    *os << c.label;
}

class ZipDataCases : public testing::TestWithParam<DataCase> {};

TEST_P(ZipDataCases, GiveTheirStatus) {
    const DataCase& c = GetParam();
    const std::string& data = Bytes(c.data);
    ZipWriter zip;
    zip.Add("a.bin", data, c.options);
    std::string bytes = zip.Bytes();
    if (c.damage)
        c.damage(bytes, zip);
    ZipDirectoryReader reader;
    // The returned error converts to false when the archive opened, so any open failure stops the
    // case here.
    ASSERT_FALSE(reader.OpenBytes(bytes));
    ZipDataChecker checker;
    const std::vector<MemberDataResult> all = checker.CheckAll(reader);
    ASSERT_EQ(all.size(), 1u);
    // The streamed text of the status shows which status came back when it is not in the accepted
    // set.
    EXPECT_TRUE(c.expected.count(all[0].status)) << MemberDataStatusText(all[0].status);
    // One member alone gives what the pass over the archive gives.
    EXPECT_EQ(checker.Check(reader, 0).status, all[0].status);
    // The data CRC and size are compared with the original data only for Good results.
    if (all[0].status == MemberDataStatus::Good) {
        EXPECT_EQ(all[0].dataCrc, Crc32(data));
        EXPECT_EQ(all[0].dataSize, data.size());
    }
}

using S = MemberDataStatus;

// Each block-scope static is built on the first call that reaches it. The 40 MiB of zeros and the
// large data are therefore allocated only when a case using them runs, and are then shared by
// every later case.
const std::string& Bytes(Data d) {
    static const std::string small = RomData(100000);
    switch (d) {
    case Data::Small:
        return small;
    case Data::Large: {
        // Larger than a member inflated whole: streamed.
        static const std::string large = RomData(ZipDataChecker::kWholeMemberCap + 300000, 7);
        return large;
    }
    case Data::Zeros: {
        // 40u << 20 is 41,943,040 zero bytes, which deflate to a tiny stream that inflates far
        // past any small declared size.
        static const std::string zeros(40u << 20, '\0');
        return zeros;
    }
    case Data::Empty:
        break;
    }
    // Data::Empty reaches here by breaking out of the switch.
    static const std::string empty;
    return empty;
}

constexpr Data kSmall = Data::Small;
constexpr Data kLarge = Data::Large;

// Fixed offsets in the damage functions follow the ZIP layout, with the one member's local header
// at offset 0. In that header the CRC is at 14, the compressed size at 18, the uncompressed size
// at 22 and the name at 30, and byte 2 lies inside the signature. In the central header the sizes
// are at +20 and +24 and the local header offset is at +42. Method 8 without deflating hands
// stored bytes to the inflater, so any of three failures may come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZipDataCases,
    testing::Values(
        DataCase{"stored", kSmall, {}, nullptr, {S::Good}},
        DataCase{"deflate", kSmall, {.deflate = true}, nullptr, {S::Good}},
        DataCase{"empty deflate", Data::Empty, {.deflate = true}, nullptr, {S::Good}},
        DataCase{"deflate streamed", kLarge, {.deflate = true}, nullptr, {S::Good}},
        DataCase{"flipped byte, stored",
                 kSmall,
                 {},
                 [](std::string& b, const ZipWriter& z) { b[z.DataOffset(0) + 5000] ^= 0x20; },
                 {S::CrcDisagrees}},
        DataCase{"flipped byte, deflate",
                 kSmall,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter& z) { b[z.DataOffset(0) + z.StoredSize(0) / 2] ^= 0x20; },
                 {S::CrcDisagrees, S::SizeDisagrees, S::DecompressionError}},
        DataCase{"flipped byte, streamed",
                 kLarge,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter& z) { b[z.DataOffset(0) + z.StoredSize(0) / 2] ^= 0x20; },
                 {S::CrcDisagrees, S::SizeDisagrees, S::DecompressionError}},
        DataCase{"wrong CRC in the directory",
                 kSmall,
                 {.crc = 0x12345678, .deflate = true},
                 nullptr,
                 {S::CrcDisagrees}},
        DataCase{"local header CRC differs",
                 kSmall,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter&) { b[14] ^= 1; },
                 {S::LocalHeaderDisagrees}},
        DataCase{"local name differs",
                 kSmall,
                 {},
                 [](std::string& b, const ZipWriter&) { b[30] = 'b'; },
                 {S::LocalHeaderDisagrees}},
        DataCase{"no local header",
                 kSmall,
                 {},
                 [](std::string& b, const ZipWriter&) { b[2] = 9; },
                 {S::BadLocalHeader}},
        DataCase{"local header past the end",
                 kSmall,
                 {},
                 [](std::string& b, const ZipWriter&) { Put32At(b, Central(b) + 42, 0x7FFFFFF0); },
                 {S::Truncated}},
        DataCase{"data past the end of the file",
                 kSmall,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter&) {
                     // Both the local and the central compressed size are set, so the headers
                     // agree and only the data running 0x7FFF0000 bytes past the file end is at
                     // fault.
                     const uint32_t big = 0x7FFF0000;
                     Put32At(b, 18, big);
                     Put32At(b, Central(b) + 20, big);
                 },
                 {S::Truncated}},
        DataCase{"deflate stream cut short",
                 kSmall,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter& z) {
                     // Halving both compressed sizes keeps the headers in agreement while the
                     // inflater runs out of input midway.
                     const uint32_t cut = static_cast<uint32_t>(z.StoredSize(0) / 2);
                     Put32At(b, 18, cut);
                     Put32At(b, Central(b) + 20, cut);
                 },
                 {S::DecompressionError}},
        DataCase{"inflates beyond the declared size",
                 Data::Zeros,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter&) {
                     // The declared uncompressed size becomes 1000 in both headers, while the
                     // zeros inflate to over 40 million bytes.
                     Put32At(b, 22, 1000);
                     Put32At(b, Central(b) + 24, 1000);
                 },
                 {S::SizeDisagrees}},
        DataCase{"4 GiB declared, little data",
                 kSmall,
                 {.deflate = true},
                 [](std::string& b, const ZipWriter&) {
                     // 0xFFFFFFFF is the largest 32-bit size; 100000 bytes of real data fall far
                     // short of it.
                     Put32At(b, 22, 0xFFFFFFFF);
                     Put32At(b, Central(b) + 24, 0xFFFFFFFF);
                 },
                 {S::SizeDisagrees}},
        DataCase{"garbage as deflate",
                 kSmall,
                 {.method = 8},
                 nullptr,
                 {S::DecompressionError, S::SizeDisagrees, S::CrcDisagrees}},
        DataCase{"unsupported method", kSmall, {.method = 14}, nullptr, {S::UnsupportedMethod}},
        DataCase{"encrypted, not read", kSmall, {.encrypted = true}, nullptr, {S::NotChecked}}));

// Even members are deflated and odd ones stored, so member 3 is stored and a flipped byte in its
// data changes the data itself, which only the CRC catches.
TEST(ZipDataCheck, ChecksEveryMemberInFileOrderAndStopsOnRequest) {
    ZipWriter zip;
    for (int i = 0; i < 6; ++i)
        zip.Add("m" + std::to_string(i), RomData(20000, i), {.deflate = i % 2 == 0});
    std::string bytes = zip.Bytes();
    bytes[zip.DataOffset(3) + 10] ^= 1; // member 3 (stored) damaged
    ZipDirectoryReader reader;
    ASSERT_FALSE(reader.OpenBytes(bytes));
    ZipDataChecker checker;
    const auto results = checker.CheckAll(reader);
    ASSERT_EQ(results.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(results[i].status, i == 3 ? S::CrcDisagrees : S::Good) << i;

    // The flag is already set before the pass starts, so every result comes back NotChecked.
    const std::atomic<bool> cancel{true};
    for (const MemberDataResult& r : checker.CheckAll(reader, &cancel))
        EXPECT_EQ(r.status, S::NotChecked);
}

// The copied central entry keeps the first entry's local header offset, so both entries read the
// same local header and data.
TEST(ZipDataCheck, OverlappingMembersAreEachChecked) {
    ZipWriter zip;
    zip.Add("a.bin", Bytes(kSmall));
    std::string bytes = zip.Bytes();
    // A second directory entry that points at the first member's local header.
    const size_t central = Central(bytes);
    // Finds the end of central directory record, which follows the single central entry.
    const size_t end = bytes.find(std::string_view("PK\x05\x06", 4));
    // With one member the whole directory is that single entry, from its header up to the end
    // record.
    std::string entry = bytes.substr(central, end - central);
    // Offset 46 is the first name byte in a central header, so "a.bin" becomes "b.bin".
    entry[46] = 'b'; // its name: "b.bin"
    // The copy is inserted just before the end record, so the directory offset stored in the end
    // record stays right.
    std::string out = bytes.substr(0, end) + entry + bytes.substr(end);
    // Only the low bytes of the 16-bit counts change; the high bytes were already 0 for a count of
    // 1.
    out[end + entry.size() + 8] = 2;  // entries on this disk
    out[end + entry.size() + 10] = 2; // total entries
    // Offset 12 in the end record holds the directory size, which doubles with the second entry.
    Put32At(out, end + entry.size() + 12, static_cast<uint32_t>(2 * entry.size()));
    ZipDirectoryReader reader;
    ASSERT_FALSE(reader.OpenBytes(out));
    ASSERT_EQ(reader.Count(), 2u);
    ZipDataChecker checker;
    const auto results = checker.CheckAll(reader);
    EXPECT_EQ(results[0].status, S::Good);
    // The second entry's name "b.bin" differs from the local header's "a.bin", while the first
    // entry still matches its own header.
    EXPECT_EQ(results[1].status, S::LocalHeaderDisagrees);
}

} // namespace
