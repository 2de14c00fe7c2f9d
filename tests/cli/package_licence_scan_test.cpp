// SPDX-License-Identifier: MIT
// quorvale-scan with the packages that installed the fonts as a second
// source: a root of the test's own, with a dpkg database and copyright
// files, holding copies of the fixture fonts.

#include "run_scan.h"

#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kFixtures = QUORVALE_CLI_FIXTURES;
constexpr std::string_view kFonts = "usr/share/fonts/truetype/fixture/";

class PackageLicenceScan : public testing::Test {
protected:
    PackageLicenceScan() {
        // mac-roman.ttf declares nothing; personal-demo.ttf restricts use.
        fs::create_directories(at(kFonts));
        fs::copy_file(kFixtures / "fonts/mac-roman.ttf", at(kFonts) / "Unlisted.ttf");
        fs::copy_file(kFixtures / "fonts/licences/personal-demo.ttf", at(kFonts) / "Demo.ttf");
        fs::create_directories(at("var/lib/dpkg/info"));
        writeFile(at("var/lib/dpkg/info/fonts-fixture.list"),
                  "/usr/share/fonts/truetype/fixture\n"
                  "/usr/share/fonts/truetype/fixture/Unlisted.ttf\n"
                  "/usr/share/fonts/truetype/fixture/Demo.ttf\n");
        fs::create_directories(at("usr/share/doc/fonts-fixture"));
        writeFile(at("usr/share/doc/fonts-fixture/copyright"),
                  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
                  "Files: *\nCopyright: 2026 Fixture Foundry\nLicense: OFL-1.1\n");
    }

    fs::path at(std::string_view path) const { return root_.path() / path; }

    ScanResult scan(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--fonts", "usr/share/fonts"});
        return runScan({std::move(args),
                        root_.path(),
                        "/dev/null",
                        {"QUORVALE_PACKAGE_ROOT=" + root_.path().string(),
                         "XDG_CACHE_HOME=" + cache_.path().string()},
                        {}});
    }

    static const Json& fontNamed(const Json& report, std::string_view name) {
        for (const Json& font : report.at("fonts")) {
            if (font.at("name") == name) {
                return font;
            }
        }
        throw std::runtime_error("no font " + std::string(name));
    }

    TemporaryFolder root_;
    TemporaryFolder cache_;
};

TEST_F(PackageLicenceScan, JsonShowsBothSourcesAndTheSaferVerdict) {
    const ScanResult result = scan({"--format", "json"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const Json report = Json::parse(result.out);

    // Silent file, free package: the package answers.
    const Json& silent = fontNamed(report, "Café Fixture");
    EXPECT_EQ(silent.at("embeddedLicence").at("verdict"), "unknown");
    EXPECT_EQ(silent.at("packageLicence"),
              Json::parse(R"({"verdict": "free", "spdx": "OFL-1.1", "basis": "OFL-1.1",
                              "source": "package", "package": "fonts-fixture", "section": null,
                              "reason": null})"));
    const Json& answer = silent.at("licence");
    EXPECT_EQ(answer.at("verdict"), "free");
    EXPECT_EQ(answer.at("spdx"), Json::parse(R"(["OFL-1.1"])"));
    EXPECT_EQ(answer.at("from"), "package");
    EXPECT_EQ(answer.at("reason"), "its package's copyright file names the SIL Open Font "
                                   "License 1.1, which allows commercial use");
    EXPECT_EQ(answer.at("sentence"), "OFL-1.1") << "the licence as the copyright file names it";
    EXPECT_EQ(silent.at("faces").at(0).at("packageLicence").at("package"), "fonts-fixture");

    // A restriction in the file beats the package's free licence.
    const Json& demo = fontNamed(report, "Quorvale Fixture Demo");
    EXPECT_EQ(demo.at("packageLicence").at("verdict"), "free");
    EXPECT_EQ(demo.at("licence").at("verdict"), "restricted");
    EXPECT_EQ(demo.at("licence").at("from"), "both");
    EXPECT_EQ(demo.at("licence").at("sentence"), "This demo is free for personal use only.");
}

// A licence Quorvale does not recognise, in a package from each area of the
// archive: only Debian's main archive vouches for use in a business.
TEST_F(PackageLicenceScan, OnlyTheMainArchiveAnswersForAnUnrecognisedLicence) {
    writeFile(at("usr/share/doc/fonts-fixture/copyright"),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
              "Files: *\nCopyright: 2026 Fixture Foundry\nLicense: Fixture-Font-Licence\n");
    for (const auto& [section, verdict] :
         std::vector<std::pair<std::string, std::string>>{{"fonts", "free"},
                                                          {"contrib/fonts", "unknown"},
                                                          {"non-free/fonts", "unknown"},
                                                          {"", "unknown"}}) {
        writeFile(at("var/lib/dpkg/status"),
                  "Package: fonts-fixture\nStatus: install ok installed\n" +
                      (section.empty() ? "" : "Section: " + section + "\n"));
        const Json report = Json::parse(scan({"--format", "json"}).out);
        const Json& silent = fontNamed(report, "Café Fixture");
        EXPECT_EQ(silent.at("licence").at("verdict"), verdict) << section;
        if (verdict == "free") {
            EXPECT_EQ(silent.at("licence").at("reason"),
                      "its Debian package comes from Debian's main archive, whose licences all "
                      "allow use in a business");
        }
        // The file's own restriction decides outside main; in main it
        // contradicts the archive, and the answer is in doubt.
        EXPECT_EQ(fontNamed(report, "Quorvale Fixture Demo").at("licence").at("verdict"),
                  verdict == "free" ? "unknown" : "restricted")
            << section;
    }
}

TEST_F(PackageLicenceScan, TextReportNamesThePackageAndGatesOnTheAnswer) {
    const ScanResult result = scan({"--fail-on", "unknown", "--verbose"});
    EXPECT_EQ(result.exitStatus, 1) << "the restricted demo fails the gate";
    EXPECT_NE(result.out.find("Free for commercial use (1):\nCafé Fixture | free | its package's "
                              "copyright file names the SIL Open Font License 1.1, which allows "
                              "commercial use\n    nothing declared; package fonts-fixture: "
                              "OFL-1.1\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find("Restricted by what their files or makers say (1):\nQuorvale Fixture Demo "
                        "| restricted | the font's licence description restricts its use\n    "
                        "\"This demo is free for personal use only.\"; package fonts-fixture: "
                        "OFL-1.1\n"),
        std::string::npos)
        << result.out;
}

TEST_F(PackageLicenceScan, CanBeLeftOut) {
    const ScanResult result = scan({"--format", "json", "--no-package-licences"});
    const Json report = Json::parse(result.out);
    const Json& silent = fontNamed(report, "Café Fixture");
    EXPECT_TRUE(silent.at("packageLicence").is_null());
    EXPECT_EQ(silent.at("licence").at("verdict"), "unknown");
}

TEST_F(PackageLicenceScan, KeepsWhatItReadAndReadsAnUpgradedPackageAgain) {
    const ScanResult first = scan({"--format", "json"});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    std::set<std::string> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(cache_.path() / "quorvale")) {
        kept.insert(entry.path().filename().string());
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept.contains("licence-answers.cache"));
    EXPECT_TRUE(kept.begin()->starts_with("licence-answers") &&
                std::next(kept.begin())->starts_with("package-licences"))
        << "the package index and the licence answers, in the user's cache folder";
    const ScanResult second = scan({"--format", "json"});
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(Json::parse(second.out).at("fonts"), Json::parse(first.out).at("fonts"))
        << "the kept answers are the answers";

    // The upgrade restricts the licence; dpkg renames the new list over the old.
    writeFile(at("usr/share/doc/fonts-fixture/copyright"),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
              "Files: *\nCopyright: 2027 Fixture Foundry\nLicense: CC-BY-NC-4.0\n");
    writeFile(at("var/lib/dpkg/info/fonts-fixture.list-new"),
              "/usr/share/fonts/truetype/fixture/Unlisted.ttf\n");
    fs::rename(at("var/lib/dpkg/info/fonts-fixture.list-new"),
               at("var/lib/dpkg/info/fonts-fixture.list"));
    const Json report = Json::parse(scan({"--format", "json"}).out);
    EXPECT_EQ(fontNamed(report, "Café Fixture").at("packageLicence").at("verdict"), "restricted");
    EXPECT_TRUE(fontNamed(report, "Quorvale Fixture Demo").at("packageLicence").is_null())
        << "no longer in the package's list";
}

TEST_F(PackageLicenceScan, ReadsTheDatabaseOverADamagedKeptFile) {
    const std::string expected = Json::parse(scan({"--format", "json"}).out).at("fonts").dump();
    for (const fs::directory_entry& entry : fs::directory_iterator(cache_.path() / "quorvale")) {
        writeFile(entry.path(), "quorvale-package-licences 1\nroot\t/\n\xff\xfe");
    }
    const ScanResult result = scan({"--format", "json"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "") << "a cache is no input of the user's: nothing to say of it";
    EXPECT_EQ(Json::parse(result.out).at("fonts").dump(), expected);
}

} // namespace
} // namespace quorvale::test
