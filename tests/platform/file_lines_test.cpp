// SPDX-License-Identifier: MIT
#include "platform/file_lines_posix.h"
#include "tests/fixtures/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

// Lines across the blocks the file is read in, and longer than a block.
TEST(FileLines, GivesEachLineWhateverTheBlocksCut) {
    const std::string longLine(200'000, 'x');
    const std::string nearBlock(64 * 1024 - 1, 'y');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"\n\n", {"", ""}},
        {longLine + "\n" + "after", {longLine, "after"}},
        {nearBlock + "\n" + nearBlock + "\n" + longLine, {nearBlock, nearBlock, longLine}},
    };
    test::TemporaryFolder folder;
    for (const Case& each : cases) {
        const std::filesystem::path file = folder.path() / "list";
        std::ofstream(file, std::ios::binary) << each.text;
        std::vector<std::string> lines;
        EXPECT_TRUE(forEachLine(file, [&](std::string_view line) { lines.emplace_back(line); }));
        EXPECT_EQ(lines, each.lines) << each.text.substr(0, 20);
    }
    EXPECT_FALSE(forEachLine(folder.path() / "missing", [](std::string_view) {}));
}

} // namespace
} // namespace quorvale
