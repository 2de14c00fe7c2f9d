// SPDX-License-Identifier: MIT
#pragma once
// Builds sfnt fonts and collections in memory from name records: the
// smallest fonts FreeType opens, for tests and the fuzzer that need fonts
// no font tool would write (thousands of names, names 32,000 characters
// long, a thousand faces in a few kilobytes).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::sfnt {

struct NameRecord {
    std::uint16_t platformId = 3; // Windows
    std::uint16_t encodingId = 1; // Unicode BMP
    std::uint16_t languageId = 0x409;
    std::uint16_t nameId = 1;
    std::string bytes; // as stored: UTF-16BE for Windows records

    // A Windows English record with `text` (ASCII) in UTF-16BE.
    static NameRecord windows(std::uint16_t nameId, std::string_view text);
    // A Windows record in `languageId` with `text` (UTF-8) in UTF-16BE.
    static NameRecord windowsIn(std::uint16_t languageId, std::uint16_t nameId,
                                std::string_view text);
    // A Mac Roman English record with `text` (ASCII).
    static NameRecord mac(std::uint16_t nameId, std::string_view text);
};

// A name table (format 0) holding `records`, each record's bytes stored once.
std::string nameTable(const std::vector<NameRecord>& records);

// `count` distinct family names (name ID 1) of `length` characters each that
// overlap in one run of storage: name i starts i characters in. The names
// share long runs of one letter, so telling two apart means reading far
// into both. count + length must stay under 32,768.
std::string overlappingFamilyNames(std::uint16_t count, std::uint16_t length);

// A TrueType font with no glyph outlines and the given name table.
std::string fontWithNameTable(std::string_view nameTable);

// A font with more tables, or tables of its own in place of the usual ones
// ("OS/2", or an "hmtx" cut short).
std::string fontWithTables(std::string_view nameTable,
                           const std::map<std::string, std::string>& extraTables);

// An OS/2 table of `length` bytes (78 for version 0, 86 for 1, 96 for 2 on)
// with the given embedding permissions and vendor.
std::string os2Table(std::uint16_t version, std::uint16_t fsType, std::string_view vendor,
                     std::size_t length);

// A collection of `faceCount` faces that all share one font's tables:
// a file of a few kilobytes that claims many faces.
std::string collectionOfOneFont(std::string_view nameTable, std::uint32_t faceCount);

enum class WoffTables { Compressed, Stored };

// `font` (a single sfnt font) as WOFF 1.0: each table compressed with zlib
// where that makes it smaller, or each stored as it is.
std::string woffOf(std::string_view font, WoffTables tables = WoffTables::Compressed);

} // namespace quorvale::sfnt
