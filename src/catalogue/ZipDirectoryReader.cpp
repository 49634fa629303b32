/*
 * Locates and indexes a ZIP central directory held in a file or a memory buffer. Each open resets
 * state through Close. Load then searches the tail for the end record, derives frontBytes_ and the
 * real directory start, and LoadDirectory walks the central headers, recording each one's offset
 * in headers_. Entry and Member decode fields on demand from directory_, which points into
 * tailBuffer_ or directoryBuffer_, so those must stay untouched until the next open or Close.
 * Member names are rewritten with backslashes, and high bytes become UTF-8 through code page 437
 * for host 0 entries without the UTF-8 flag.
 */
#include "catalogue/ZipDirectoryReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed sizes, before any variable fields: 22 bytes for the end record (before its comment), 46
// for a central header (before name, extra and comment).
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
// Bytes read at once while walking a central directory that is not in the tail already.
constexpr size_t kDirectoryReadSize = 64 * 1024;

// Little-endian reads done through unsigned char to avoid sign extension; these are the same
// helpers ZipDataCheck.cpp uses.
uint16_t Get16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

uint32_t Get32(const char* p) {
    return static_cast<uint32_t>(Get16(p)) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}

// Both tests read four bytes at p; callers make sure those bytes exist.
bool IsEndSignature(const char* p) {
    return p[0] == 'P' && p[1] == 'K' && p[2] == 5 && p[3] == 6;
}
bool IsCentralSignature(const char* p) {
    return p[0] == 'P' && p[1] == 'K' && p[2] == 1 && p[3] == 2;
}

// ZIP-level errors carry a ZipError cause code, whereas file errors carry errno.
ZipError Damaged() {
    return {ZipErrorKind::Zip, ZipError::kDamaged};
}
ZipError NoCentralDirectory() {
    return {ZipErrorKind::Zip, ZipError::kNoCentralDirectory};
}

// Code page 437, bytes 0x80..0xFF.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Encodes a code point of 0x80 or more as two bytes below 0x800, else as three. Example: 0x07FF
// gives DF BF, and 0x2500 gives E2 94 80.
void AppendUtf8(std::string& out, char16_t cp) {
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Text for the Zip kind's cause codes; any other code gives the empty string.
const char* ZipErrorText(int cause) {
    switch (cause) {
    case ZipError::kDamaged:
        return "Damaged or not a zip file";
    case ZipError::kNoCentralDirectory:
        return "The central directory was not found in the archive (or you were trying to open not the "
               "last disk of a multi-disk archive)";
    default:
        return "";
    }
}

// kind decides how cause is read: as a ZipError code for Zip, as errno for File.
std::string ZipError::Description() const {
    switch (kind) {
    case ZipErrorKind::None:
        return {};
    case ZipErrorKind::Zip:
        return ZipErrorText(cause);
    case ZipErrorKind::File:
        return std::strerror(cause);
    }
    return {};
}

// Every '/' becomes '\'. High bytes go through the table only for host system 0 without the UTF-8
// flag; otherwise bytes are copied as they are, so UTF-8 names pass through. Example: "a/b"
// becomes "a\b".
void AppendZipMemberName(std::string& out, std::string_view raw, int hostSystem, bool utf8Flag) {
    const bool fromOem = hostSystem == 0 && !utf8Flag;
    for (char c : raw) {
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '/')
            out += '\\';
        else if (b >= 0x80 && fromOem)
            AppendUtf8(out, kCp437High[b - 0x80]);
        else
            out += c;
    }
}

// The output is at least as long as raw, since each byte yields one or more bytes.
std::string ConvertZipMemberName(std::string_view raw, int hostSystem, bool utf8Flag) {
    std::string out;
    out.reserve(raw.size());
    AppendZipMemberName(out, raw, hostSystem, utf8Flag);
    return out;
}

ZipDirectoryReader::ZipDirectoryReader() = default;

ZipDirectoryReader::~ZipDirectoryReader() {
    Close(true);
}

ZipError ZipDirectoryReader::Open(const std::string& path) {
    return OpenAt(AT_FDCWD, path);
}

// Closes first, so a failed open leaves none of the previous archive behind.
ZipError ZipDirectoryReader::OpenAt(int dirFd, const std::string& name) {
    Close(true);
    // O_NONBLOCK: a FIFO named like an archive must not hang the open; only a regular file is read.
    return OpenFd(::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

// fd < 0 means the caller's open failed, and errno still holds its cause. A valid fd is owned from
// here on, even if a later step fails; Close releases it.
ZipError ZipDirectoryReader::OpenFd(int fd) {
    if (fd < 0) {
        error_ = {ZipErrorKind::File, errno};
        return error_;
    }
    fd_ = fd;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        error_ = {ZipErrorKind::File, errno};
        return error_;
    }
    // FIFOs, devices and directories are rejected before anything is read.
    if (!S_ISREG(st.st_mode)) {
        error_ = {ZipErrorKind::File, S_ISDIR(st.st_mode) ? EISDIR : EINVAL};
        return error_;
    }
    fileSize_ = static_cast<uint64_t>(st.st_size);
    error_ = Load();
    // The reader counts as open only when Load succeeded.
    open_ = !error_;
    return error_;
}

// Reads are served from memory_ rather than from a descriptor; all other loading is the same as
// for a file.
ZipError ZipDirectoryReader::OpenBytes(std::string_view bytes) {
    Close(true);
    fromMemory_ = true;
    memory_ = bytes;
    fileSize_ = bytes.size();
    error_ = Load();
    open_ = !error_;
    return error_;
}

// Resets everything Load and Member fill. tailBuffer_ and directoryBuffer_ keep their allocations
// for reuse.
void ZipDirectoryReader::Close(bool afterError) {
    // Nothing is written, so a normal close and one after an error release the same things.
    (void)afterError;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    fromMemory_ = false;
    memory_ = {};
    fileSize_ = 0;
    tail_ = nullptr;
    tailSize_ = 0;
    tailStart_ = 0;
    directory_ = nullptr;
    headers_.clear();
    frontBytes_ = 0;
    members_.clear();
    open_ = false;
}

// Returns the number of bytes copied, clamped to the file end. Example: a file of 100 bytes,
// offset 90 and size 20 give 10. A count below the request means end of file or a read error;
// callers compare it with what they asked for.
size_t ZipDirectoryReader::ReadAt(uint64_t offset, size_t size, char* out) {
    if (offset >= fileSize_ || size == 0)
        return 0;
    size = static_cast<size_t>(std::min<uint64_t>(size, fileSize_ - offset));
    if (fromMemory_) {
        std::memcpy(out, memory_.data() + offset, size);
        return size;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

ZipError ZipDirectoryReader::Load() {
    // Backwards search for the end record over the last 65 557 bytes, chunk by chunk. The chunks
    // land contiguously in one buffer, so a signature across a chunk border is seen (the overlap).
    const size_t searchLen = static_cast<size_t>(std::min<uint64_t>(fileSize_, kMaxEndSearch));
    // buffer[i] holds file byte searchStart + i.
    const uint64_t searchStart = fileSize_ - searchLen;
    tailStart_ = searchStart;
    if (!tailBuffer_)
        tailBuffer_ = std::make_unique_for_overwrite<char[]>(kMaxEndSearch);
    char* buffer = tailBuffer_.get();
    size_t filledFrom = searchLen;                            // buffer[filledFrom, searchLen) has been read
    // The last place a 4-byte signature can start is searchLen-4. Example: searchLen 100 gives
    // nextScan 97, so p starts at 96. A file shorter than 4 bytes scans nothing and reports no
    // directory.
    size_t nextScan = searchLen >= 4 ? searchLen - 4 + 1 : 0; // positions below this are unscanned
    size_t found = std::string::npos;
    while (filledFrom > 0 && found == std::string::npos) {
        // Each round reads the chunk just below what is already read and scans [readFrom,
        // nextScan) from the top down. The signature nearest the end of the file is therefore
        // found first.
        size_t readFrom = filledFrom > kChunkSize ? filledFrom - kChunkSize : 0;
        size_t want = filledFrom - readFrom;
        if (ReadAt(tailStart_ + readFrom, want, buffer + readFrom) != want)
            return Damaged();
        filledFrom = readFrom;
        for (size_t p = nextScan; p-- > readFrom;) {
            if (IsEndSignature(buffer + p)) {
                found = p;
                break;
            }
        }
        nextScan = readFrom;
    }
    if (found == std::string::npos)
        return NoCentralDirectory();
    // Keep only what was read.
    tail_ = buffer + filledFrom;
    tailSize_ = searchLen - filledFrom;
    tailStart_ += filledFrom;
    found -= filledFrom;

    const uint64_t endPos = tailStart_ + found;
    // The record and then its comment must fit inside what was read, which runs to the end of the
    // file.
    if (found + kEndRecordSize > tailSize_)
        return Damaged();
    const char* rec = tail_ + found;
    const uint16_t thisDisk = Get16(rec + 4);
    const uint16_t directoryDisk = Get16(rec + 6);
    const uint16_t totalEntries = Get16(rec + 10);
    const uint32_t directorySize = Get32(rec + 12);
    const uint32_t directoryOffset = Get32(rec + 16);
    const uint16_t commentLength = Get16(rec + 20);
    if (found + kEndRecordSize + commentLength > tailSize_)
        return Damaged();
    if (thisDisk != 0 || directoryDisk != 0)
        return NoCentralDirectory(); // a part of a spanned archive
    // The directory must end no later than where the end record starts.
    if (endPos < static_cast<uint64_t>(directoryOffset) + directorySize)
        return Damaged();
    // frontBytes_ is how far the real directory end lies past the recorded one. Example: offset
    // 1000, size 200, record at 1300 give 100, the shift added to every recorded offset.
    frontBytes_ = endPos - directorySize - directoryOffset;
    // A directory size and an entry count must be both zero or both nonzero.
    if ((directorySize == 0) != (totalEntries == 0))
        return Damaged();
    // An empty archive opens successfully with no headers and no directory pointer.
    if (directorySize == 0)
        return {};

    // The directory start is always endPos - directorySize. When it lies in the searched range
    // but before what the search read, one more read makes the tail reach back to it.
    const uint64_t dirStart = static_cast<uint64_t>(directoryOffset) + frontBytes_;
    if (dirStart < tailStart_ && dirStart >= searchStart) {
        // The missing bytes are placed at the same buffer positions they would take in the search,
        // so the tail stays contiguous; want ends where the bytes already read begin.
        const size_t from = static_cast<size_t>(dirStart - searchStart);
        const size_t want = filledFrom - from;
        if (ReadAt(dirStart, want, buffer + from) != want)
            return Damaged();
        tail_ = buffer + from;
        tailSize_ += want;
        tailStart_ = dirStart;
    }
    return LoadDirectory(dirStart, totalEntries);
}

ZipError ZipDirectoryReader::LoadDirectory(uint64_t dirStart, unsigned totalEntries) {
    // The headers are walked over one contiguous run of bytes from the directory start: the tail
    // when the directory lies in it, else directoryBuffer_, filled in large pieces as the walk
    // needs them (so a damaged size field costs no more than the headers really found).
    const bool inTail = dirStart >= tailStart_;
    // Offsets in the walk are relative to dirStart.
    const uint64_t limit = fileSize_ - dirStart; // the walk never reads past the end of the file
    size_t have = inTail ? tailSize_ - static_cast<size_t>(dirStart - tailStart_) : 0;
    if (!inTail)
        directoryBuffer_.clear();
    const char* base = inTail ? tail_ + (dirStart - tailStart_) : nullptr;
    // Returns true once [offset, offset+size) from dirStart is available at base. A tail-backed
    // walk cannot grow. Each growth may reallocate directoryBuffer_, so base is re-pointed and
    // older pointers into it are stale.
    auto need = [&](size_t offset, size_t size) -> bool {
        if (offset + size > limit)
            return false;
        if (offset + size <= have)
            return true;
        if (inTail)
            return false;
        // Example: with 64 KiB held and 100 more bytes needed, another 64 KiB is read, capped by
        // what is left of the file.
        const size_t len = static_cast<size_t>(
            std::min<uint64_t>(std::max(offset + size - have, kDirectoryReadSize), limit - have));
        directoryBuffer_.resize(have + len);
        if (ReadAt(dirStart + have, len, directoryBuffer_.data() + have) != len)
            return false;
        have += len;
        base = directoryBuffer_.data();
        return true;
    };

    // totalEntries comes from a 16-bit field, so at most 65535 offsets are reserved.
    headers_.reserve(totalEntries);
    size_t pos = 0;
    for (unsigned i = 0; i < totalEntries; ++i) {
        if (!need(pos, kCentralHeaderSize) || !IsCentralSignature(base + pos))
            return Damaged();
        const char* h = base + pos;
        // Name, extra and comment lengths follow the fixed header, in that order.
        const size_t varLen = size_t{Get16(h + 28)} + Get16(h + 30) + Get16(h + 32);
        if (!need(pos + kCentralHeaderSize, varLen))
            return Damaged();
        // Offsets are stored rather than pointers because base can move while the buffer grows.
        headers_.push_back(pos);
        pos += kCentralHeaderSize + varLen;
    }
    // Set after the walk, so it is the final base, valid for every stored offset.
    directory_ = base;
    return {};
}

// Index is not checked and must be below the header count. rawName points into the directory bytes
// and is valid until the next open or Close.
ZipEntryView ZipDirectoryReader::Entry(size_t index) const {
    const char* h = directory_ + headers_[index];
    ZipEntryView e;
    e.versionMadeBy = Get16(h + 4);
    e.flags = Get16(h + 8);
    e.method = Get16(h + 10);
    e.crc32 = Get32(h + 16);
    e.compressedSize = Get32(h + 20);
    e.uncompressedSize = Get32(h + 24);
    e.localHeaderOffset = Get32(h + 42);
    e.rawName = std::string_view(h + kCentralHeaderSize, Get16(h + 28));
    return e;
}

// The first valid call decodes every header into members_ at once. Later calls return cached
// entries; an out-of-range index gets a shared empty info.
const ZipMemberInfo& ZipDirectoryReader::Member(size_t index) const {
    static const ZipMemberInfo kNone;
    if (index >= headers_.size())
        return kNone;
    if (members_.empty()) {
        members_.reserve(headers_.size());
        for (size_t offset : headers_) {
            const char* h = directory_ + offset;
            ZipMemberInfo m;
            m.versionMadeBy = Get16(h + 4);
            m.versionNeeded = Get16(h + 6);
            m.flags = Get16(h + 8);
            m.method = Get16(h + 10);
            m.modTime = Get16(h + 12);
            m.modDate = Get16(h + 14);
            m.crc32 = Get32(h + 16);
            m.compressedSize = Get32(h + 20);
            m.uncompressedSize = Get32(h + 24);
            const size_t nameLen = Get16(h + 28);
            const size_t extraLen = Get16(h + 30);
            const size_t commentLen = Get16(h + 32);
            m.diskNumberStart = Get16(h + 34);
            m.internalAttributes = Get16(h + 36);
            m.externalAttributes = Get32(h + 38);
            m.localHeaderOffset = Get32(h + 42);
            const char* v = h + kCentralHeaderSize;
            m.rawName.assign(v, nameLen);
            m.extra.assign(v + nameLen, extraLen);
            m.comment.assign(v + nameLen + extraLen, commentLen);
            members_.push_back(std::move(m));
        }
    }
    return members_[index];
}

// Converts per entry, using its host system and UTF-8 flag; an out-of-range index gives an empty
// name.
std::string ZipDirectoryReader::MemberName(size_t index) const {
    if (index >= headers_.size())
        return {};
    const ZipEntryView e = Entry(index);
    return ConvertZipMemberName(e.rawName, e.HostSystem(), e.IsUtf8());
}
