// SPDX-License-Identifier: MIT
// The licence answers a scan keeps between runs: used by the next run of
// the same recogniser, never by another, and never from a damaged file.

#include "platform/licence_answer_cache.h"
#include "run_scan.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kFixtures = QUORVALE_CLI_FIXTURES;

class LicenceAnswersScan : public testing::Test {
protected:
    Json scan() const {
        const ScanResult result = runScan({{"--fonts", (kFixtures / "fonts/licences").string(),
                                            (kFixtures / "fonts/unlisted.ttf").string(), "--format",
                                            "json", "--no-package-licences"},
                                           cache_.path(),
                                           "/dev/null",
                                           {"XDG_CACHE_HOME=" + cache_.path().string()},
                                           {}});
        EXPECT_EQ(result.err, "");
        return Json::parse(result.out).at("fonts");
    }

    fs::path keptFile() const { return cache_.path() / "quorvale" / "licence-answers.cache"; }

    KeptLicenceAnswers kept() const {
        const std::optional<KeptLicenceAnswers> parsed = parsedLicenceAnswers(readFile(keptFile()));
        EXPECT_TRUE(parsed.has_value());
        return parsed.value_or(KeptLicenceAnswers{});
    }

    // Every kept answer said to restrict, as no real text here does.
    void keepFalseAnswers(const std::string& recogniser) const {
        KeptLicenceAnswers altered = kept();
        altered.recogniser = recogniser;
        for (KnownAnswer& known : altered.answers) {
            known.licence = {};
            known.licence.verdict = LicenceVerdict::Restricted;
            known.licence.basis = "a kept answer";
        }
        writeFile(keptFile(), serialisedLicenceAnswers(altered));
    }

    static const Json& serif(const Json& fonts) {
        for (const Json& font : fonts) {
            if (font.at("name") == "Quorvale Fixture Serif") {
                return font;
            }
        }
        throw std::runtime_error("no Quorvale Fixture Serif");
    }

    TemporaryFolder cache_;
};

TEST_F(LicenceAnswersScan, TheNextRunUsesThemAndGivesTheSameReport) {
    const Json first = scan();
    ASSERT_TRUE(fs::exists(keptFile()));
    EXPECT_FALSE(kept().answers.empty());
    EXPECT_EQ(scan(), first);

    keepFalseAnswers(kept().recogniser);
    EXPECT_EQ(serif(scan()).at("embeddedLicence").at("basis"), "a kept answer")
        << "the kept answers are what the run gives";
}

TEST_F(LicenceAnswersScan, AnotherRecognisersAnswersAreWorkedOutAgain) {
    const Json first = scan();
    keepFalseAnswers("0.9 another recogniser");
    EXPECT_EQ(scan(), first);
    EXPECT_NE(kept().recogniser, "0.9 another recogniser") << "kept again by this one";
}

TEST_F(LicenceAnswersScan, ADamagedFileIsNotUsed) {
    const Json first = scan();
    keepFalseAnswers(kept().recogniser);
    const std::string text = readFile(keptFile());
    std::string altered = text; // an answer changed, its digest not
    altered.replace(altered.find("a kept answer"), 13, "a kept answeR");
    std::string otherVersion = text;
    otherVersion.replace(0, otherVersion.find('\n'), "quorvale-licence-answers 2");
    for (const std::string& damaged :
         {text.substr(0, text.size() / 2), altered, otherVersion, std::string()}) {
        writeFile(keptFile(), damaged);
        EXPECT_EQ(scan(), first);
    }
}

} // namespace
} // namespace quorvale::test
