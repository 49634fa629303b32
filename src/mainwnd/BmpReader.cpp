/*
 * Decodes an uncompressed BMP into top-down 8-bit red, green and blue triples and returns kBmpOk
 * or an error text. ReadBmpFile opens the path without blocking, accepts only a regular file, and
 * passes the stream with its size to ReadBmpStream. ReadBmpStream reads the headers through Input,
 * which tracks the position, so header offsets can be checked against what was already read and
 * against the file size. It then reads the colour table of 1-, 4- and 8-bit images, checks that
 * every padded row fits in the file before allocating, and decodes each row into its top-down
 * place with DecodeRow. The image is reset first and filled only at the end, so any failure leaves
 * it empty.
 */
#include "mainwnd/BmpReader.h"

#include <array>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kCantOpen = "Can't open file for reading :\n";
constexpr const char* kNotBmp = "Not a valid BMP File";
constexpr const char* kReadError = "Read Error!";
constexpr const char* kCompressed = "This is a compressed file.";
constexpr const char* kCorruptPalette = "Corrupt palette";
constexpr const char* kAllocFailed = "Memory alloc Failed";
constexpr const char* kPaddingError = "Read Error";

// This covers the "BM" magic, the file size, two reserved words and the pixel offset; the colour
// table follows these and the information header.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Little-endian fields from the stream, with the position kept for the offset checks.
class Input {
public:
    Input(std::FILE* f, std::uint64_t size) : f_(f), size_(size) {}

    bool Read(void* dst, std::size_t n) {
        // The position advances by the bytes actually read, even on a short read.
        const std::size_t got = std::fread(dst, 1, n, f_);
        pos_ += got;
        return got == n;
    }
    bool U16(std::uint16_t& v) {
        unsigned char b[2];
        if (!Read(b, 2))
            return false;
        v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(std::uint32_t& v) {
        unsigned char b[4];
        if (!Read(b, 4))
            return false;
        v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // A seek to the current position makes no call at all; offsets beyond the file size are
    // refused before fseek.
    bool SeekTo(std::uint64_t offset) {
        if (offset == pos_)
            return true;
        if (offset > size_ || std::fseek(f_, static_cast<long>(offset), SEEK_SET) != 0)
            return false;
        pos_ = offset;
        return true;
    }
    std::uint64_t Pos() const { return pos_; }
    std::uint64_t Size() const { return size_; }

private:
    std::FILE* f_;
    std::uint64_t size_;
    std::uint64_t pos_ = 0;
};

struct Header {
    std::uint32_t fileSize = 0;
    std::uint16_t reserved1 = 0, reserved2 = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0;
    std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0, colorsImportant = 0;
};

// The fields are read in file order after the magic, and && stops at the first short read.
// Afterwards the position is 54.
bool ReadHeader(Input& in, Header& h) {
    return in.U32(h.fileSize) && in.U16(h.reserved1) && in.U16(h.reserved2) && in.U32(h.pixelOffset) &&
           in.U32(h.infoSize) && in.I32(h.width) && in.I32(h.height) && in.U16(h.planes) &&
           in.U16(h.bitCount) && in.U32(h.compression) && in.U32(h.imageSize) && in.I32(h.xPelsPerMeter) &&
           in.I32(h.yPelsPerMeter) && in.U32(h.colorsUsed) && in.U32(h.colorsImportant);
}

bool KnownBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

using Palette = std::array<std::array<std::uint8_t, 3>, 256>; // red, green, blue

// Writes width triples from one stored row. 24- and 32-bit pixels are stored blue, green, red, and
// the fourth byte of a 32-bit pixel is ignored.
void DecodeRow(const std::uint8_t* src, int width, int bits, const Palette& palette, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        switch (bits) {
        case 24:
            out[0] = src[3 * x + 2];
            out[1] = src[3 * x + 1];
            out[2] = src[3 * x];
            break;
        case 32:
            out[0] = src[4 * x + 2];
            out[1] = src[4 * x + 1];
            out[2] = src[4 * x];
            break;
        case 16: {
            const unsigned v = src[2 * x] | (src[2 * x + 1] << 8);
            // 16-bit pixels hold 5 bits per colour with the top bit unused; each value is widened
            // by repeating its top bits, so 31 becomes 255 and 16 becomes 132.
            const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            out[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
            out[1] = static_cast<std::uint8_t>((g << 3) | (g >> 2));
            out[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
            break;
        }
        default: { // 1, 4, 8: the index bits from the most significant end of each byte
            const int perByte = 8 / bits;
            const std::uint8_t byte = src[x / perByte];
            // Example for 4 bits: pixel 3 sits in byte 1 with shift 8 - 4 * 2 = 0, the low nibble.
            const int shift = 8 - bits * (x % perByte + 1);
            const unsigned index = (byte >> shift) & ((1u << bits) - 1);
            out[0] = palette[index][0];
            out[1] = palette[index][1];
            out[2] = palette[index][2];
            break;
        }
        }
    }
}

} // namespace

std::string ReadBmpStream(std::FILE* stream, std::uint64_t streamSize, RgbImage& image) {
    image = RgbImage{};
    Input in(stream, streamSize);

    char magic[2] = {0, 0};
    if (!in.Read(magic, 2) || magic[0] != 'B' || magic[1] != 'M')
        return kNotBmp;
    Header h;
    if (!ReadHeader(in, h))
        return kReadError;
    // Compression is checked before the other fields, so a compressed file reports kCompressed
    // even when other fields are invalid.
    if (h.compression != 0)
        return kCompressed;
    // Zero or negative sizes are refused, including a negative height, which BMP uses for rows
    // stored top-down.
    if (h.infoSize < kInfoHeaderSize || h.width <= 0 || h.height <= 0 || !KnownBitCount(h.bitCount))
        return kNotBmp;
    const int bits = h.bitCount;

    // The colour table follows the information header, whatever that header's version.
    Palette palette{};
    if (bits <= 8) {
        // colorsUsed of 0 means a full table for the bit depth. More than 256 would overrun
        // Palette. Indexes of at most 8 bits stay below 256, and entries past count stay black.
        const std::uint32_t count = h.colorsUsed != 0 ? h.colorsUsed : (1u << bits);
        if (count > 256)
            return kCorruptPalette;
        // Seeking past infoSize skips any longer information header before the table.
        if (!in.SeekTo(kFileHeaderSize + h.infoSize))
            return kReadError;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t bgrx[4];
            if (!in.Read(bgrx, 4))
                return kReadError;
            palette[i] = {bgrx[2], bgrx[1], bgrx[0]};
        }
    }
    // The pixel data must not start inside bytes already read; with no colour table the position
    // is still 54 here.
    if (in.Pos() > h.pixelOffset)
        return kCorruptPalette;

    const std::uint64_t width = static_cast<std::uint64_t>(h.width);
    const std::uint64_t height = static_cast<std::uint64_t>(h.height);
    // Each dimension is below 2^31, so the product cannot overflow 64 bits before it is compared
    // with the cap.
    if (width * height > kMaxBmpPixels)
        return kAllocFailed;
    // dataBytes holds a row's pixel bytes, and stride is that row rounded up to four bytes.
    // Example: 3 pixels at 24 bits give 9 and 12; 10 pixels at 1 bit give 2 and 4.
    const std::uint64_t dataBytes = (width * bits + 7) / 8;
    const std::uint64_t stride = (width * bits + 31) / 32 * 4;

    // A file too short for its rows fails on the first row it cannot hold, with the text that
    // row's read gives; found here, before the pixel buffer is allocated.
    const std::uint64_t available = in.Size() > h.pixelOffset ? in.Size() - h.pixelOffset : 0;
    if (stride * height > available)
        return available % stride < dataBytes ? kReadError : kPaddingError;
    if (!in.SeekTo(h.pixelOffset))
        return kReadError;

    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> row;
    try {
        // An allocation failure is reported as kAllocFailed instead of throwing out of the reader.
        pixels.resize(width * height * 3);
        row.resize(stride);
    } catch (const std::bad_alloc&) {
        return kAllocFailed;
    }
    const std::size_t outStride = static_cast<std::size_t>(width * 3);
    for (std::uint64_t stored = 0; stored < height; ++stored) {
        if (!in.Read(row.data(), dataBytes))
            return kReadError;
        if (!in.Read(row.data() + dataBytes, stride - dataBytes))
            return kPaddingError;
        // Stored bottom-up, returned top-down.
        DecodeRow(row.data(), h.width, bits, palette, pixels.data() + (height - 1 - stored) * outStride);
    }
    // The image is filled only after every row has decoded.
    image.width = h.width;
    image.height = h.height;
    image.pixels = std::move(pixels);
    return kBmpOk;
}

std::string ReadBmpFile(const std::string& path, RgbImage& image) {
    image = RgbImage{};
    // Without blocking, and only a regular file: a FIFO in its place must not hang the window.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    // An open failure, a failed fstat or a non-regular file all give the same text, followed by
    // the path.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return kCantOpen + path;
    }
    // On success fdopen takes over the descriptor and fclose closes it; on failure the descriptor
    // is closed here.
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return kCantOpen + path;
    }
    // The fstat size is the bound for every offset check in the stream reader.
    std::string status = ReadBmpStream(f, static_cast<std::uint64_t>(st.st_size), image);
    std::fclose(f);
    return status;
}
