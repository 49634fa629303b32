// The dat reader on arbitrary text.

#include "catalogue/DatFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    GameRecord record;
    ParseDatText(text, record);
    // Every entry is one "RomInfo" line split at its last ":": neither part can hold a line feed,
    // and a file name never holds more text than its line.
    for (const RomEntry& e : record.romEntries)
        if (e.fileName.find('\n') != std::string::npos || e.crcText.find('\n') != std::string::npos ||
            e.fileName.size() + e.crcText.size() > size)
            std::abort();
    return 0;
}
