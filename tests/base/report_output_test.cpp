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

// A report never writes over what it was made from, however the input was
// named: by another path to the same file, or through a hard link.
TEST_F(ReportOutput, AnInputIsNeverReplaced) {
    putFile(at("victim.svg"), "<svg/>\n");
    fs::create_hard_link(at("victim.svg"), at("link.svg"));
    for (const std::string& output :
         {pathOf("victim.svg"), (at(".") / "victim.svg").string(), pathOf("link.svg")}) {
        const Result<void> written =
            writeFileAtomically(output, "report\n", {pathOf("other.txt"), pathOf("victim.svg")});
        ASSERT_FALSE(written) << output;
        EXPECT_EQ(written.error(), output + ": is one of the inputs (expected another file for "
                                            "the report; nothing was written)");
    }
    EXPECT_EQ(contentsOf(at("victim.svg")), "<svg/>\n");
    EXPECT_TRUE(writeFileAtomically(pathOf("report.txt"), "report\n", {pathOf("victim.svg")}));
}

// Renaming over a file needs only its folder's permission: a file the user
// may not write (another user's, or read-only) is refused before that.
TEST_F(ReportOutput, AFileTheUserMayNotWriteIsLeftAsItWas) {
    putFile(at("theirs.txt"), "theirs\n");
    fs::permissions(at("theirs.txt"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::ofstream probe(at("theirs.txt"), std::ios::app);
    if (probe.is_open()) {
        GTEST_SKIP() << "this user may write any file (an administrator)";
    }
    const Result<void> written = writeFileAtomically(pathOf("theirs.txt"), "report\n");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), pathOf("theirs.txt") + ": may not be written by this user "
                                                      "(expected a file you may write; nothing "
                                                      "was written)");
    EXPECT_EQ(contentsOf(at("theirs.txt")), "theirs\n");
    EXPECT_EQ(entriesOf(at(".")), std::vector<std::string>{"theirs.txt"});
}

TEST_F(ReportOutput, AMissingFolderSaysNoFileCouldBeMadeAndMakesNone) {
    const std::string target = (at("missing") / "report.txt").string();
    const Result<void> written = writeFileAtomically(target, "report\n");
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with(target + ": cannot create a file in its folder: "))
        << written.error();
    EXPECT_TRUE(entriesOf(at(".")).empty());
}

// A report written a piece at a time is the same file as one written whole,
// however its pieces fall against what the stream keeps before writing.
TEST_F(ReportOutput, AStreamWrittenInPiecesHoldsThemAllInOrder) {
    std::string whole;
    Result<ReportStream> stream = ReportStream::toFile(pathOf("report.json"));
    ASSERT_TRUE(stream) << stream.error();
    for (std::size_t piece = 0; piece < 4000; ++piece) {
        const std::string text = std::to_string(piece) + std::string(piece % 700, 'a') + "\n";
        whole += text;
        stream->write(text);
    }
    ASSERT_GT(whole.size(), std::size_t{1} << 20);
    // Nothing is in place until the stream is finished.
    EXPECT_FALSE(fs::exists(at("report.json")));
    ASSERT_TRUE(stream->finish());
    EXPECT_EQ(contentsOf(at("report.json")), whole);
    EXPECT_EQ(entriesOf(at(".")), std::vector<std::string>{"report.json"});
}

TEST_F(ReportOutput, AStreamNeverFinishedLeavesTheOldFileAndNoOther) {
    putFile(at("report.json"), "old\n");
    {
        Result<ReportStream> stream = ReportStream::toFile(pathOf("report.json"));
        ASSERT_TRUE(stream) << stream.error();
        stream->write(std::string(std::size_t{1} << 20, 'x')); // some of it written already
    }                                                          // a run that failed midway
    EXPECT_EQ(contentsOf(at("report.json")), "old\n");
    EXPECT_EQ(entriesOf(at(".")), std::vector<std::string>{"report.json"});
}

TEST_F(ReportOutput, AStreamToAFolderIsRefusedBeforeAnythingIsWritten) {
    fs::create_directory(at("reports"));
    const Result<ReportStream> stream = ReportStream::toFile(pathOf("reports"));
    ASSERT_FALSE(stream);
    EXPECT_EQ(stream.error(), pathOf("reports") + ": is a folder, not a file");
    EXPECT_TRUE(fs::is_empty(at("reports")));
}

} // namespace
} // namespace quorvale
