// The BMP reader on arbitrary bytes, through a file as the conversion reads it: a status text or
// a picture of exactly width x height x 3 bytes, never a crash, a read outside the bytes or an
// allocation beyond what the bytes can fill.

#include "mainwnd/BmpReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fd = ::memfd_create("bmp", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    RgbImage image;
    const std::string status = ReadBmpFile("/proc/self/fd/" + std::to_string(fd), image);
    if (status == kBmpOk) {
        // Every pixel came from the bytes: at least one bit of input per pixel.
        const uint64_t pixels = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
        if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixels * 3 || pixels > size * 8)
            std::abort();
    } else if (image.width != 0 || image.height != 0 || !image.pixels.empty() || status.empty()) {
        std::abort();
    }
    return 0;
}
