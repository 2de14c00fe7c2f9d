// SPDX-License-Identifier: MIT
// What a walk over thousands of font files asks of the system: a folder's
// entries as the folder tells them, and a listed file opened without a
// look first. Neither may take a FIFO, a device or a link for a file.

#include "base/folder_entries.h"
#include "base/read_only_file.h"
#include "tests/fixtures/temporary_folder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

class ListedFiles : public testing::Test {
protected:
    ListedFiles() {
        std::ofstream(at("font.ttf"), std::ios::binary) << "0123456789";
        fs::create_directory(at("folder"));
        fs::create_symlink("font.ttf", at("link.ttf"));
        fs::create_symlink("/dev/null", at("device.ttf"));
        fs::create_symlink("pipe.ttf", at("link-to-pipe.ttf"));
        EXPECT_EQ(::mkfifo(at("pipe.ttf").c_str(), 0600), 0);
    }

    fs::path at(std::string_view name) const { return folder_.path() / name; }

    test::TemporaryFolder folder_;
};

TEST_F(ListedFiles, OpenedUnlookedAtOnlyWhenTheyAreRegularFiles) {
    struct Case {
        const char* name;
        const char* problem; // none: it opens
    };
    const Case cases[] = {
        {"font.ttf", nullptr},
        {"link.ttf", nullptr}, // looked at, then opened
        {"folder", "it is a folder"},
        {"pipe.ttf", "not a regular file (a FIFO or a device)"}, // and not waited for
        {"link-to-pipe.ttf", "not a regular file (a FIFO or a device)"},
        {"device.ttf", "not a regular file (a FIFO or a device)"}, // refused before it is opened
        {"missing.ttf", "cannot open it: No such file or directory"},
    };
    for (const Case& c : cases) {
        const Result<ReadOnlyFile> file = ReadOnlyFile::openListed(at(c.name).string());
        if (c.problem == nullptr) {
            ASSERT_TRUE(file) << c.name << ": " << file.error();
            EXPECT_EQ(file->size(), 10u) << c.name;
            EXPECT_TRUE(file->unchangedSinceOpened()) << c.name;
        } else {
            ASSERT_FALSE(file) << c.name;
            EXPECT_EQ(file.error(), c.problem) << c.name;
        }
    }
}

TEST_F(ListedFiles, AFolderTellsWhatEachEntryIsAndWhichFileItNames) {
    const Result<FolderContents> contents = readFolder(folder_.path());
    ASSERT_TRUE(contents) << contents.error();
    struct stat folder {};
    ASSERT_EQ(::stat(folder_.path().c_str(), &folder), 0);
    EXPECT_EQ(contents->identity, FileIdentity(folder.st_dev, folder.st_ino));

    std::vector<FolderEntry> entries = contents->entries;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    std::vector<std::pair<std::string, FolderEntry::Kind>> kinds;
    for (const FolderEntry& entry : entries) {
        kinds.emplace_back(entry.path.filename().string(), entry.kind);
        EXPECT_EQ(entry.path.parent_path(), folder_.path());
        if (entry.kind == FolderEntry::Kind::File) {
            struct stat file {};
            ASSERT_EQ(::stat(entry.path.c_str(), &file), 0);
            ASSERT_TRUE(entry.identity);
            EXPECT_EQ(*entry.identity, FileIdentity(file.st_dev, file.st_ino));
        } else {
            EXPECT_FALSE(entry.identity) << entry.path;
        }
    }
    using Kind = FolderEntry::Kind;
    // A file system may leave an entry untyped; the ones tests run on do not.
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, Kind>>{{"device.ttf", Kind::Link},
                                                                {"folder", Kind::Folder},
                                                                {"font.ttf", Kind::File},
                                                                {"link-to-pipe.ttf", Kind::Link},
                                                                {"link.ttf", Kind::Link},
                                                                {"pipe.ttf", Kind::Other}}));
}

TEST_F(ListedFiles, AFolderThatCannotBeReadSaysWhyInOneLine) {
    for (const char* name : {"missing", "font.ttf"}) {
        const Result<FolderContents> contents = readFolder(at(name));
        ASSERT_FALSE(contents) << name;
        EXPECT_EQ(contents.error().find('\n'), std::string::npos);
    }
    EXPECT_EQ(readFolder(at("missing")).error(), "No such file or directory");
    EXPECT_EQ(readFolder(at("font.ttf")).error(), "Not a directory");
}

} // namespace
} // namespace quorvale
