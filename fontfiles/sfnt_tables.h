// SPDX-License-Identifier: MIT
#pragma once
// Reads only what a report needs of an sfnt file (TrueType, OpenType, their
// collections, and WOFF): the table directory of each face, its name table and
// its OS/2 table's embedding permissions, vendor and design. Every read is checked
// against the file's size. Anything a plain reading of these tables does not
// expect (another format, a table outside the file, a table that must be
// there and is not) is left to FreeType, whose reading says what is wrong.

#include "catalogue/typeface_class.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// Gives `count` bytes from `offset`, or nothing when the file holds fewer.
using ReadBytes =
    std::function<std::optional<std::string>(std::uint64_t offset, std::size_t count)>;

struct SfntFaceTables {
    std::string nameTable; // as stored, as far as its records can reach; empty when there is none
    std::optional<std::uint16_t> fsType;
    std::string vendorId;                  // OS/2 achVendID as stored; empty without OS/2
    std::optional<FaceDesign> design = {}; // nothing without OS/2
};

// Where each face of the file starts: one offset for a font, one per face for
// a collection. Nothing for files that are not plain sfnt (WOFF, Type 1,
// bitmap formats) or whose header is not sound.
std::optional<std::vector<std::uint32_t>> sfntFaceOffsets(const ReadBytes& read,
                                                          std::uint64_t fileSize);

// The tables of the face whose directory starts at `offset`; nothing when
// the face is not as a plain reading expects.
std::optional<SfntFaceTables> readSfntFaceTables(const ReadBytes& read, std::uint64_t fileSize,
                                                 std::uint32_t offset);

// True when the file is WOFF (1.0): an sfnt font whose tables are each
// stored compressed or as they are.
bool isWoff(const ReadBytes& read);

// The tables of a WOFF font, each inflated only as far as its fields need;
// nothing when the file is not as a plain reading expects.
std::optional<SfntFaceTables> readWoffFaceTables(const ReadBytes& read, std::uint64_t fileSize);

// One record of a name table, its text as stored.
struct SfntNameRecord {
    std::uint16_t platformId = 0;
    std::uint16_t encodingId = 0;
    std::uint16_t languageId = 0;
    std::uint16_t nameId = 0;
    std::string_view text;
};

// The records of a name table whose text lies inside it, in table order; each
// points into `nameTable`, which must outlive them.
std::vector<SfntNameRecord> nameRecordsOf(const std::string& nameTable);

} // namespace quorvale
