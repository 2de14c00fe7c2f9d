// SPDX-License-Identifier: MIT
// Whole outputs of quorvale-scan rollup over the committed machine reports
// in fixtures/ (made by fixtures/make_reports.py). After a deliberate change
// to the output, regenerate them with
//   QUORVALE_UPDATE_GOLDENS=1 ctest --test-dir build/<preset> -R RollUpGolden
// and review the difference with git diff before committing.

#include "run_scan.h"
#include "tests/fixtures/case_names.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>

namespace quorvale::test {
namespace {

const std::filesystem::path kFixtures = QUORVALE_ROLLUP_FIXTURES;
const std::filesystem::path kGoldens = QUORVALE_ROLLUP_GOLDENS;
// Where this system's output differs and is right (Windows says in its own
// words that a file is missing), its expected files stand here and win.
const std::filesystem::path kSystemGoldens = QUORVALE_ROLLUP_SYSTEM_GOLDENS;

struct RollUpCase {
    std::string name; // golden/<name>.out and golden/<name>.err
    std::vector<std::string> args;
    int exitStatus;
    std::string language = "en";
};

std::ostream& operator<<(std::ostream& out, const RollUpCase& c) {
    return out << c.name;
}

// When the roll-up was made changes with every run: the golden holds a
// placeholder.
std::string withTimeNormalised(const std::string& text) {
    static const std::regex json(R"re("generated": "[^"]*")re");
    static const std::regex html(R"re(<p class="generated">([^ <]*) [^<]*<)re");
    return std::regex_replace(std::regex_replace(text, json, R"("generated": "<generated>")"), html,
                              R"(<p class="generated">$1 <generated><)");
}

void expectGolden(const std::string& actual, const std::string& file) {
    const std::filesystem::path own = kSystemGoldens / file;
    const std::filesystem::path golden = std::filesystem::exists(own) ? own : kGoldens / file;
    const char* update = std::getenv("QUORVALE_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1") {
        writeFile(golden, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
    EXPECT_EQ(actual, readFile(golden)) << "differs from " << golden.filename();
}

class RollUpGolden : public testing::TestWithParam<RollUpCase> {};

TEST_P(RollUpGolden, MatchesExpectedOutputAndStatus) {
    const RollUpCase& c = GetParam();
#ifdef _WIN32
    // Windows' language comes from the wine session, not from a variable a
    // child process is given.
    if (c.language != "en") {
        GTEST_SKIP() << "not comparable under wine: the display language is the session's";
    }
#endif
    std::vector<std::string> args = {"rollup"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ScanResult result = runScan({args,
                                       kFixtures,
                                       "/dev/null",
                                       {"LANGUAGE=" + c.language, "LANG=" + c.language + ".UTF-8",
                                        "LC_ALL=C.UTF-8", "QUORVALE_TODAY=2026-12-15",
                                        // Pages show times in the office's own zone.
                                        "TZ=CST-8"},
                                       {}});
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
    expectGolden(withTimeNormalised(result.out), c.name + ".out");
    expectGolden(result.err, c.name + ".err");
}

const std::vector<std::string> kOffice = {"design-01.json", "design-01-old.json", "design-02.json",
                                          "design-03.json", "print-room.json"};

std::vector<std::string> office(std::vector<std::string> more) {
    std::vector<std::string> args = kOffice;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Office, RollUpGolden,
    testing::Values(
        RollUpCase{"office_json", office({}), 1},
        RollUpCase{"office_csv", office({"--format", "csv"}), 1},
        RollUpCase{"office_html", office({"--format", "html"}), 1},
        RollUpCase{"office_html_chinese", office({"--format", "html"}), 1, "zh_CN"},
        // Taiwan's words, from the same catalogues as the scan's.
        RollUpCase{"office_html_traditional", office({"--format", "html"}), 1, "zh_TW"},
        // The register says how each licence counts and how many seats it has.
        RollUpCase{"licences_json", office({"--licences", "licences.toml"}), 1},
        // The actions, the licences' standing and the register's words, in
        // Taiwan's words.
        RollUpCase{"licences_html_traditional",
                   office({"--licences", "licences.toml", "--format", "html"}), 1, "zh_TW"},
        RollUpCase{"licences_broken", office({"--licences", "no-such-licences.toml"}), 2},
        RollUpCase{"since_json", office({"--since", "earlier-rollup.json"}), 1},
        // A gone font's name holds markup: escaped, never markup.
        RollUpCase{"since_html", office({"--since", "earlier-rollup.json", "--format", "html"}), 1},
        RollUpCase{"since_csv", office({"--since", "earlier-rollup.json", "--format", "csv"}), 1},
        // Each named on one line and left out; the rest still merged.
        RollUpCase{"skipped_reports",
                   {"print-room.json", "not-ours.json", "newer-schema.json", "truncated.json",
                    "from-the-future.json", "no-such-report.json"},
                   2},
        // Why each was skipped, on the error lines and on the page, in Chinese.
        RollUpCase{"skipped_reports_chinese",
                   {"print-room.json", "not-ours.json", "newer-schema.json", "truncated.json",
                    "from-the-future.json", "no-such-report.json", "--format", "html"},
                   2,
                   "zh_CN"},
        RollUpCase{"nothing_readable", {"not-ours.json", "truncated.json"}, 2},
        RollUpCase{"all_licensed", {"print-room.json", "--licences", "licences.toml"}, 0},
        // A report skipped is a machine not counted: status 2 though seats
        // are short too (before, the shortfall's 1 hid it).
        RollUpCase{"skipped_beside_a_shortfall", office({"not-ours.json"}), 2},
        // -o never writes over what the roll-up read.
        RollUpCase{"output_over_an_input", {"print-room.json", "-o", "print-room.json"}, 2},
        RollUpCase{"since_not_a_rollup", {"print-room.json", "--since", "design-01.json"}, 2},
        RollUpCase{"usage_no_reports", {}, 2}),
    PrintedCaseName());

} // namespace
} // namespace quorvale::test
