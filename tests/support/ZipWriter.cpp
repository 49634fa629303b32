/*
 * Builds zip archives in memory for tests. Add stores each member with its options and, when
 * asked, its raw-deflated form. Bytes lays out a local header and the data for each member, then
 * the central directory and the end record. The options can override the CRC, the method and the
 * flags, so an archive can declare things that differ from its contents. DataOffset and StoredSize
 * work out where each member's data lands without building the archive, and WriteTo writes the
 * result of Bytes to a file.
 */
#include "support/ZipWriter.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <zlib.h>

namespace {

// The CRC-32 lookup table, built once on first use from the reflected polynomial.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Little-endian, as every zip field is.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

uint32_t Crc32(std::string_view data) {
    const auto& t = CrcTable();
    // Starting from all ones and inverting at the end gives the standard CRC-32 that zip uses; the
    // empty string gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data)
        c = t[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string Deflate(std::string_view data, int level) {
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or checksum, which is the form zip
    // stores.
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer so that a single Z_FINISH call completes the stream; the
    // string is then cut to what was actually written.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

ZipWriter& ZipWriter::Add(std::string name, std::string data, ZipMemberOptions options) {
    // Compressing at Add time keeps packed ready for StoredSize and DataOffset as well as for
    // Bytes.
    std::string packed = options.deflate ? Deflate(data) : std::string();
    members_.push_back({std::move(name), std::move(data), options, std::move(packed)});
    return *this;
}

std::string ZipWriter::Bytes(std::string_view comment) const {
    std::string out;
    std::string directory;
    for (const Member& m : members_) {
        // A CRC given in the options is written as it is, even if it does not match the data.
        const uint32_t crc = m.options.crc ? *m.options.crc : Crc32(m.data);
        const uint16_t flags =
            static_cast<uint16_t>((m.options.encrypted ? 0x0001 : 0) | (m.options.utf8 ? 0x0800 : 0));
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t size = static_cast<uint32_t>(m.data.size());
        const std::string& stored = m.options.deflate ? m.packed : m.data;
        const uint32_t storedSize = static_cast<uint32_t>(stored.size());
        // The method defaults to 8 for deflate and 0 for stored, but an explicit method is written
        // whatever way the data was actually stored.
        const uint16_t method = m.options.method ? *m.options.method : (m.options.deflate ? 8 : 0);

        out += std::string_view("PK\x03\x04", 4);
        Put16(out, 20); // version needed
        Put16(out, flags);
        Put16(out, method);
        Put16(out, 0);    // time
        Put16(out, 0x21); // date: 1980-01-01
        Put32(out, crc);
        Put32(out, storedSize);
        Put32(out, size);
        Put16(out, static_cast<uint32_t>(m.name.size()));
        Put16(out, 0);
        out += m.name;
        out += stored;

        directory += std::string_view("PK\x01\x02", 4);
        // The high byte of "version made by" carries the host system and the low byte is 20.
        Put16(directory, (static_cast<uint32_t>(m.options.hostSystem) << 8) | 20);
        Put16(directory, 20);
        Put16(directory, flags);
        Put16(directory, method);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, storedSize);
        Put32(directory, size);
        Put16(directory, static_cast<uint32_t>(m.name.size()));
        Put16(directory, 0); // extra
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, offset);
        directory += m.name;
    }
    // The central directory follows the last member's data, and the end record points at it.
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    out += std::string_view("PK\x05\x06", 4);
    // Both disk numbers are 0 and the member count appears twice, as in a single-disk archive.
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(members_.size()));
    Put16(out, static_cast<uint32_t>(members_.size()));
    Put32(out, static_cast<uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, static_cast<uint32_t>(comment.size()));
    out += comment;
    return out;
}

size_t ZipWriter::DataOffset(size_t index) const {
    size_t offset = 0;
    for (size_t i = 0; i < index; ++i)
        offset += 30 + members_[i].name.size() + StoredSize(i);
    return offset + 30 + members_[index].name.size();
}

size_t ZipWriter::StoredSize(size_t index) const {
    const Member& m = members_[index];
    return m.options.deflate ? m.packed.size() : m.data.size();
}

bool ZipWriter::WriteTo(const std::string& path, std::string_view comment) const {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    const std::string bytes = Bytes(comment);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // True only if the file opened and the whole write went through.
    return static_cast<bool>(f);
}
