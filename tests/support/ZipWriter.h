#pragma once
// A small ZIP writer for tests: stored (uncompressed) members with real CRC-32s, local headers,
// a central directory and an end record. Flags and the host system can be set per member.
//
//   ZipWriter zip;
//   zip.Add("a.bin", "data");                           // CRC-32 of "data", host system 0
//   zip.Add("b.bin", "x", {.encrypted = true});          // flag bit 0
//   zip.Add("dir/\xc3\xa9.bin", "y", {.utf8 = true});    // flag bit 11
//   zip.Add("c.bin", "z", {.crc = 0x1234});              // a stored CRC that differs from the data
//   zip.Add("d.bin", data, {.deflate = true});           // deflated
//   zip.WriteTo(dir / "roms/game.zip");                   // creates the folders
//   std::string bytes = zip.Bytes("comment");           // archive comment (at most 65 535 bytes)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The standard CRC-32 (as in ZIP, PNG, zlib).
uint32_t Crc32(std::string_view data);
// Raw deflate (no zlib header) of `data` at `level`.
std::string Deflate(std::string_view data, int level = 6);

struct ZipMemberOptions {
    bool encrypted = false;                        // general-purpose flag bit 0 (the data is not encrypted)
    bool utf8 = false;                             // general-purpose flag bit 11
    uint8_t hostSystem = 0;                        // high byte of "version made by": 0 MS-DOS, 3 Unix
    std::optional<uint32_t> crc = std::nullopt;    // stored CRC-32 instead of the data's
    bool deflate = false;                          // method 8, the data compressed (zlib, raw deflate)
    std::optional<uint16_t> method = std::nullopt; // method field written instead (data as given)
};

class ZipWriter {
public:
    ZipWriter& Add(std::string name, std::string data, ZipMemberOptions options = {});
    // The whole archive.
    std::string Bytes(std::string_view comment = {}) const;
    // Writes Bytes(comment) to `path`, creating missing folders. False on failure.
    bool WriteTo(const std::string& path, std::string_view comment = {}) const;

    size_t Count() const { return members_.size(); }
    // Where member `index`'s data starts in Bytes() (after its local header), and its length there.
    size_t DataOffset(size_t index) const;
    size_t StoredSize(size_t index) const;

private:
    struct Member {
        std::string name;
        std::string data;
        ZipMemberOptions options;
        std::string packed; // the deflated data
    };
    std::vector<Member> members_;
};
