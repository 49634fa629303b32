/*
 * Tests ReadBmpFile with files built by the BMP builder helper. At each supported depth, the
 * decoded image must be the source picture as top-down RGB bytes. Damaged or unsupported headers,
 * made by patching single fields at named offsets, must give a status string and leave the image
 * emptied. Missing or non-file paths must give an open error carrying the path.
 */
#include "mainwnd/BmpReader.h"
#include "support/BmpBuilder.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two colours in an asymmetric pattern, so a 1-bit file can hold it and a flip shows.
TestPicture TwoColours(int width, int height) {
    // The diagonal, plus row 0 right of the middle (x > 6 at width 13), is yellow-ish and the rest
    // is blue. This makes the top row differ from the bottom.
    TestPicture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back((x == y || (y == 0 && x > width / 2)) ? Rgb{250, 200, 10} : Rgb{20, 40, 160});
    return p;
}

// Concatenates the three bytes of each pixel in row order, the layout that image.pixels is
// compared against.
std::vector<std::uint8_t> Flatten(const TestPicture& p) {
    std::vector<std::uint8_t> out;
    for (const Rgb& c : p.pixels)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

class BmpDepths : public ::testing::TestWithParam<int> {};

// A 1-bit file holds only two colours, so it gets TwoColours; other depths get Quadrants.
TEST_P(BmpDepths, DecodesTheSamePixelsTopDown) {
    const int bits = GetParam();
    // Odd widths: every depth needs row padding.
    const TestPicture pic = bits == 1 ? TwoColours(13, 5) : bmp::Quadrants(13, 6);
    TempDir dir;
    const std::string path = dir.Write("p.bmp", bmp::Build(pic, bits));
    RgbImage image;
    ASSERT_EQ(ReadBmpFile(path, image), "OK");
    EXPECT_EQ(image.width, pic.width);
    EXPECT_EQ(image.height, pic.height);
    EXPECT_EQ(image.pixels, Flatten(pic));
}

INSTANTIATE_TEST_SUITE_P(Bits, BmpDepths, ::testing::Values(1, 4, 8, 16, 24, 32), [](const auto& info) {
    const auto& c = info.param;
    return CaseName("Bits", c);
});

// The bytes come from a function, so each case builds a fresh file when it runs.
struct StatusCase {
    const char* name;
    std::function<std::string()> bytes;
    std::string status;
};

std::string Valid24() {
    return bmp::Build(bmp::Quadrants(5, 4), 24);
}
std::string Valid8() {
    return bmp::Build(bmp::Quadrants(5, 4), 8);
}
// Takes b by value and overwrites the four bytes at offset at with v.
std::string Patched(std::string b, size_t at, std::uint32_t v) {
    bmp::PutU32(b, at, v);
    return b;
}

class BmpStatus : public ::testing::TestWithParam<StatusCase> {};

// The preset width of 99 proves that a failed read resets the image rather than leaving old
// contents.
TEST_P(BmpStatus, GivesItsStatusAndNoImage) {
    const StatusCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write("p.bmp", c.bytes());
    RgbImage image;
    image.width = 99; // stale contents are cleared
    EXPECT_EQ(ReadBmpFile(path, image), c.status);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
}

// 5 x 4 at 24 bits: 16 bytes a row (15 + 1 padding), pixel data from offset 54.
const StatusCase kStatusCases[] = {
    {"NotBM", [] { return "XM" + Valid24().substr(2); }, "Not a valid BMP File"},
    {"Empty", [] { return std::string(); }, "Not a valid BMP File"},
    {"ShortHeader", [] { return Valid24().substr(0, 30); }, "Read Error!"},
    {"RunLength", [] { return Patched(Valid8(), bmp::kCompression, 1); }, "This is a compressed file."},
    {"Bitfields", [] { return Patched(Valid24(), bmp::kCompression, 3); }, "This is a compressed file."},
    {"ShortColourTable", [] { return Valid8().substr(0, 54 + 100); }, "Read Error!"},
    {"ColourTableOver256", [] { return Patched(Valid8(), bmp::kColorsUsed, 257); }, "Corrupt palette"},
    {"HugeColourTable", [] { return Patched(Valid8(), bmp::kColorsUsed, 0xFFFFFFFFu); }, "Corrupt palette"},
    {"OffsetInsideHeader", [] { return Patched(Valid24(), bmp::kPixelOffset, 40); }, "Corrupt palette"},
    {"OffsetInsideColourTable", [] { return Patched(Valid8(), bmp::kPixelOffset, 60); }, "Corrupt palette"},
    {"RowsCutInData", [] { return Valid24().substr(0, 54 + 16 + 7); }, "Read Error!"},
    {"LastRowPaddingMissing", [] { return Valid24().substr(0, 54 + 16 * 3 + 15); }, "Read Error"},
    {"OffsetBeyondFile", [] { return Patched(Valid24(), bmp::kPixelOffset, 1u << 30); }, "Read Error!"},
    {"HeightLargerThanFile", [] { return Patched(Valid24(), bmp::kHeight, 40000); }, "Read Error!"},
    {"ZeroWidth", [] { return Patched(Valid24(), bmp::kWidth, 0); }, "Not a valid BMP File"},
    {"NegativeHeight", [] { return Patched(Valid24(), bmp::kHeight, static_cast<std::uint32_t>(-4)); },
     "Not a valid BMP File"},
    {"OverflowingProduct",
     [] { return Patched(Patched(Valid24(), bmp::kWidth, 0x7FFFFFFF), bmp::kHeight, 0x7FFFFFFF); },
     "Memory alloc Failed"},
    {"UnknownBitCount",
     [] {
         // The bit count is a 16-bit field, so this case uses PutU16 rather than Patched. Patched
         // writes 32 bits, which would also overwrite the compression field after it.
         std::string b = Valid24();
         bmp::PutU16(b, bmp::kBitCount, 7);
         return b;
     },
     "Not a valid BMP File"},
    {"CoreHeader", [] { return Patched(Valid24(), bmp::kInfoSize, 12); }, "Not a valid BMP File"},
};

INSTANTIATE_TEST_SUITE_P(Headers, BmpStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both a missing path and a directory fail at open, with the path appended after a newline.
TEST(BmpReader, MissingFileOrNotAFileCannotBeOpened) {
    TempDir dir;
    RgbImage image;
    EXPECT_EQ(ReadBmpFile(dir / "none.bmp", image), "Can't open file for reading :\n" + (dir / "none.bmp"));
    dir.Write("folder/x", "");
    EXPECT_EQ(ReadBmpFile(dir / "folder", image), "Can't open file for reading :\n" + (dir / "folder"));
}

// Inserts 84 zero bytes after the 40-byte header at offset 54 and sets the header size to 124. It
// moves the pixel offset to 54 + 84 + 1024 = 1162, which assumes a 256-entry table.
TEST(BmpReader, ColourTableFollowsALongerInformationHeader) {
    // A version 5 header (124 bytes) before the table: the table is found after it.
    const TestPicture pic = bmp::Quadrants(4, 2);
    std::string b = bmp::Build(pic, 8);
    b.insert(54, std::string(124 - 40, '\0'));
    bmp::PutU32(b, bmp::kInfoSize, 124);
    bmp::PutU32(b, bmp::kPixelOffset, 54 + 84 + 256 * 4);
    TempDir dir;
    RgbImage image;
    ASSERT_EQ(ReadBmpFile(dir.Write("v5.bmp", b), image), "OK");
    EXPECT_EQ(image.pixels, Flatten(pic));
}

TEST(BmpReader, IndexBeyondAShortColourTableIsBlack) {
    const TestPicture pic = bmp::Quadrants(4, 2);
    std::string b = bmp::Build(pic, 8);
    bmp::PutU32(b, bmp::kColorsUsed, 2); // indices 2 and 3 now point past the table
    RgbImage image;
    TempDir dir;
    ASSERT_EQ(ReadBmpFile(dir.Write("short.bmp", b), image), "OK");
    EXPECT_EQ(image.pixels[0], 255); // index 0: red, top-left
    // Row 1, column 3 of a 4-wide image at 3 bytes a pixel: (1 * 4 + 3) * 3 = 21.
    const size_t bottomRight = (1 * 4 + 3) * 3;
    EXPECT_EQ((std::vector<std::uint8_t>(image.pixels.begin() + bottomRight,
                                         image.pixels.begin() + bottomRight + 3)),
              (std::vector<std::uint8_t>{0, 0, 0}));
}

} // namespace
