// SPDX-License-Identifier: MIT
#include "fontfiles/face_reader.h"
#include "fontfiles/sfnt_tables.h"
#include "tests/fixtures/case_names.h"
#include "tests/sfnt/sfnt_builder.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

using sfnt::NameRecord;

ReadBytes readerOf(const std::string& file) {
    return [&file](std::uint64_t offset, std::size_t count) -> std::optional<std::string> {
        if (offset > file.size() || count > file.size() - offset) {
            return std::nullopt;
        }
        return file.substr(offset, count);
    };
}

std::optional<SfntFaceTables> tablesOf(const std::string& file) {
    const ReadBytes read = readerOf(file);
    const auto offsets = sfntFaceOffsets(read, file.size());
    if (!offsets || offsets->empty()) {
        return std::nullopt;
    }
    return readSfntFaceTables(read, file.size(), offsets->front());
}

const std::string kNames = sfnt::nameTable({NameRecord::windows(1, "Table Sans")});

TEST(SfntTables, ReadTheNameTableAndTheEmbeddingPermissions) {
    const std::string font =
        sfnt::fontWithTables(kNames, {{"OS/2", sfnt::os2Table(4, 0x0002, "ABC ", 96)}});
    const auto tables = tablesOf(font);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->nameTable, kNames);
    EXPECT_EQ(tables->fsType, 0x0002);
    EXPECT_EQ(tables->vendorId, "ABC ");
}

// Each face of a collection where its header says; a count no collection
// has is left to FreeType, which reads the first thousand and says so.
TEST(SfntTables, FindEachFaceOfACollection) {
    const std::string collection = sfnt::collectionOfOneFont(kNames, 3);
    const auto offsets = sfntFaceOffsets(readerOf(collection), collection.size());
    ASSERT_TRUE(offsets);
    EXPECT_EQ(offsets->size(), 3u);
    const std::string forged = sfnt::collectionOfOneFont(kNames, 1001);
    EXPECT_FALSE(sfntFaceOffsets(readerOf(forged), forged.size()));
}

struct UnplainCase {
    const char* name;
    std::string font;
};

std::ostream& operator<<(std::ostream& out, const UnplainCase& unplain) {
    return out << unplain.name;
}

class UnplainFace : public testing::TestWithParam<UnplainCase> {};

// Faces FreeType would refuse, or read otherwise, are left to it: its
// reading names what is wrong, as it always did.
TEST_P(UnplainFace, IsLeftToFreeType) {
    EXPECT_FALSE(tablesOf(GetParam().font));
}

INSTANTIATE_TEST_SUITE_P(
    SfntTables, UnplainFace,
    testing::Values(
        UnplainCase{"Os2ShorterThanItsVersion",
                    sfnt::fontWithTables(kNames, {{"OS/2", sfnt::os2Table(2, 0, "ABC ", 86)}})},
        UnplainCase{"RequiredTablePastTheEnd",
                    sfnt::fontWithNameTable(kNames).substr(
                        0, sfnt::fontWithNameTable(kNames).size() - kNames.size() - 8)},
        UnplainCase{"NoSfntAtAll", std::string("wOFF") + std::string(60, '\0')},
        UnplainCase{"DirectoryCutShort", sfnt::fontWithNameTable(kNames).substr(0, 40)}),
    test::PrintedCaseName());

// A record whose text lies outside the table is no record, as in FreeType;
// the records around it are read.
TEST(SfntTables, NameRecordsOutsideTheTableAreDropped) {
    std::string table =
        sfnt::nameTable({NameRecord::windows(1, "Kept"), NameRecord::windows(4, "Lost"),
                         NameRecord::windows(6, "Too")});
    // The second record's offset (bytes 6 + 12 + 10) points past the end.
    table[6 + 12 + 10] = '\x7F';
    const std::vector<SfntNameRecord> records = nameRecordsOf(table);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nameId, 1);
    EXPECT_EQ(records[1].nameId, 6);
}

// Read from its tables alone, a face gives what FreeType's reading gave:
// the names, the PostScript name as FreeType accepts it, the embedding
// permissions and vendor, and the licence its texts declare. (Over the
// 1,568 font files of a Debian machine the two readings gave the same report.)
TEST(SfntTables, TheFaceReaderReadsThemAsFreeTypeWould) {
    const Result<FaceReader> reader = FaceReader::start();
    ASSERT_TRUE(reader);
    const std::string font = sfnt::fontWithTables(
        sfnt::nameTable({NameRecord::windows(1, "Table Sans"), NameRecord::windows(6, "Table Sans"),
                         NameRecord::windows(13, "Personal use only")}),
        {{"OS/2", sfnt::os2Table(3, 0x0008, "QRVL", 96)}});
    const FontFileReading reading = reader->readBytes(font);
    ASSERT_EQ(reading.faces.size(), 1u);
    const FontFace& face = reading.faces.front();
    EXPECT_EQ(face.familyNames, std::vector<std::string>{"Table Sans"});
    // A name with a blank is no PostScript name.
    EXPECT_EQ(face.postScriptName, "");
    EXPECT_EQ(face.evidence.fsType, 0x0008);
    EXPECT_EQ(face.evidence.vendorId, "QRVL");
    EXPECT_EQ(face.licence.verdict, LicenceVerdict::Restricted);
}

// WOFF: the same tables, each inflated only as far as its fields need.
// (Over the 70 WOFF files of a Debian machine the report was the one
// FreeType's reading of them gave.)
class WoffFont : public testing::TestWithParam<sfnt::WoffTables> {};

TEST_P(WoffFont, GivesThePlainFontsTables) {
    const std::string plain = sfnt::fontWithTables(
        sfnt::nameTable({NameRecord::windows(1, "Woff Sans"), NameRecord::windows(6, "WoffSans"),
                         NameRecord::windows(13, std::string(400, 'x') + " Personal use only")}),
        {{"OS/2", sfnt::os2Table(4, 0x0004, "QWOF", 96)}});
    const std::string woff = sfnt::woffOf(plain, GetParam());
    const ReadBytes read = readerOf(woff);
    ASSERT_TRUE(isWoff(read));
    const auto tables = readWoffFaceTables(read, woff.size());
    const auto expected = tablesOf(plain);
    ASSERT_TRUE(tables && expected);
    EXPECT_EQ(tables->nameTable, expected->nameTable);
    EXPECT_EQ(tables->fsType, 0x0004);
    EXPECT_EQ(tables->vendorId, "QWOF");

    const Result<FaceReader> reader = FaceReader::start();
    ASSERT_TRUE(reader);
    const FontFileReading fromWoff = reader->readBytes(woff);
    const FontFileReading fromPlain = reader->readBytes(plain);
    ASSERT_EQ(fromWoff.faces.size(), 1u);
    ASSERT_EQ(fromPlain.faces.size(), 1u);
    EXPECT_EQ(fromWoff.faces[0].familyNames, fromPlain.faces[0].familyNames);
    EXPECT_EQ(fromWoff.faces[0].postScriptName, "WoffSans");
    EXPECT_EQ(fromWoff.faces[0].licence, fromPlain.faces[0].licence);
    EXPECT_EQ(fromWoff.faces[0].licence.verdict, LicenceVerdict::Restricted);
}

INSTANTIATE_TEST_SUITE_P(SfntTables, WoffFont,
                         testing::Values(sfnt::WoffTables::Compressed, sfnt::WoffTables::Stored),
                         [](const testing::TestParamInfo<sfnt::WoffTables>& param) {
                             return param.param == sfnt::WoffTables::Compressed ? "Compressed"
                                                                                : "Stored";
                         });

std::uint32_t at32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 24 |
                                      static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                      static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                      static_cast<unsigned char>(bytes[at + 3]));
}

void set32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// The directory entry of `tag` in a WOFF file built by woffOf.
std::size_t entryOf(const std::string& woff, std::string_view tag) {
    for (std::size_t at = 44; at + 20 <= woff.size(); at += 20) {
        if (woff.compare(at, 4, tag) == 0) {
            return at;
        }
    }
    return 0;
}

struct DamagedWoffCase {
    const char* name;
    void (*damage)(std::string& woff);
};

std::ostream& operator<<(std::ostream& out, const DamagedWoffCase& damaged) {
    return out << damaged.name;
}

class DamagedWoff : public testing::TestWithParam<DamagedWoffCase> {};

// A WOFF file that does not agree with itself is left to FreeType, whose
// reading says what is wrong; nothing of it is read as a face.
TEST_P(DamagedWoff, IsLeftToFreeType) {
    std::string woff = sfnt::woffOf(
        sfnt::fontWithTables(sfnt::nameTable({NameRecord::windows(1, std::string(200, 'W'))}),
                             {{"OS/2", sfnt::os2Table(4, 0, "QWOF", 96)}}));
    ASSERT_TRUE(readWoffFaceTables(readerOf(woff), woff.size())) << "sound before the damage";
    GetParam().damage(woff);
    EXPECT_FALSE(readWoffFaceTables(readerOf(woff), woff.size()));
    const Result<FaceReader> reader = FaceReader::start();
    ASSERT_TRUE(reader);
    const FontFileReading reading = reader->readBytes(woff);
    EXPECT_TRUE(reading.faces.empty());
    EXPECT_FALSE(reading.problems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SfntTables, DamagedWoff,
    testing::Values(
        DamagedWoffCase{"LengthIsNotTheFiles", [](std::string& woff) { woff += "pad!"; }},
        DamagedWoffCase{"NameStreamBroken",
                        [](std::string& woff) {
                            const std::size_t entry = entryOf(woff, "name");
                            const std::uint32_t offset = at32(woff, entry + 4);
                            for (std::size_t i = 2; i < 12; ++i) {
                                woff[offset + i] = '\xFF';
                            }
                        }},
        DamagedWoffCase{"StoredLongerThanItsTable",
                        [](std::string& woff) {
                            const std::size_t entry = entryOf(woff, "name");
                            set32(woff, entry + 12, at32(woff, entry + 8) - 1);
                        }},
        DamagedWoffCase{"TableInsideTheHeader",
                        [](std::string& woff) { set32(woff, entryOf(woff, "name") + 4, 8); }},
        DamagedWoffCase{"TablePastTheEnd",
                        [](std::string& woff) {
                            set32(woff, entryOf(woff, "name") + 4,
                                  static_cast<std::uint32_t>(woff.size()));
                        }}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale
