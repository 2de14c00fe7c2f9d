// SPDX-License-Identifier: MIT
// Putting a file in place whole, on every system: the shared steps and each
// system's pending file. A reader sees the old file or the new one, never
// half of either, and a failure leaves neither a changed file nor a
// temporary one behind.

#include "base/report_output.h"
#include "tests/fixtures/temporary_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const fs::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ReportOutput : public testing::Test {
protected:
    fs::path at(const std::string& name) const { return folder_.path() / name; }
    std::string pathOf(const std::string& name) const { return at(name).string(); }

private:
    test::TemporaryFolder folder_;
};

TEST_F(ReportOutput, ANewFileHoldsExactlyTheContents) {
    // Line ends and a Ctrl-Z byte pass as they are, on Windows too.
    const std::string contents = "line one\nline two\r\n\x1A end\n";
    ASSERT_TRUE(writeFileAtomically(pathOf("report.txt"), contents));
    EXPECT_EQ(contentsOf(at("report.txt")), contents);
    EXPECT_EQ(entriesOf(at(".")), std::vector<std::string>{"report.txt"});
}

TEST_F(ReportOutput, AnOlderLongerFileIsReplacedWhole) {
    putFile(at("report.txt"), std::string(100000, 'x'));
    ASSERT_TRUE(writeFileAtomically(pathOf("report.txt"), "short\n"));
    EXPECT_EQ(contentsOf(at("report.txt")), "short\n");
    EXPECT_EQ(entriesOf(at(".")), std::vector<std::string>{"report.txt"});
}

TEST_F(ReportOutput, AFolderIsRefusedAndLeftAsItWas) {
    fs::create_directory(at("reports"));
    const Result<void> written = writeFileAtomically(pathOf("reports"), "report\n");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), pathOf("reports") + ": is a folder, not a file");
    EXPECT_TRUE(fs::is_empty(at("reports")));
}

TEST_F(ReportOutput, AMissingFolderSaysNoFileCouldBeMadeAndMakesNone) {
    const std::string target = (at("missing") / "report.txt").string();
    const Result<void> written = writeFileAtomically(target, "report\n");
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with(target + ": cannot create a file in its folder: "))
        << written.error();
    EXPECT_TRUE(entriesOf(at(".")).empty());
}

} // namespace
} // namespace quorvale
