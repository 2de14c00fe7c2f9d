// SPDX-License-Identifier: MIT
#include "sfnt_builder.h"

#include <algorithm>
#include <map>
#include <utility>
#include <zlib.h>

namespace quorvale::sfnt {
namespace {

void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

void padTo4(std::string& out) {
    while (out.size() % 4 != 0) {
        out.push_back('\0');
    }
}

std::string headTable() {
    std::string head;
    put32(head, 0x00010000); // version
    put32(head, 0x00010000); // fontRevision
    put32(head, 0);          // checksumAdjustment
    put32(head, 0x5F0F3CF5); // magicNumber
    put16(head, 0);          // flags
    put16(head, 1000);       // unitsPerEm
    head.append(16, '\0');   // created, modified
    for (int i = 0; i < 4; ++i) {
        put16(head, 0); // xMin, yMin, xMax, yMax
    }
    put16(head, 0); // macStyle
    put16(head, 8); // lowestRecPPEM
    put16(head, 2); // fontDirectionHint
    put16(head, 0); // indexToLocFormat
    put16(head, 0); // glyphDataFormat
    return head;
}

std::string hheaTable() {
    std::string hhea;
    put32(hhea, 0x00010000); // version
    put16(hhea, 800);        // ascender
    put16(hhea, 0xFF38);     // descender, -200
    hhea.append(26, '\0');   // lineGap up to metricDataFormat
    put16(hhea, 1);          // numberOfHMetrics
    return hhea;
}

std::string hmtxTable() {
    std::string hmtx;
    put16(hmtx, 500); // advance width of the one glyph
    put16(hmtx, 0);
    return hmtx;
}

std::string maxpTable() {
    std::string maxp;
    put32(maxp, 0x00005000); // version 0.5: glyph count only
    put16(maxp, 1);
    return maxp;
}

// The table directory and tables of one font, its offsets counted from
// `base`, where the font will stand in the file.
std::string fontAt(std::string_view name, std::uint32_t base,
                   const std::map<std::string, std::string>& extraTables = {}) {
    // Tags in ascending order, as the directory requires.
    std::map<std::string, std::string> tables = {
        {"glyf", std::string(4, '\0')}, // one empty glyph
        {"head", headTable()},          {"hhea", hheaTable()},
        {"hmtx", hmtxTable()},          {"loca", std::string(4, '\0')}, // short offsets 0, 0
        {"maxp", maxpTable()},          {"name", std::string(name)},
    };
    for (const auto& [tag, bytes] : extraTables) {
        tables.insert_or_assign(tag, bytes);
    }
    std::string out;
    put32(out, 0x00010000);
    put16(out, static_cast<std::uint32_t>(tables.size()));
    put16(out, 64); // searchRange
    put16(out, 2);  // entrySelector
    put16(out, 48); // rangeShift
    std::uint32_t offset = base + 12 + 16 * static_cast<std::uint32_t>(tables.size());
    std::string data;
    for (const auto& [tag, bytes] : tables) {
        out.append(tag);
        put32(out, 0); // checksum: FreeType does not check it
        put32(out, offset + static_cast<std::uint32_t>(data.size()));
        put32(out, static_cast<std::uint32_t>(bytes.size()));
        data.append(bytes);
        padTo4(data);
    }
    return out + data;
}

} // namespace

NameRecord NameRecord::windows(std::uint16_t nameId, std::string_view text) {
    NameRecord record;
    record.nameId = nameId;
    for (const char c : text) {
        record.bytes.push_back('\0');
        record.bytes.push_back(c);
    }
    return record;
}

NameRecord NameRecord::windowsIn(std::uint16_t languageId, std::uint16_t nameId,
                                 std::string_view text) {
    NameRecord record;
    record.languageId = languageId;
    record.nameId = nameId;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::uint32_t leadBits = lead;
        std::uint32_t c = length == 1 ? leadBits : leadBits & (0x7Fu >> length);
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            put16(record.bytes, 0xD800 + (c >> 10));
            put16(record.bytes, 0xDC00 + (c & 0x3FF));
        } else {
            put16(record.bytes, c);
        }
        at += length;
    }
    return record;
}

NameRecord NameRecord::mac(std::uint16_t nameId, std::string_view text) {
    return {1, 0, 0, nameId, std::string(text)};
}

std::string nameTable(const std::vector<NameRecord>& records) {
    std::string storage;
    std::map<std::string, std::uint32_t> stored; // the same text is stored once
    std::string out;
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(records.size()));
    put16(out, static_cast<std::uint32_t>(6 + 12 * records.size()));
    for (const NameRecord& record : records) {
        const auto [slot, isNew] =
            stored.try_emplace(record.bytes, static_cast<std::uint32_t>(storage.size()));
        if (isNew) {
            storage.append(record.bytes);
        }
        put16(out, record.platformId);
        put16(out, record.encodingId);
        put16(out, record.languageId);
        put16(out, record.nameId);
        put16(out, static_cast<std::uint32_t>(record.bytes.size()));
        put16(out, slot->second);
    }
    return out + storage;
}

std::string overlappingFamilyNames(std::uint16_t count, std::uint16_t length) {
    std::string storage;
    for (std::uint32_t i = 0; i < std::uint32_t{count} + length; ++i) {
        storage.push_back('\0');
        storage.push_back(i < length ? 'A' : static_cast<char>('B' + i % 20));
    }
    std::string out;
    put16(out, 0);
    put16(out, count);
    put16(out, static_cast<std::uint32_t>(6 + 12 * count));
    for (std::uint32_t i = 0; i < count; ++i) {
        put16(out, 3);
        put16(out, 1);
        put16(out, 0x409);
        put16(out, 1);
        put16(out, 2u * length);
        put16(out, 2 * i);
    }
    return out + storage;
}

std::string fontWithNameTable(std::string_view name) {
    return fontAt(name, 0);
}

std::string fontWithTables(std::string_view name,
                           const std::map<std::string, std::string>& extraTables) {
    return fontAt(name, 0, extraTables);
}

std::string os2Table(std::uint16_t version, std::uint16_t fsType, std::string_view vendor,
                     std::size_t length) {
    std::string os2;
    put16(os2, version);
    os2.append(6, '\0'); // xAvgCharWidth, usWeightClass, usWidthClass
    put16(os2, fsType);
    os2.append(48, '\0'); // subscript sizes up to the end of panose and ulUnicodeRange
    os2.append(vendor.substr(0, 4));
    os2.resize(std::max(os2.size(), length), '\0');
    os2.resize(length);
    return os2;
}

std::string collectionOfOneFont(std::string_view name, std::uint32_t faceCount) {
    std::string out = "ttcf";
    put32(out, 0x00010000);
    put32(out, faceCount);
    const std::uint32_t fontOffset = 12 + 4 * faceCount;
    for (std::uint32_t i = 0; i < faceCount; ++i) {
        put32(out, fontOffset);
    }
    return out + fontAt(name, fontOffset);
}

namespace {

std::uint32_t read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string compressed(std::string_view table) {
    uLongf size = compressBound(static_cast<uLong>(table.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(table.data()), static_cast<uLong>(table.size()), 9);
    out.resize(size);
    return out;
}

} // namespace

std::string woffOf(std::string_view font, WoffTables tables) {
    const std::size_t count = std::size_t{static_cast<unsigned char>(font[4])} << 8 |
                              std::size_t{static_cast<unsigned char>(font[5])};
    std::string directory;
    std::string data;
    const std::size_t dataStart = 44 + 20 * count;
    std::uint32_t sfntSize = 12 + 16 * static_cast<std::uint32_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * i;
        const std::string_view table =
            font.substr(read32(font, entry + 8), read32(font, entry + 12));
        std::string stored = std::string(table);
        if (tables == WoffTables::Compressed) {
            if (std::string packed = compressed(table); packed.size() < table.size()) {
                stored = std::move(packed);
            }
        }
        directory.append(font.substr(entry, 4)); // tag
        put32(directory, static_cast<std::uint32_t>(dataStart + data.size()));
        put32(directory, static_cast<std::uint32_t>(stored.size()));
        put32(directory, static_cast<std::uint32_t>(table.size()));
        directory.append(font.substr(entry + 4, 4)); // checksum
        data += stored;
        data.resize((data.size() + 3) & ~std::size_t{3}, '\0');
        sfntSize += static_cast<std::uint32_t>((table.size() + 3) & ~std::size_t{3});
    }
    std::string out = "wOFF";
    out.append(font.substr(0, 4)); // flavor
    put32(out, static_cast<std::uint32_t>(dataStart + data.size()));
    out.append(font.substr(4, 2)); // numTables
    put16(out, 0);                 // reserved
    put32(out, sfntSize);
    put32(out, 0x00010000); // majorVersion, minorVersion
    out.append(20, '\0');   // no metadata, no private data
    return out + directory + data;
}

} // namespace quorvale::sfnt
