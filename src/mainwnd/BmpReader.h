#pragma once
// Reads an uncompressed Windows BMP into top-down RGB pixels, for the JPEG conversion of a
// screenshot. The result is a status text: "OK", or the message the user is shown.
//
// 1, 4, 8 and 24 bits per pixel (16 bits as 5-5-5 and 32 bits as B-G-R-x are read too). Headers
// are distrusted: sizes larger than the file, colour tables beyond 256 entries, empty or negative
// dimensions and overflowing products give a status text before anything large is allocated.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3: red, green, blue; rows from the top
};

inline constexpr const char* kBmpOk = "OK";

// The largest picture decoded, in pixels (a 8192 x 8192 screenshot fits).
inline constexpr std::uint64_t kMaxBmpPixels = std::uint64_t{64} << 20;

// Reads the file at `path`. On any status other than "OK" `image` is left empty.
std::string ReadBmpFile(const std::string& path, RgbImage& image);

// Reads from an open stream positioned at the start of the BMP, whose total length is
// `streamSize` bytes (the reader never allocates more than the stream can fill).
std::string ReadBmpStream(std::FILE* stream, std::uint64_t streamSize, RgbImage& image);
