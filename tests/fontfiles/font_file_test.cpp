// SPDX-License-Identifier: MIT
// A font file that another program changes while it is being read: a
// collection truncated after it was opened must give a problem, never a
// crash (a mapped file would end the program with SIGBUS) and never faces
// read half from the old file and half from the new.

#include "base/read_only_file.h"
#include "fontfiles/face_reader.h"
#include "tests/fixtures/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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

} // namespace
} // namespace quorvale
