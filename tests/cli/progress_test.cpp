// SPDX-License-Identifier: MIT
// The progress line shows on a terminal during long scans, and never in
// logs or pipes.

#include "run_scan.h"

#include <gtest/gtest.h>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = QUORVALE_CLI_FIXTURES;
constexpr int kManyFiles = 301;

class Progress : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kManyFiles; ++i) {
            fs::copy_file(kFixtures / "fonts/unlisted.ttf",
                          folder_.path() / ("font" + std::to_string(i) + ".ttf"));
        }
    }
    const fs::path& folder() const { return folder_.path(); }

private:
    TemporaryFolder folder_;
};

TEST_F(Progress, NeverInAPipe) {
    const ScanResult result = runScan({{"--fonts", "."}, folder(), "/dev/null", {}, {}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("Fonts: ")) << "only the report on standard output";
}

// script(1) gives the program a terminal and copies what it shows to its
// own standard output.
TEST_F(Progress, ShownOnATerminalAndWipedAtTheEnd) {
    if (!fs::exists("/usr/bin/script")) {
        GTEST_SKIP() << "script(1) is needed to give the program a terminal";
    }
    const std::string scan = "'" + scanBinary() + "' --fonts . -o report.txt";
    const ScanResult result = runCommand({"/usr/bin/script", "-qec", scan, "/dev/null"},
                                         {{}, folder(), "/dev/null", {}, {}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("\rReading font files: 301 of 301"), std::string::npos) << result.out;
    // The line is wiped when the scan is done; the terminal keeps one line
    // of how it came out, the report being in the file.
    EXPECT_NE(result.out.find("\r\x1B[Kquorvale-scan: report written to report.txt. Fonts: 1 (1 "
                              "not in the licence database"),
              std::string::npos)
        << result.out;
    EXPECT_NE(readFile(folder() / "report.txt").find("Fonts: 1 (1 not in the licence database"),
              std::string::npos);
}

} // namespace
} // namespace quorvale::test
