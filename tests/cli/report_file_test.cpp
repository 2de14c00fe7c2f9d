// SPDX-License-Identifier: MIT
// Reports written with -o, and the JSON report's agreement with the
// catalogue's own query.

#include "audit/name_list.h"
#include "catalogue/licence_query.h"
#include "run_scan.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = QUORVALE_CLI_FIXTURES;

class ReportFile : public testing::Test {
protected:
    ScanResult scan(std::vector<std::string> args) {
        return runScan({std::move(args), folder_.path(), "/dev/null", {}, {}});
    }
    fs::path at(const std::string& name) const { return folder_.path() / name; }
    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void SetUp() override { fs::copy_file(kFixtures / "names.txt", at("names.txt")); }

private:
    TemporaryFolder folder_;
};

TEST_F(ReportFile, WritesTheReportThereAndNothingElse) {
    const ScanResult result = scan({"--names", "names.txt", "--format", "json", "-o", "out.json"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(entries(at(".")), (std::vector<std::string>{"names.txt", "out.json"}));
    const auto report = nlohmann::json::parse(readFile(at("out.json")));
    EXPECT_EQ(report["licensed"].size(), 5u);
    // A report is an ordinary file, not a private temporary one.
    struct stat info {};
    ASSERT_EQ(::stat(at("out.json").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u);
}

TEST_F(ReportFile, ReplacesAnOlderReportWhole) {
    writeFile(at("out.txt"), std::string(100000, 'x'));
    EXPECT_EQ(scan({"--names", "names.txt", "-o", "out.txt"}).exitStatus, 1);
    EXPECT_TRUE(readFile(at("out.txt")).starts_with("Fonts: 9 (2 not in the licence database"));
    EXPECT_EQ(readFile(at("out.txt")).find('x'), std::string::npos);
}

TEST_F(ReportFile, FailedRunLeavesTheOldReportAndNoLeftovers) {
    writeFile(at("out.txt"), "old report\n");
    const ScanResult result = scan({"--names", "missing.txt", "-o", "out.txt"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(readFile(at("out.txt")), "old report\n");
    EXPECT_EQ(entries(at(".")), (std::vector<std::string>{"names.txt", "out.txt"}));
}

struct UnwritableCase {
    std::string target;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) {
    return out << c.target;
}

class UnwritableTarget : public ReportFile, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTarget, FailsWithStatus2AndLeavesNothingBehind) {
    fs::create_directory(at("folder"));
    const ScanResult result = scan({"--names", "names.txt", "-o", GetParam().target});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "quorvale-scan: " + GetParam().message + "\n");
    EXPECT_EQ(entries(at(".")), (std::vector<std::string>{"folder", "names.txt"}));
    EXPECT_TRUE(fs::is_empty(at("folder")));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableTarget,
    testing::Values(UnwritableCase{"folder", "folder: is a folder, not a file"},
                    UnwritableCase{"no-such-folder/out.txt",
                                   "no-such-folder/out.txt: cannot create a file in its folder: No "
                                   "such file or directory"}),
    PrintedCaseName());

TEST_F(ReportFile, EmptyFileNameIsAUsageError) {
    const ScanResult result = scan({"--names", "names.txt", "-o", ""});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.err.starts_with("quorvale-scan: --output: the file name is empty\n"))
        << result.err;
    EXPECT_EQ(entries(at(".")), (std::vector<std::string>{"names.txt"}));
}

// The temporary file must not borrow the report's name: with a 250-byte
// name it would pass the 255-byte limit of a file name.
TEST_F(ReportFile, LongestReportNamesWork) {
    const std::string name(246, 'r');
    EXPECT_EQ(scan({"--names", "names.txt", "-o", name + ".txt"}).exitStatus, 1);
    EXPECT_TRUE(readFile(at(name + ".txt")).starts_with("Fonts: "));
    EXPECT_EQ(entries(at(".")), (std::vector<std::string>{"names.txt", name + ".txt"}));
}

TEST_F(ReportFile, AReplacedReportKeepsItsPermissions) {
    writeFile(at("out.txt"), "old\n");
    ::chmod(at("out.txt").c_str(), 0640);
    EXPECT_EQ(scan({"--names", "names.txt", "-o", "out.txt"}).exitStatus, 1);
    struct stat info {};
    ASSERT_EQ(::stat(at("out.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Killed half-way through writing (here by the file size limit, whose
// signal ends the program as SIGKILL would), it leaves no partial file.
TEST_F(ReportFile, KilledWhileWritingLeavesNothing) {
    writeFile(at("many.txt"), [] {
        std::string names;
        for (int i = 0; i < 20000; ++i) {
            names += "Font " + std::to_string(i) + "\n";
        }
        return names;
    }());
    const ScanResult result =
        runScan({{"--names", "many.txt", "-o", "out.json", "--format", "json"},
                 at("."),
                 "/dev/null",
                 {},
                 {"/usr/bin/prlimit", "--fsize=4096"}});
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_EQ(entries(at(".")), (std::vector<std::string>{"many.txt", "names.txt"}));
}

// A device cannot be replaced by a file, only written to; a full one must
// turn into an error, and the device must still be a device afterwards.
TEST(ReportDevice, FullDeviceIsAnError) {
    const ScanResult result =
        runScan({{"--names", "names.txt", "-o", "/dev/full"}, kFixtures, "/dev/null", {}, {}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err,
              "quorvale-scan: /dev/full: cannot write the report: No space left on device\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(ReportDevice, StandardOutputAsAFile) {
    const ScanResult result = runScan(
        {{"--names", "free-names.txt", "-o", "/dev/stdout"}, kFixtures, "/dev/null", {}, {}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.out.starts_with("Fonts: ")) << result.out;
}

TEST_F(ReportFile, ThroughASymbolicLinkReachesItsTarget) {
    writeFile(at("real.txt"), "old\n");
    fs::create_symlink("real.txt", at("link.txt"));
    EXPECT_EQ(scan({"--names", "names.txt", "-o", "link.txt"}).exitStatus, 1);
    EXPECT_TRUE(fs::is_symlink(at("link.txt")));
    EXPECT_TRUE(readFile(at("real.txt")).starts_with("Fonts: "));
}

// In a folder like /tmp (sticky, writable by all), a link another user
// planted at the report's name must not make a run replace the file it
// points to: the kernel refuses to follow such links, and so does the
// report writer. Planting needs root (to give the link another owner).
TEST(PlantedLink, InASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link another owner needs root";
    }
    const TemporaryFolder root;
    const fs::path shared = root.path() / "shared";
    const fs::path victim = root.path() / "victim.txt";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    writeFile(victim, "precious\n");
    fs::copy_file(kFixtures / "names.txt", root.path() / "names.txt");

    struct Case {
        const char* name;
        uid_t linkOwner;
        uid_t folderOwner;
        bool followed;
    };
    const uid_t other = 65534; // nobody
    for (const Case& planted : {Case{"another user's link", other, 0, false},
                                Case{"the folder owner's link", other, other, true},
                                Case{"the running user's link", 0, other, true}}) {
        SCOPED_TRACE(planted.name);
        writeFile(victim, "precious\n");
        const fs::path link = shared / "report.txt";
        fs::remove(link);
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), planted.linkOwner, planted.linkOwner), 0);
        ASSERT_EQ(::chown(shared.c_str(), planted.folderOwner, planted.folderOwner), 0);

        const ScanResult result = runScan(
            {{"--names", "names.txt", "-o", link.string()}, root.path(), "/dev/null", {}, {}});
        if (planted.followed) {
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_TRUE(readFile(victim).starts_with("Fonts: "));
        } else {
            EXPECT_EQ(result.exitStatus, 2);
            EXPECT_EQ(readFile(victim), "precious\n");
            EXPECT_EQ(result.err, "quorvale-scan: " + link.string() +
                                      ": is a link another user made in a folder open to all (" +
                                      shared.string() + "); it is not followed\n");
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }
}

// The JSON report's two lists are exactly what the catalogue's query gives
// for the same names, as the window shows them.
TEST(JsonReport, ListsAgreeWithTheCatalogueQuery) {
    const ScanResult result =
        runScan({{"--names", "names.txt", "--format", "json"}, kFixtures, "/dev/null", {}, {}});
    const auto report = nlohmann::json::parse(result.out);

    std::vector<FontFamily> fonts;
    for (const std::string& name : parseNameList(readFile(kFixtures / "names.txt")).names) {
        fonts.push_back({name, {}});
    }
    ASSERT_EQ(fonts.size(), 9u);
    const Classification expected = classifyFonts(fonts, LicenceDatabase::builtIn());
    EXPECT_EQ(report["licensed"].get<std::vector<std::string>>(), expected.licensed);
    EXPECT_EQ(report["free"].get<std::vector<std::string>>(), expected.free);
}

} // namespace
} // namespace quorvale::test
