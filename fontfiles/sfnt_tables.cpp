// SPDX-License-Identifier: MIT
#include "fontfiles/sfnt_tables.h"

#include <algorithm>
#include <map>
#include <string_view>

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
// The OS/2 table's first fields, up to and including achVendID.
constexpr std::size_t kOs2VendorEnd = 62;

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
    std::uint32_t length = 0;
};

// OS/2 versions 0, 1 and 2 on are 78, 86 and 96 bytes long at least; FreeType
// refuses a face whose OS/2 table is shorter than its version says.
std::size_t leastOs2Length(std::uint16_t version) {
    return version == 0 ? 78 : version == 1 ? 86 : 96;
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
    std::map<std::uint32_t, TableRecord> tables;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const std::size_t at = i * 16;
        const TableRecord record{u32(*directory, at + 8), u32(*directory, at + 12)};
        // A table outside the file is one FreeType ignores unless the face
        // needs it; such a face is left to FreeType below.
        if (std::uint64_t{record.offset} + record.length <= fileSize) {
            tables.emplace(u32(*directory, at), record);
        }
    }
    const auto has = [&](std::uint32_t name) { return tables.contains(name); };
    // What FreeType needs to open a face at all: without it, its reading
    // gives the reason.
    if (!(has(tag("head")) || has(tag("bhed"))) || !has(tag("maxp")) || !has(tag("hhea")) ||
        !has(tag("hmtx"))) {
        return std::nullopt;
    }

    SfntFaceTables out;
    if (const auto name = tables.find(tag("name")); name != tables.end()) {
        const std::uint32_t length = std::min(name->second.length, kMostNameTableBytes);
        std::optional<std::string> bytes = read(name->second.offset, length);
        if (!bytes) {
            return std::nullopt;
        }
        out.nameTable = std::move(*bytes);
    }
    if (const auto os2 = tables.find(tag("OS/2")); os2 != tables.end()) {
        const std::optional<std::string> start =
            os2->second.length >= 2 ? read(os2->second.offset, 2) : std::nullopt;
        if (!start) {
            return std::nullopt;
        }
        const std::uint16_t version = u16(*start, 0);
        if (os2->second.length < leastOs2Length(version)) {
            return std::nullopt;
        }
        // Version 0xFFFF is FreeType's mark for a face without OS/2.
        if (version != 0xFFFFu) {
            const std::optional<std::string> fields = read(os2->second.offset, kOs2VendorEnd);
            if (!fields) {
                return std::nullopt;
            }
            out.fsType = u16(*fields, 8);
            out.vendorId = fields->substr(58, 4);
        }
    }
    return out;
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
