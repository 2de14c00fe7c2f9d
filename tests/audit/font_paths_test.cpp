// SPDX-License-Identifier: MIT
// The folder walk lists each font file once however it is reached: named,
// in a folder, through a link or by a second hard link. Folders' entries
// give a file's number without a look at it; a look gives the same.

#include "audit/font_paths.h"
#include "tests/fixtures/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

struct Reach {
    const char* name;
    void (*make)(const fs::path& folder); // beside fonts/a.ttf
    std::vector<std::string> paths;       // below the test's folder
    std::vector<std::string> listed;
};

const Reach kReaches[] = {
    {"AHardLinkIsTheSameFile",
     [](const fs::path& folder) {
         fs::create_hard_link(folder / "fonts/a.ttf", folder / "fonts/b.ttf");
     },
     {"fonts"},
     {"fonts/a.ttf"}},
    {"ANamedFileAndItsFolder", [](const fs::path&) {}, {"fonts/a.ttf", "fonts"}, {"fonts/a.ttf"}},
    {"ItsFolderAndANamedFile", [](const fs::path&) {}, {"fonts", "fonts/a.ttf"}, {"fonts/a.ttf"}},
    {"ALinkBesideItsFile",
     [](const fs::path& folder) { fs::create_symlink("a.ttf", folder / "fonts/0-link.ttf"); },
     {"fonts"},
     {"fonts/0-link.ttf"}},
    {"ACopyIsAnotherFile",
     [](const fs::path& folder) { fs::copy_file(folder / "fonts/a.ttf", folder / "fonts/b.ttf"); },
     {"fonts"},
     {"fonts/a.ttf", "fonts/b.ttf"}},
    {"AHardLinkInAnotherFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "fonts/sub");
         fs::create_hard_link(folder / "fonts/a.ttf", folder / "fonts/sub/c.otf");
         std::ofstream(folder / "fonts/sub/d.otf") << "d";
     },
     {"fonts"},
     {"fonts/a.ttf", "fonts/sub/d.otf"}},
};

class FontPaths : public testing::TestWithParam<Reach> {};

TEST_P(FontPaths, ListEachFileOnce) {
    const test::TemporaryFolder folder;
    fs::create_directory(folder.path() / "fonts");
    std::ofstream(folder.path() / "fonts/a.ttf") << "a";
    std::ofstream(folder.path() / "fonts/README") << "not a font";
    GetParam().make(folder.path());
    std::vector<std::string> paths;
    for (const std::string& path : GetParam().paths) {
        paths.push_back((folder.path() / path).string());
    }
    const FoundFontFiles found = listFontFiles(paths);
    EXPECT_TRUE(found.problems.empty()) << found.problems.front();
    std::vector<std::string> expected;
    for (const std::string& path : GetParam().listed) {
        expected.push_back((folder.path() / path).string());
    }
    EXPECT_EQ(found.files, expected);
}

INSTANTIATE_TEST_SUITE_P(Walk, FontPaths, testing::ValuesIn(kReaches),
                         [](const testing::TestParamInfo<Reach>& reach) {
                             return std::string(reach.param.name);
                         });

} // namespace
} // namespace quorvale
