// SPDX-License-Identifier: MIT
#include "fontfiles/face_reader.h"
#include "fontfiles/sfnt_tables.h"
#include "tests/fixtures/case_names.h"
#include "tests/sfnt/sfnt_builder.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace quorvale
