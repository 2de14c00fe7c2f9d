// SPDX-License-Identifier: MIT
#include "fontfiles/sfnt_tables.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <zlib.h>

namespace quorvale {
namespace {

// A collection's header states its face count; no real collection comes
// near this, and a forged count must not make the reader crawl. Above it,
// FreeType reads the file and says so.
constexpr std::uint32_t kMostFacesPerFile = 1000;
// Real fonts have a few dozen tables; the format allows 65,535.
constexpr std::uint16_t kMostTables = 512;
// No record can point further into a name table than this: its storage
// offset, a record's offset and its length are 16-bit each.
constexpr std::uint32_t kMostNameTableBytes = 3u * 0x10000u;
// The OS/2 table's first fields, up to and including achVendID, and up to
// and including ulCodePageRange2 (version 1 on).
constexpr std::size_t kOs2VendorEnd = 62;
constexpr std::size_t kOs2CodePagesEnd = 86;

std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t{u16(bytes, at)} << 16) | u16(bytes, at + 2);
}

constexpr std::uint32_t tag(const char (&name)[5]) {
    return (std::uint32_t(static_cast<unsigned char>(name[0])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(name[1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(name[2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(name[3]));
}

bool isSfntVersion(std::uint32_t version) {
    return version == 0x00010000u || version == tag("OTTO") || version == tag("true");
}

struct TableRecord {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;         // as stored
    std::uint32_t originalLength = 0; // uncompressed (WOFF); as stored elsewhere
};

using TableDirectory = std::map<std::uint32_t, TableRecord>;

// OS/2 versions 0, 1 and 2 on are 78, 86 and 96 bytes long at least; FreeType
// refuses a face whose OS/2 table is shorter than its version says.
std::size_t leastOs2Length(std::uint16_t version) {
    return version == 0 ? 78 : version == 1 ? 86 : 96;
}

// The design fields of an OS/2 table's first `fields`, at least 62 bytes.
FaceDesign designOf(std::string_view fields, std::uint16_t version) {
    FaceDesign design;
    design.familyClass = u16(fields, 30);
    for (std::size_t i = 0; i < design.panose.size(); ++i) {
        design.panose[i] = static_cast<std::uint8_t>(fields[32 + i]);
    }
    for (std::size_t i = 0; i < design.unicodeRange.size(); ++i) {
        design.unicodeRange[i] = u32(fields, 42 + 4 * i);
    }
    if (version >= 1 && fields.size() >= kOs2CodePagesEnd) {
        design.codePageRange1 = u32(fields, 78);
    }
    return design;
}

} // namespace

std::optional<std::vector<std::uint32_t>> sfntFaceOffsets(const ReadBytes& read,
                                                          std::uint64_t fileSize) {
    const std::optional<std::string> header = read(0, 12);
    if (!header) {
        return std::nullopt;
    }
    const std::uint32_t version = u32(*header, 0);
    if (isSfntVersion(version)) {
        return std::vector<std::uint32_t>{0};
    }
    if (version != tag("ttcf")) {
        return std::nullopt;
    }
    const std::uint32_t count = u32(*header, 8);
    if (count == 0 || count > kMostFacesPerFile || 12 + std::uint64_t{count} * 4 > fileSize) {
        return std::nullopt;
    }
    const std::optional<std::string> offsets = read(12, std::size_t{count} * 4);
    if (!offsets) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> faces;
    faces.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        faces.push_back(u32(*offsets, std::size_t{i} * 4));
    }
    return faces;
}

namespace {

// The first `count` bytes of a table (fewer when it is shorter), inflated
// when WOFF stored it compressed; nothing when they cannot be had.
std::optional<std::string> tableStart(const ReadBytes& read, const TableRecord& table,
                                      std::size_t count) {
    const std::size_t wanted = std::min<std::size_t>(count, table.originalLength);
    if (table.length == table.originalLength) {
        return read(table.offset, wanted);
    }
    // No sound stream holds much more than it gives: a forged length does
    // not make the reader take in the whole file.
    const std::size_t enough = wanted + wanted / 8 + 1024;
    const std::optional<std::string> stored =
        read(table.offset, std::min<std::size_t>(table.length, enough));
    if (!stored) {
        return std::nullopt;
    }
    std::string bytes(wanted, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored->data()));
    stream.avail_in = static_cast<uInt>(stored->size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    const int status = wanted == 0 ? Z_OK : inflate(&stream, Z_SYNC_FLUSH);
    inflateEnd(&stream);
    // Only the start is wanted: a stream that goes on past it is sound here,
    // one that is damaged or ends early is FreeType's to describe.
    if ((status != Z_OK && status != Z_STREAM_END) || stream.avail_out != 0) {
        return std::nullopt;
    }
    return bytes;
}

// The name and OS/2 fields of a face whose tables are `tables`; nothing when
// the face is not as a plain reading expects.
std::optional<SfntFaceTables> faceTables(const ReadBytes& read, const TableDirectory& tables) {
    const auto has = [&](std::uint32_t name) { return tables.contains(name); };
    // What FreeType needs to open a face at all: without it, its reading
    // gives the reason.
    if (!(has(tag("head")) || has(tag("bhed"))) || !has(tag("maxp")) || !has(tag("hhea")) ||
        !has(tag("hmtx"))) {
        return std::nullopt;
    }

    SfntFaceTables out;
    if (const auto name = tables.find(tag("name")); name != tables.end()) {
        std::optional<std::string> bytes = tableStart(read, name->second, kMostNameTableBytes);
        if (!bytes) {
            return std::nullopt;
        }
        out.nameTable = std::move(*bytes);
    }
    if (const auto os2 = tables.find(tag("OS/2")); os2 != tables.end()) {
        const std::optional<std::string> fields =
            os2->second.originalLength >= 2 ? tableStart(read, os2->second, kOs2CodePagesEnd)
                                            : std::nullopt;
        if (!fields) {
            return std::nullopt;
        }
        const std::uint16_t version = u16(*fields, 0);
        if (os2->second.originalLength < leastOs2Length(version)) {
            return std::nullopt;
        }
        // Version 0xFFFF is FreeType's mark for a face without OS/2.
        if (version != 0xFFFFu) {
            if (fields->size() < kOs2VendorEnd) {
                return std::nullopt;
            }
            out.fsType = u16(*fields, 8);
            out.vendorId = fields->substr(58, 4);
            out.design = designOf(*fields, version);
        }
    }
    return out;
}

} // namespace

std::optional<SfntFaceTables> readSfntFaceTables(const ReadBytes& read, std::uint64_t fileSize,
                                                 std::uint32_t offset) {
    const std::optional<std::string> header = read(offset, 12);
    if (!header || !isSfntVersion(u32(*header, 0))) {
        return std::nullopt;
    }
    const std::uint16_t tableCount = u16(*header, 4);
    if (tableCount == 0 || tableCount > kMostTables) {
        return std::nullopt;
    }
    const std::optional<std::string> directory = read(offset + 12u, std::size_t{tableCount} * 16);
    if (!directory) {
        return std::nullopt;
    }
    TableDirectory tables;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const std::size_t at = i * 16;
        const std::uint32_t length = u32(*directory, at + 12);
        const TableRecord record{u32(*directory, at + 8), length, length};
        // A table outside the file is one FreeType ignores unless the face
        // needs it; such a face is left to FreeType below.
        if (std::uint64_t{record.offset} + record.length <= fileSize) {
            tables.emplace(u32(*directory, at), record);
        }
    }
    return faceTables(read, tables);
}

bool isWoff(const ReadBytes& read) {
    const std::optional<std::string> signature = read(0, 4);
    return signature && u32(*signature, 0) == tag("wOFF");
}

std::optional<SfntFaceTables> readWoffFaceTables(const ReadBytes& read, std::uint64_t fileSize) {
    constexpr std::size_t kHeaderSize = 44;
    constexpr std::size_t kEntrySize = 20;
    const std::optional<std::string> header = read(0, kHeaderSize);
    if (!header || u32(*header, 0) != tag("wOFF") || !isSfntVersion(u32(*header, 4))) {
        return std::nullopt;
    }
    // The header's own account of the file, as FreeType checks it: a file
    // that disagrees with it is FreeType's to describe.
    const std::uint32_t length = u32(*header, 8);
    const std::uint16_t tableCount = u16(*header, 12);
    const std::uint32_t sfntSize = u32(*header, 16);
    const std::uint64_t directoryEnd = kHeaderSize + std::uint64_t{tableCount} * kEntrySize;
    if (length != fileSize || tableCount == 0 || tableCount > kMostTables ||
        directoryEnd >= length || 12 + std::uint64_t{tableCount} * 16 >= sfntSize ||
        sfntSize % 4 != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> directory =
        read(kHeaderSize, std::size_t{tableCount} * kEntrySize);
    if (!directory) {
        return std::nullopt;
    }
    TableDirectory tables;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const std::size_t at = i * kEntrySize;
        const TableRecord record{u32(*directory, at + 4), u32(*directory, at + 8),
                                 u32(*directory, at + 12)};
        if (record.offset < directoryEnd || record.length > record.originalLength ||
            std::uint64_t{record.offset} + record.length > fileSize ||
            !tables.emplace(u32(*directory, at), record).second) {
            return std::nullopt;
        }
    }
    return faceTables(read, tables);
}

std::vector<SfntNameRecord> nameRecordsOf(const std::string& nameTable) {
    std::vector<SfntNameRecord> records;
    if (nameTable.size() < 6) {
        return records;
    }
    const std::uint16_t count = u16(nameTable, 2);
    const std::size_t storage = u16(nameTable, 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + i * 12;
        if (at + 12 > nameTable.size()) {
            break;
        }
        const std::size_t textAt = storage + u16(nameTable, at + 10);
        const std::uint16_t length = u16(nameTable, at + 8);
        // As FreeType does: a record whose text is not inside the table,
        // or is empty, is no record.
        if (length == 0 || textAt + length > nameTable.size()) {
            continue;
        }
        records.push_back({u16(nameTable, at), u16(nameTable, at + 2), u16(nameTable, at + 4),
                           u16(nameTable, at + 6),
                           std::string_view(nameTable).substr(textAt, length)});
    }
    return records;
}

} // namespace quorvale
