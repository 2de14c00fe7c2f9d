// SPDX-License-Identifier: MIT
// What quorvale-scan's reports say of a verdict that rests on a font's own
// statement, is withheld for the GPL without its font exception, or meets
// two licences that disagree: the real binary over fonts built in memory.

#include "run_scan.h"
#include "sfnt_builder.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace quorvale {
namespace {

using sfnt::NameRecord;

class VerdictReport : public testing::Test {
protected:
    VerdictReport() {
        std::filesystem::create_directories(folder_.path() / "fonts");
        addFont("own-word.ttf", "Quorvale Own Word",
                {NameRecord::windows(13, "Free for commercial use.")});
        addFont("gpl.ttf", "Quorvale Gpl",
                {NameRecord::windows(13, "Licensed under the GNU GPL v2.")});
        addFont("disagree.ttf", "Quorvale Disagree",
                {NameRecord::windows(14, "https://openfontlicense.org"),
                 NameRecord::windows(13, "Licensed under the GNU GPL v2.")});
    }

    void addFont(const std::string& file, const std::string& family,
                 std::vector<NameRecord> records) {
        records.insert(records.begin(), NameRecord::windows(1, family));
        test::writeFile(folder_.path() / "fonts" / file,
                        sfnt::fontWithNameTable(sfnt::nameTable(records)));
    }

    test::ScanResult scan(std::vector<std::string> extra) {
        std::vector<std::string> args{"--fonts", "fonts"};
        args.insert(args.end(), extra.begin(), extra.end());
        test::ScanRun run;
        run.args = std::move(args);
        run.workingDirectory = folder_.path();
        return test::runScan(run);
    }

    test::TemporaryFolder folder_;
};

TEST_F(VerdictReport, TextSaysWhyInWords) {
    const test::ScanResult brief = scan({});
    ASSERT_EQ(brief.exitStatus, 0) << brief.err;
    // One line per family: the reason cut to fit, no quotation.
    EXPECT_NE(brief.out.find("Free for commercial use (1):\nQuorvale Own Word | free | the font's "
                             "own statement of free commercial use, not a standard licence\n\n"),
              std::string::npos)
        << brief.out;
    EXPECT_NE(brief.out.find("Quorvale Gpl | unknown | the GNU GPL 2 without the font exception: a "
                             "document that embeds the font may have to be …\n"),
              std::string::npos)
        << brief.out;
    // --verbose: the reason whole, and under it the sentence or licence that
    // decided, quoted.
    const test::ScanResult result = scan({"--verbose"});
    EXPECT_NE(result.out.find("Quorvale Own Word | free | the font's own statement of free "
                              "commercial use, not a standard licence\n    \"Free for commercial "
                              "use.\"\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Quorvale Gpl | unknown | the GNU GPL 2 without the font exception: "
                              "a document that embeds the font may have to be released under the "
                              "GPL"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n    \"https://openfontlicense.org\" and \"Licensed under the GNU "
                              "GPL v2.\"\n"),
              std::string::npos)
        << result.out;
}

TEST_F(VerdictReport, JsonKeepsTheReasonAndBothSentences) {
    const test::ScanResult result = scan({"--format", "json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const nlohmann::json report = nlohmann::json::parse(result.out);
    std::map<std::string, nlohmann::json> licences;
    for (const nlohmann::json& font : report["fonts"]) {
        licences[font["name"].get<std::string>()] = font["embeddedLicence"];
    }
    const nlohmann::json& own = licences["Quorvale Own Word"];
    EXPECT_EQ(own["verdict"], "free");
    EXPECT_TRUE(own["spdx"].is_null());
    EXPECT_EQ(own["ownStatement"], true);

    const nlohmann::json& gpl = licences["Quorvale Gpl"];
    EXPECT_EQ(gpl["verdict"], "unknown");
    EXPECT_EQ(gpl["spdx"], "GPL-2.0-only");
    EXPECT_TRUE(gpl["reason"].is_string());
    EXPECT_FALSE(gpl.contains("ownStatement"));

    const nlohmann::json& both = licences["Quorvale Disagree"];
    EXPECT_EQ(both["verdict"], "unknown");
    EXPECT_EQ(both["basis"], "https://openfontlicense.org");
    EXPECT_EQ(both["otherBasis"], "Licensed under the GNU GPL v2.");
}

} // namespace
} // namespace quorvale
