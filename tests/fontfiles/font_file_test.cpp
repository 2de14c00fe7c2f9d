// SPDX-License-Identifier: MIT
// A font file that another program changes while it is being read: a
// collection truncated after it was opened must give a problem, never a
// crash (a mapped file would end the program with SIGBUS) and never faces
// read half from the old file and half from the new.

#include "base/read_only_file.h"
#include "fontfiles/face_reader.h"
#include "sfnt_builder.h"
#include "tests/fixtures/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string_view>

namespace quorvale {
namespace {

std::filesystem::path fixture(const std::string& file) {
    return std::filesystem::path(QUORVALE_CLI_FIXTURES) / "fonts" / file;
}

FaceReader startedReader() {
    Result<FaceReader> reader = FaceReader::start();
    EXPECT_TRUE(reader);
    return std::move(reader).value();
}

struct Change {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

const Change kChanges[] = {
    {"TruncatedToNothing", [](const std::filesystem::path& file) { resize_file(file, 0); }},
    {"TruncatedToHalf",
     [](const std::filesystem::path& file) { resize_file(file, file_size(file) / 2); }},
    {"Appended",
     [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::app) << std::string(4096, 'x');
     }},
};

class ChangedWhileRead : public testing::TestWithParam<Change> {};

TEST_P(ChangedWhileRead, IsAProblemNotACrash) {
    const test::TemporaryFolder folder;
    const std::filesystem::path copy = folder.path() / "big.ttc";
    std::filesystem::copy_file(fixture("collection.ttc"), copy);
    const FaceReader reader = startedReader();

    Result<ReadOnlyFile> file = ReadOnlyFile::open(copy.string());
    ASSERT_TRUE(file) << file.error();
    GetParam().apply(copy);
    const FontFileReading reading = reader.read(*file);

    EXPECT_TRUE(reading.faces.empty());
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_EQ(reading.problems.front(),
              "it changed while it was read; read it again when it is complete");
}

INSTANTIATE_TEST_SUITE_P(FontFile, ChangedWhileRead, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& change) {
                             return std::string(change.param.name);
                         });

TEST(FontFile, AnUnchangedFileIsReadWhole) {
    const FaceReader reader = startedReader();
    Result<ReadOnlyFile> file = ReadOnlyFile::open(fixture("collection.ttc").string());
    ASSERT_TRUE(file) << file.error();
    const FontFileReading reading = reader.read(*file);
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.faces.size(), 2u);
    EXPECT_TRUE(file->unchangedSinceOpened());
}

TEST(FontFile, AnEmptyFileSaysSo) {
    const test::TemporaryFolder folder;
    const std::filesystem::path empty = folder.path() / "empty.ttf";
    std::ofstream{empty};
    EXPECT_EQ(startedReader().readFile(empty.string()).problems,
              std::vector<std::string>{"the file is empty"});
}

// A file's first page is read at once and its tables taken from it where
// they lie within it; a table past it, or only partly in it, is read where
// it is. Each way must give the same face.
struct TablePlace {
    const char* name;
    // Where the padding table goes: before "name" ("cmap") or before
    // "OS/2" ("BASE"); and how far the table it moves should start.
    const char* paddingTag;
    std::size_t startOfMovedTable;
};

const TablePlace kTablePlaces[] = {
    {"AllInTheFirstPage", "cmap", 0},
    {"NameTableAcrossTheFirstPagesEnd", "cmap", 4090},
    {"NameTablePastTheFirstPage", "cmap", 9000},
    {"Os2TablePastTheFirstPage", "BASE", 9000},
};

class TablesWhereverTheyLie : public testing::TestWithParam<TablePlace> {};

TEST_P(TablesWhereverTheyLie, GiveTheSameFace) {
    const std::string names = sfnt::nameTable({sfnt::NameRecord::windows(1, "Placed Sans"),
                                               sfnt::NameRecord::windows(2, "Regular"),
                                               sfnt::NameRecord::windows(13, "Do not sell.")});
    const std::string os2 = sfnt::os2Table(1, 0x0008, "PLCD", 86);
    const auto fontWithPadding = [&](std::size_t padding) {
        return sfnt::fontWithTables(
            names, {{"OS/2", os2}, {GetParam().paddingTag, std::string(padding, '\0')}});
    };
    const std::string& moved = std::string_view(GetParam().paddingTag) == "BASE" ? os2 : names;
    const std::size_t unpadded = fontWithPadding(0).find(moved);
    ASSERT_NE(unpadded, std::string::npos);
    const std::size_t padding = GetParam().startOfMovedTable > unpadded
                                    ? (GetParam().startOfMovedTable - unpadded) / 4 * 4
                                    : 0;
    const std::string font = fontWithPadding(padding);
    const std::size_t start = font.find(moved);
    ASSERT_LE(start, std::max(GetParam().startOfMovedTable, unpadded));
    ASSERT_GT(start + 4, std::max(GetParam().startOfMovedTable, unpadded));

    const test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "placed.ttf";
    std::ofstream(file, std::ios::binary) << font;
    const FaceReader reader = startedReader();
    const FontFileReading read = reader.readFile(file.string());
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_EQ(read.faces.size(), 1u);
    const FontFace& face = read.faces.front();
    EXPECT_EQ(face.familyNames, std::vector<std::string>{"Placed Sans"});
    EXPECT_EQ(face.evidence.licenceDescription, "Do not sell.");
    EXPECT_EQ(face.evidence.fsType, 0x0008);
    EXPECT_EQ(face.evidence.vendorId, "PLCD");
    // The same bytes from memory, where nothing is read twice.
    const FontFileReading inMemory = reader.readBytes(font);
    ASSERT_EQ(inMemory.faces.size(), 1u);
    EXPECT_EQ(inMemory.faces.front().licence.verdict, face.licence.verdict);
    EXPECT_EQ(inMemory.faces.front().licence.basis, face.licence.basis);
}

INSTANTIATE_TEST_SUITE_P(FontFile, TablesWhereverTheyLie, testing::ValuesIn(kTablePlaces),
                         [](const testing::TestParamInfo<TablePlace>& place) {
                             return std::string(place.param.name);
                         });

} // namespace
} // namespace quorvale
