#pragma once
// A small read-only reader of a ZIP archive's central directory: member names, flags and CRC-32s.
// It reads only the tail of the file and the central directory, never member data. Errors are
// returned, not thrown.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One central-directory entry, fields in the order of the central file header.
struct ZipMemberInfo {
    uint16_t versionMadeBy = 0; // high byte: host system (0 = MS-DOS)
    uint16_t versionNeeded = 0;
    uint16_t flags = 0; // bit 0: encrypted; bit 11: name is UTF-8
    uint16_t method = 0;
    uint16_t modTime = 0;
    uint16_t modDate = 0;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t diskNumberStart = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0; // as stored (before the front-bytes shift)
    std::string rawName;            // the stored bytes
    std::string extra;
    std::string comment;

    bool IsEncrypted() const { return (flags & 0x0001) != 0; }
    bool IsUtf8() const { return (flags & 0x0800) != 0; }
    int HostSystem() const { return versionMadeBy >> 8; }
};

enum class ZipErrorKind { None, File, Zip };

struct ZipError {
    static constexpr int kDamaged = 101;            // "Damaged or not a zip file"
    static constexpr int kNoCentralDirectory = 116; // central directory not found

    ZipErrorKind kind = ZipErrorKind::None;
    int cause = 0; // ZIP cause, or errno for a file error

    explicit operator bool() const { return kind != ZipErrorKind::None; }
    std::string Description() const;
};

// The description text of a ZIP cause (101, 116); empty for others.
const char* ZipErrorText(int cause);

// Converts a stored member name for display and comparison: "/" becomes "\", and for host
// system 0 without the UTF-8 flag bytes >= 0x80 are taken as code page 437 and become UTF-8.
std::string ConvertZipMemberName(std::string_view raw, int hostSystem, bool utf8Flag);
// The same, appended to `out`.
void AppendZipMemberName(std::string& out, std::string_view raw, int hostSystem, bool utf8Flag);

// The fields of an entry that a listing needs, without copies; rawName points into the reader
// and stays valid until the reader is closed or opened again.
struct ZipEntryView {
    uint16_t versionMadeBy = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t localHeaderOffset = 0; // as stored (before the front-bytes shift)
    std::string_view rawName;

    bool IsEncrypted() const { return (flags & 0x0001) != 0; }
    bool IsUtf8() const { return (flags & 0x0800) != 0; }
    int HostSystem() const { return versionMadeBy >> 8; }
};

class ZipDirectoryReader {
public:
    ZipDirectoryReader();
    ~ZipDirectoryReader();
    ZipDirectoryReader(const ZipDirectoryReader&) = delete;
    ZipDirectoryReader& operator=(const ZipDirectoryReader&) = delete;

    // Opens the archive and loads its central directory. On failure the error is returned (and
    // kept in LastError); the caller then calls Close(true). A reader already open is closed first.
    ZipError Open(const std::string& path);
    // The same for `name` relative to the open directory `dirFd` (a catalogue load opens its ROM
    // folder once and each archive in it by name).
    ZipError OpenAt(int dirFd, const std::string& name);
    // The same over bytes in memory (tests, fuzzing); the bytes must outlive the reader's use.
    ZipError OpenBytes(std::string_view bytes);

    size_t Count() const { return headers_.size(); }
    // Entry `index` (0-based, central-directory order); an empty entry for an index not below Count().
    const ZipMemberInfo& Member(size_t index) const;
    // Its name, flags and CRC without copying; `index` must be below Count().
    ZipEntryView Entry(size_t index) const;
    // The entry's name converted for the local system (see ConvertZipMemberName).
    std::string MemberName(size_t index) const;

    // With false, closes normally; with true (after an error) releases everything without
    // further reads. The reader can be opened again afterwards.
    void Close(bool afterError = false);

    bool IsOpen() const { return open_; }
    const ZipError& LastError() const { return error_; }
    // Offset added to every stored offset (bytes in front of the archive, e.g. a stub).
    uint64_t FrontBytes() const { return frontBytes_; }
    // The size of the open file (or bytes).
    uint64_t FileSize() const { return fileSize_; }
    // Reads up to `size` bytes at `offset` of the open file into `out`; returns how many were
    // read (fewer at the end of the file or on a read error). For the member data checks.
    size_t ReadAt(uint64_t offset, size_t size, char* out);

    // The backwards search reads chunks of this size (overlapping by 3 bytes).
    static constexpr size_t kChunkSize = 4096;
    static constexpr size_t kMaxEndSearch = 65535 + 22;

private:
    ZipError OpenFd(int fd);
    ZipError Load();
    ZipError LoadDirectory(uint64_t dirStart, unsigned totalEntries);

    int fd_ = -1;
    std::string_view memory_;
    bool fromMemory_ = false;
    uint64_t fileSize_ = 0;
    std::unique_ptr<char[]> tailBuffer_; // kMaxEndSearch bytes, kept across opens
    const char* tail_ = nullptr;         // the bytes [tailStart_, fileSize_) read during the search
    size_t tailSize_ = 0;
    uint64_t tailStart_ = 0;
    std::string directoryBuffer_;     // a directory that starts before the searched tail; kept across opens
    const char* directory_ = nullptr; // the central headers (in the tail or directoryBuffer_)
    std::vector<size_t> headers_;     // offset of each central header from directory_
    bool open_ = false;
    uint64_t frontBytes_ = 0;
    mutable std::vector<ZipMemberInfo> members_; // made from the headers on the first Member()
    ZipError error_;
};
