// Fuzzes the cutting of "kivo --list-sets" output into records and the dat text made from them.

#include "app/FileIO.h"
#include "catalogue/DatGeneration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view output(reinterpret_cast<const char*>(data), size);
    int expectedNumber = 0;
    for (const ListSetsRecord& record : CutListSetsRecords(output)) {
        // Game numbers are the records' positions.
        if (record.gameNumber != ++expectedNumber)
            std::abort();
        if (JudgeRecord(record) != RecordVerdict::Write)
            continue;
        // A name that gets a file never leaves dats/.
        if (!IsSafeFileName(record.setName))
            std::abort();
        // Every value stays on its own line: a line feed only as part of CR LF.
        std::string text = FormatDatFile(record, "ZN1");
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                std::abort();
    }
    return 0;
}
