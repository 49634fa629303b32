#pragma once
// Writes pixels as a baseline JPEG file through libjpeg, and converts a BMP file to one: how an
// extra screenshot becomes a game's main picture.

#include <cstdint>
#include <string>

enum class JpegColour { Rgb, Grey };

inline constexpr int kJpegQuality = 75;

// Writes `width` x `height` pixels (3 bytes each: red, green, blue; rows from the top) to `path`,
// one scanline at a time, with the library's defaults and `quality` (baseline tables). Grey
// output takes 0.299 R + 0.587 G + 0.114 B, truncated. The file is replaced atomically: a
// failure leaves an existing file as it was. Failures are shown as messages ("JpegFile :\nCan't
// open <path>\n", "Memory error", or the library's own text titled "JPEG Fatal Error").
bool WriteJpegFile(const std::string& path, const std::uint8_t* pixels, int width, int height,
                   JpegColour colour = JpegColour::Rgb, int quality = kJpegQuality);

// Reads the BMP at `bmpPath` and writes it as a colour JPEG to `jpegPath`. A reading failure
// shows the reader's status text; a writing failure its own message and then "Write Error".
bool ConvertBmpToJpeg(const std::string& bmpPath, const std::string& jpegPath);
