/*
 * Encodes a TestPicture as an uncompressed BMP with a 40-byte info header. Build collects a
 * palette for depths up to 8 bits, pads each row to a multiple of four bytes, fills the headers
 * through PutU16/PutU32 at the offsets in bmp, and writes the picture's last row first. Quadrants
 * makes a picture whose orientation and channel order can be told apart, and the offsets let tests
 * overwrite header fields of the result.
 */
#pragma once
// Builds BMP files for the tests: a picture given top-down as RGB pixels, stored bottom-up at 1,
// 4, 8, 16, 24 or 32 bits with padded rows; header fields can be patched afterwards by offset.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Rgb = std::array<std::uint8_t, 3>;

struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // rows from the top
    // Pixels are stored row by row from the top, so (x, y) sits at index y*width + x.
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

namespace bmp {

// Offsets of the header fields.
inline constexpr size_t kFileSize = 2, kPixelOffset = 10, kInfoSize = 14, kWidth = 18, kHeight = 22,
                        kBitCount = 28, kCompression = 30, kColorsUsed = 46;

// Fields are written little-endian, as BMP stores them, into bytes that must already exist in the
// string.
inline void PutU16(std::string& b, size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
inline void PutU32(std::string& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

inline std::string Build(const TestPicture& pic, int bits) {
    std::vector<Rgb> palette;
    if (bits <= 8) {
        for (const Rgb& c : pic.pixels)
            if (std::find(palette.begin(), palette.end(), c) == palette.end())
                palette.push_back(c);
        // The palette is padded with black entries to exactly 2^bits, the number of colours that
        // depth can index.
        palette.resize(size_t{1} << bits); // unused entries black
    }
    // Each row is rounded up to whole 32-bit words. Width 5 at 4 bits is 20 bits, so (20+31)/32*4
    // = 4 bytes. At 24 bits it is 120 bits, giving 16 bytes.
    const size_t stride = (static_cast<size_t>(pic.width) * bits + 31) / 32 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header; the palette entries of four
    // bytes each follow it.
    const size_t offset = 54 + palette.size() * 4;
    std::string b(offset + stride * pic.height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, kFileSize, static_cast<std::uint32_t>(b.size()));
    PutU32(b, kPixelOffset, static_cast<std::uint32_t>(offset));
    PutU32(b, kInfoSize, 40);
    PutU32(b, kWidth, static_cast<std::uint32_t>(pic.width));
    PutU32(b, kHeight, static_cast<std::uint32_t>(pic.height));
    // Offset 26 is the plane count, which is always 1.
    PutU16(b, 26, 1);
    PutU16(b, kBitCount, static_cast<std::uint32_t>(bits));
    for (size_t i = 0; i < palette.size(); ++i) {
        // Each palette entry holds blue, green and red in that order, followed by a byte that
        // stays zero.
        b[54 + 4 * i] = static_cast<char>(palette[i][2]);
        b[54 + 4 * i + 1] = static_cast<char>(palette[i][1]);
        b[54 + 4 * i + 2] = static_cast<char>(palette[i][0]);
    }
    for (int y = 0; y < pic.height; ++y) {
        char* row = b.data() + offset + stride * static_cast<size_t>(pic.height - 1 - y); // bottom-up
        for (int x = 0; x < pic.width; ++x) {
            const Rgb c = pic.At(x, y);
            switch (bits) {
            case 24:
                // Both 24 and 32 bits store blue, green and red; at 32 bits the fourth byte of
                // each pixel stays zero.
                row[3 * x] = static_cast<char>(c[2]);
                row[3 * x + 1] = static_cast<char>(c[1]);
                row[3 * x + 2] = static_cast<char>(c[0]);
                break;
            case 32:
                row[4 * x] = static_cast<char>(c[2]);
                row[4 * x + 1] = static_cast<char>(c[1]);
                row[4 * x + 2] = static_cast<char>(c[0]);
                break;
            case 16: {
                // 16 bits keep the top five bits of each channel in 5-5-5 order: pure red (255, 0,
                // 0) gives 31<<10 = 0x7C00.
                const unsigned v = ((c[0] >> 3) << 10) | ((c[1] >> 3) << 5) | (c[2] >> 3);
                row[2 * x] = static_cast<char>(v & 0xff);
                row[2 * x + 1] = static_cast<char>(v >> 8);
                break;
            }
            default: {
                const unsigned index =
                    static_cast<unsigned>(std::find(palette.begin(), palette.end(), c) - palette.begin());
                const int perByte = 8 / bits;
                // Pixels fill a byte from its high bits. At 4 bits, x=0 shifts by 4 and x=1 by 0;
                // at 1 bit, x=0 shifts by 7.
                const int shift = 8 - bits * (x % perByte + 1);
                row[x / perByte] =
                    static_cast<char>(static_cast<unsigned char>(row[x / perByte]) | (index << shift));
                break;
            }
            }
        }
    }
    return b;
}

// A picture of four coloured quadrants (red top-left, green top-right, blue bottom-left, white
// bottom-right): upright, mirrored and swapped channels all look different.
inline TestPicture Quadrants(int width, int height) {
    TestPicture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With odd sizes the right and bottom halves get the extra column and row: at width 5,
            // x from 2 upward counts as right.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            p.pixels.push_back(!bottom ? (right ? Rgb{0, 255, 0} : Rgb{255, 0, 0})
                                       : (right ? Rgb{255, 255, 255} : Rgb{0, 0, 255}));
        }
    return p;
}

} // namespace bmp
