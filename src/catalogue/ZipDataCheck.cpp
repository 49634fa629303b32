/*
 * Checks each archive member's stored bytes against its central-directory entry. CheckAll orders
 * the members by local header offset so that reads move forward through the file. CheckMember then
 * validates the local header and dispatches to Stored (CRC over the raw bytes), InflateWhole
 * (libdeflate into one buffer) or InflateStream (zlib through a fixed output buffer). Every file
 * read goes through Bytes, which serves slices from a read-ahead window kept in Buffers; a pointer
 * it returns stays valid only until the next Bytes call misses the window. Finish turns the CRC
 * and byte count into a status by comparing them with the directory.
 */
#include "catalogue/ZipDataCheck.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

// Fixed part of a local header, ahead of the name and extra field; every field CheckMember reads
// lies inside it (offsets 6 to 28).
constexpr size_t kLocalHeaderSize = 30;
// Output of the streamed inflate, taken at once.
constexpr size_t kStreamOut = 256u << 10;

// Compression method numbers as the ZIP format defines them; no other method is inflated here.
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflate = 8;
// General-purpose flag bit 3: CRC and sizes follow the data; the local header holds zeros.
constexpr uint16_t kDataDescriptor = 0x0008;

// Little-endian 16-bit read; going through unsigned char keeps bytes of 0x80 and above from
// sign-extending. Example: bytes 0x34 0x12 give 0x1234.
uint16_t Get16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

// The low 16-bit half comes first, so bytes 78 56 34 12 give 0x12345678.
uint32_t Get32(const char* p) {
    return static_cast<uint32_t>(Get16(p)) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}

// A null flag means the check can never be cancelled. A relaxed load is enough because the flag
// only asks the loop to stop and carries no data with it.
bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Used for every outcome where no data was measured, so dataCrc and dataSize stay 0.
MemberDataResult Result(MemberDataStatus status, uint16_t method) {
    MemberDataResult r;
    r.status = status;
    r.method = method;
    return r;
}

// The data read compared with what the directory declares.
MemberDataResult Finish(const ZipEntryView& entry, uint32_t crc, uint64_t size) {
    // Size is compared before CRC, so a member that differs in both is reported as SizeDisagrees.
    MemberDataResult r;
    r.method = entry.method;
    r.dataCrc = crc;
    r.dataSize = size;
    if (size != entry.uncompressedSize)
        r.status = MemberDataStatus::SizeDisagrees;
    else if (crc != entry.crc32)
        r.status = MemberDataStatus::CrcDisagrees;
    else
        r.status = MemberDataStatus::Good;
    return r;
}

} // namespace

// Each enumerator maps to a fixed English string; a value outside the enumeration falls through to
// the empty string at the end.
const char* MemberDataStatusText(MemberDataStatus status) {
    switch (status) {
    case MemberDataStatus::Good:
        return "good";
    case MemberDataStatus::NotChecked:
        return "not checked";
    case MemberDataStatus::LocalHeaderDisagrees:
        return "local header differs from the directory";
    case MemberDataStatus::SizeDisagrees:
        return "size of the data differs from the directory";
    case MemberDataStatus::CrcDisagrees:
        return "CRC-32 of the data differs from the directory";
    case MemberDataStatus::Truncated:
        return "truncated";
    case MemberDataStatus::BadLocalHeader:
        return "bad local header";
    case MemberDataStatus::DecompressionError:
        return "decompression error";
    case MemberDataStatus::UnsupportedMethod:
        return "unsupported method";
    case MemberDataStatus::ReadError:
        return "read error";
    }
    return "";
}

// Buffers kept behind a pointer and reused from member to member. window and out only ever grow,
// so a long pass allocates at most the largest sizes it meets.
struct ZipDataChecker::Buffers {
    // The bytes [windowStart, windowStart + windowSize) of the file.
    std::unique_ptr<char[]> window;
    size_t windowCapacity = 0;
    uint64_t windowStart = 0;
    size_t windowSize = 0;
    std::unique_ptr<char[]> out; // inflated data of a whole member
    size_t outCapacity = 0;
    // Created on the first whole-member inflate and reused after that; released only by the
    // destructor.
    libdeflate_decompressor* decompressor = nullptr;

    ~Buffers() {
        if (decompressor)
            libdeflate_free_decompressor(decompressor);
    }
};

ZipDataChecker::ZipDataChecker() : buffers_(std::make_unique<Buffers>()) {}

ZipDataChecker::~ZipDataChecker() = default;

// Returns a pointer to the bytes [offset, offset+size) when they already lie in the window.
// Example: with the window at 1000 holding 2 MiB, a request for offset 1030, size 30, returns
// window+30 without reading. Otherwise it refills the window from offset with max(size,
// kReadAhead) bytes, capped by what is left in the file.
const char* ZipDataChecker::Bytes(ZipDirectoryReader& reader, uint64_t offset, size_t size) {
    Buffers& b = *buffers_;
    if (offset >= b.windowStart && offset - b.windowStart + size <= b.windowSize)
        return b.window.get() + (offset - b.windowStart);
    // Read on from `offset`: the members are visited in file order, so the next one usually
    // starts in what this read brings in.
    const uint64_t left = reader.FileSize() > offset ? reader.FileSize() - offset : 0;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(std::max(size, kReadAhead), left));
    // The file ends before the requested range, so no read is tried and callers report ReadError.
    if (want < size)
        return nullptr;
    if (b.windowCapacity < want) {
        b.window = std::make_unique_for_overwrite<char[]>(want);
        b.windowCapacity = want;
    }
    // The window is emptied before its bytes are overwritten, so it never claims data it no longer
    // holds.
    b.windowSize = 0;
    const size_t got = reader.ReadAt(offset, want, b.window.get());
    b.windowStart = offset;
    b.windowSize = got;
    // A short read keeps what did arrive in the window, so later requests inside it can still be
    // served.
    return got >= size ? b.window.get() : nullptr;
}

std::vector<MemberDataResult> ZipDataChecker::CheckAll(ZipDirectoryReader& reader,
                                                       const std::atomic<bool>* cancel) {
    // The window is keyed only by offset, not by reader, so bytes cached from an earlier pass or
    // archive must be dropped here.
    buffers_->windowSize = 0;
    const size_t n = reader.Count();
    std::vector<MemberDataResult> results(n);
    std::vector<size_t> order(n);
    // Indices are sorted by local header offset so the file is read front to back. The sort is
    // stable, so equal offsets keep directory order. Offsets are copied out first so the
    // comparator does not decode entries again.
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<uint32_t> offsets(n);
    for (size_t i = 0; i < n; ++i)
        offsets[i] = reader.Entry(i).localHeaderOffset;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return offsets[a] < offsets[b]; });
    // Results not reached because of cancellation keep the default NotChecked status.
    for (size_t i : order) {
        if (Cancelled(cancel))
            break;
        results[i] = CheckMember(reader, reader.Entry(i), cancel);
    }
    return results;
}

MemberDataResult ZipDataChecker::Check(ZipDirectoryReader& reader, size_t index,
                                       const std::atomic<bool>* cancel) {
    buffers_->windowSize = 0;
    // An out-of-range index gets a default result: NotChecked with method 0.
    if (index >= reader.Count())
        return {};
    return CheckMember(reader, reader.Entry(index), cancel);
}

MemberDataResult ZipDataChecker::CheckMember(ZipDirectoryReader& reader, const ZipEntryView& entry,
                                             const std::atomic<bool>* cancel) {
    // Encrypted data cannot be verified, so no bytes are read for it.
    if (entry.IsEncrypted())
        return Result(MemberDataStatus::NotChecked, entry.method);
    // Directory offsets are shifted by FrontBytes, the bytes found in front of the archive proper,
    // to get real file positions.
    const uint64_t header = uint64_t{entry.localHeaderOffset} + reader.FrontBytes();
    const uint64_t fileSize = reader.FileSize();
    // Tested before reading, so a member that starts near the end of the file reports Truncated
    // rather than ReadError.
    if (header + kLocalHeaderSize > fileSize)
        return Result(MemberDataStatus::Truncated, entry.method);
    const char* h = Bytes(reader, header, kLocalHeaderSize);
    if (!h)
        return Result(MemberDataStatus::ReadError, entry.method);
    if (std::memcmp(h, "PK\x03\x04", 4) != 0)
        return Result(MemberDataStatus::BadLocalHeader, entry.method);
    // Local header fields: flags at 6, method at 8, CRC at 14, compressed and uncompressed sizes
    // at 18 and 22, name and extra lengths at 26 and 28.
    const uint16_t flags = Get16(h + 6);
    const uint16_t method = Get16(h + 8);
    const uint32_t crc = Get32(h + 14);
    const uint32_t compressed = Get32(h + 18);
    const uint32_t uncompressed = Get32(h + 22);
    const size_t nameLength = Get16(h + 26);
    const size_t extraLength = Get16(h + 28);
    // The local extra length comes from this header, so the data start is located even when its
    // extra field differs from the directory's.
    const uint64_t dataStart = header + kLocalHeaderSize + nameLength + extraLength;
    if (dataStart > fileSize)
        return Result(MemberDataStatus::Truncated, entry.method);
    const char* name = Bytes(reader, header + kLocalHeaderSize, nameLength);
    if (!name)
        return Result(MemberDataStatus::ReadError, entry.method);
    // With the data-descriptor flag set, the local CRC and sizes may be zeros, so only the method
    // and name are compared.
    if (method != entry.method || std::string_view(name, nameLength) != entry.rawName ||
        (!(flags & kDataDescriptor) && (crc != entry.crc32 || compressed != entry.compressedSize ||
                                        uncompressed != entry.uncompressedSize)))
        return Result(MemberDataStatus::LocalHeaderDisagrees, entry.method);
    if (entry.method != kStored && entry.method != kDeflate)
        return Result(MemberDataStatus::UnsupportedMethod, entry.method);
    // The declared compressed data must fit in the file. Example: data at 900 with 200 compressed
    // bytes in a 1000-byte file is Truncated.
    if (dataStart + entry.compressedSize > fileSize)
        return Result(MemberDataStatus::Truncated, entry.method);
    if (entry.method == kStored)
        return Stored(reader, dataStart, entry, cancel);
    // Both sizes must be at most 16 MiB for a one-shot inflate. A member with 1 MiB compressed and
    // 20 MiB uncompressed is streamed.
    if (entry.compressedSize <= kWholeMemberCap && entry.uncompressedSize <= kWholeMemberCap)
        return InflateWhole(reader, dataStart, entry);
    return InflateStream(reader, dataStart, entry, cancel);
}

// Runs the CRC over the raw bytes in chunks of at most kReadAhead, carrying the running value from
// chunk to chunk. The byte count is the compressed size, so Finish flags a stored entry whose two
// directory sizes differ as SizeDisagrees.
MemberDataResult ZipDataChecker::Stored(ZipDirectoryReader& reader, uint64_t dataStart,
                                        const ZipEntryView& entry, const std::atomic<bool>* cancel) {
    uint32_t crc = 0;
    uint64_t done = 0;
    while (done < entry.compressedSize) {
        if (Cancelled(cancel))
            return Result(MemberDataStatus::NotChecked, entry.method);
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(entry.compressedSize - done, kReadAhead));
        const char* p = Bytes(reader, dataStart + done, chunk);
        if (!p)
            return Result(MemberDataStatus::ReadError, entry.method);
        crc = static_cast<uint32_t>(libdeflate_crc32(crc, p, chunk));
        done += chunk;
    }
    return Finish(entry, crc, done);
}

// The whole compressed member is taken from one window, because Bytes reads at least
// compressedSize bytes. Output goes into out.
MemberDataResult ZipDataChecker::InflateWhole(ZipDirectoryReader& reader, uint64_t dataStart,
                                              const ZipEntryView& entry) {
    Buffers& b = *buffers_;
    const char* in = Bytes(reader, dataStart, entry.compressedSize);
    if (!in)
        return Result(MemberDataStatus::ReadError, entry.method);
    if (!b.decompressor) {
        b.decompressor = libdeflate_alloc_decompressor();
        // A failed allocation is reported as ReadError, since no status exists for it.
        if (!b.decompressor)
            return Result(MemberDataStatus::ReadError, entry.method);
    }
    // One byte more than declared, so data longer than the directory says is seen as such.
    const size_t outSize = size_t{entry.uncompressedSize} + 1;
    if (b.outCapacity < outSize) {
        b.out = std::make_unique_for_overwrite<char[]>(outSize);
        b.outCapacity = outSize;
    }
    size_t inUsed = 0;
    size_t outGot = 0;
    const libdeflate_result r = libdeflate_deflate_decompress_ex(b.decompressor, in, entry.compressedSize,
                                                                 b.out.get(), outSize, &inUsed, &outGot);
    // The data inflates past the declared size. The dataSize reported is only the buffer size, a
    // lower bound; dataCrc stays 0.
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) {
        MemberDataResult res = Result(MemberDataStatus::SizeDisagrees, entry.method);
        res.dataSize = outSize;
        return res;
    }
    // Any other libdeflate failure, such as corrupt data, is a DecompressionError.
    if (r != LIBDEFLATE_SUCCESS)
        return Result(MemberDataStatus::DecompressionError, entry.method);
    return Finish(entry, static_cast<uint32_t>(libdeflate_crc32(0, b.out.get(), outGot)), outGot);
}

// Streams raw deflate: negative window bits mean no zlib header. End calls inflateEnd on every
// return path. CRC and size are accumulated per output round.
MemberDataResult ZipDataChecker::InflateStream(ZipDirectoryReader& reader, uint64_t dataStart,
                                               const ZipEntryView& entry, const std::atomic<bool>* cancel) {
    Buffers& b = *buffers_;
    // out may already be larger from an earlier whole inflate; only its first kStreamOut bytes are
    // used here.
    if (b.outCapacity < kStreamOut) {
        b.out = std::make_unique_for_overwrite<char[]>(kStreamOut);
        b.outCapacity = kStreamOut;
    }
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return Result(MemberDataStatus::ReadError, entry.method);
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};

    uint32_t crc = 0;
    uint64_t produced = 0;
    uint64_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (Cancelled(cancel))
            return Result(MemberDataStatus::NotChecked, entry.method);
        // Input is refilled only once zlib has consumed all of it. No other Bytes call happens
        // while zlib still points into the window.
        if (z.avail_in == 0) {
            // All declared compressed bytes were given, yet the stream has not ended.
            if (consumed >= entry.compressedSize)
                return Result(MemberDataStatus::DecompressionError, entry.method); // the stream does not end
            const size_t chunk =
                static_cast<size_t>(std::min<uint64_t>(entry.compressedSize - consumed, kReadAhead));
            const char* p = Bytes(reader, dataStart + consumed, chunk);
            if (!p)
                return Result(MemberDataStatus::ReadError, entry.method);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
            z.avail_in = static_cast<uInt>(chunk);
            consumed += chunk;
        }
        // The output buffer is reused each round. Its bytes are folded into the CRC before the
        // next round overwrites them.
        z.next_out = reinterpret_cast<Bytef*>(b.out.get());
        z.avail_out = static_cast<uInt>(kStreamOut);
        status = inflate(&z, Z_NO_FLUSH);
        // Any status other than Z_OK or Z_STREAM_END, for example Z_DATA_ERROR, ends the check.
        if (status != Z_OK && status != Z_STREAM_END)
            return Result(MemberDataStatus::DecompressionError, entry.method);
        const size_t got = kStreamOut - z.avail_out;
        crc = static_cast<uint32_t>(libdeflate_crc32(crc, b.out.get(), got));
        produced += got;
        // Data beyond the declared size is not inflated further: a member that would inflate to
        // a terabyte costs no more than its declared size.
        if (produced > entry.uncompressedSize) {
            // Example: with 1 MiB declared, a round that brings the total to 1.25 MiB stops here
            // with dataSize 1.25 MiB.
            MemberDataResult res = Result(MemberDataStatus::SizeDisagrees, entry.method);
            res.dataSize = produced;
            return res;
        }
    }
    // Reaching here means produced is at most the declared size, so a size mismatch can only mean
    // the data came out shorter.
    return Finish(entry, crc, produced);
}
