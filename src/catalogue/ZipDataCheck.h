#pragma once
// Reads the data of an archive's members and checks it: the local header against the central
// directory, the data inflated (stored and deflate) and its CRC-32 and size against the
// directory's. Memory stays bounded whatever the sizes the archive declares: members up to a
// fixed size are inflated whole (libdeflate, fast), larger ones are streamed (zlib).

#include "catalogue/ZipDirectoryReader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class MemberDataStatus {
    Good,                 // data, size and CRC-32 as the directory says
    NotChecked,           // encrypted, or the check was cancelled
    LocalHeaderDisagrees, // name, method, CRC or sizes of the local header differ from the directory
    SizeDisagrees,        // the data inflates to another size than the directory's
    CrcDisagrees,         // the data's CRC-32 is not the directory's
    Truncated,            // the local header or the data runs past the end of the file
    BadLocalHeader,       // no local header where the directory points
    DecompressionError,   // the deflate stream is broken
    UnsupportedMethod,    // neither stored nor deflate
    ReadError,            // the file could not be read
};

struct MemberDataResult {
    MemberDataStatus status = MemberDataStatus::NotChecked;
    uint32_t dataCrc = 0;  // CRC-32 of the data read (status Good, SizeDisagrees, CrcDisagrees)
    uint64_t dataSize = 0; // bytes of data read
    uint16_t method = 0;   // the directory's compression method
};

// "good", "CRC-32 of the data differs from the directory", "truncated", ... (English).
const char* MemberDataStatusText(MemberDataStatus status);

class ZipDataChecker {
public:
    // Members whose compressed and uncompressed sizes are both at most this are inflated in one
    // piece; larger ones are streamed through fixed buffers.
    static constexpr size_t kWholeMemberCap = 16u << 20;
    // Bytes read ahead from the file at once.
    static constexpr size_t kReadAhead = 2u << 20;

    ZipDataChecker();
    ~ZipDataChecker();
    ZipDataChecker(const ZipDataChecker&) = delete;
    ZipDataChecker& operator=(const ZipDataChecker&) = delete;

    // Checks every member of the archive open in `reader`, reading the file front to back (the
    // members in the order of their data); the results are by directory index. Encrypted
    // members are not checked. A set `cancel` ends the pass at the next member or buffer; the
    // members not reached stay NotChecked.
    std::vector<MemberDataResult> CheckAll(ZipDirectoryReader& reader,
                                           const std::atomic<bool>* cancel = nullptr);
    // Checks member `index` alone.
    MemberDataResult Check(ZipDirectoryReader& reader, size_t index,
                           const std::atomic<bool>* cancel = nullptr);

private:
    struct Buffers;
    const char* Bytes(ZipDirectoryReader& reader, uint64_t offset, size_t size);
    MemberDataResult CheckMember(ZipDirectoryReader& reader, const ZipEntryView& entry,
                                 const std::atomic<bool>* cancel);
    MemberDataResult Stored(ZipDirectoryReader& reader, uint64_t dataStart, const ZipEntryView& entry,
                            const std::atomic<bool>* cancel);
    MemberDataResult InflateWhole(ZipDirectoryReader& reader, uint64_t dataStart, const ZipEntryView& entry);
    MemberDataResult InflateStream(ZipDirectoryReader& reader, uint64_t dataStart, const ZipEntryView& entry,
                                   const std::atomic<bool>* cancel);

    std::unique_ptr<Buffers> buffers_;
};
