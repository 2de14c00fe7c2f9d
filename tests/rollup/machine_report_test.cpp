// SPDX-License-Identifier: MIT
// Reading one machine's JSON report for the roll-up: which reports are ours,
// which fonts of them need a licence (the scan's answer, or what the first
// schema meant by one), the bounds a hostile report meets, and what a
// report that is not one to merge is called.

#include "rollup/machine_report.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale::rollup {
namespace {

// The roll-up's clock and a day: reports up to the 16th are accepted.
const std::chrono::sys_seconds kLatest = *parsedUtcTime("2026-12-16T23:59:59Z");

Result<MachineReport> read(std::string_view text) {
    return readMachineReport(text, kLatest);
}

struct RefusedCase {
    std::string name;
    std::string text;
    std::string reason; // a part of the failure's message
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name;
}

class RefusedReport : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReport, IsNotMergedAndSaysWhy) {
    const Result<MachineReport> report = read(GetParam().text);
    ASSERT_FALSE(report);
    EXPECT_NE(report.error().find(GetParam().reason), std::string::npos) << report.error();
}

constexpr const char* kMade = R"("generated": "2026-12-14T09:00:00Z")";

std::string reportWith(const std::string& members) {
    return R"({"schema": 2, "machine": "a", )" + members + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Reader, RefusedReport,
    testing::Values(
        RefusedCase{"not_json", "{\"schema\": 1, \"machine\": ", "not JSON"},
        RefusedCase{"empty", "", "not JSON"}, RefusedCase{"array", "[]", "not a machine report"},
        RefusedCase{"another_programs_json", R"({"name": "x", "fonts": []})",
                    "not a machine report"},
        // Before reports named their machine: a roll-up cannot tell whose it is.
        RefusedCase{"no_schema", R"({"machine": "a", "licensed": [], "free": [], "fonts": []})",
                    "not a machine report"},
        RefusedCase{"schema_as_text", R"({"schema": "1", "machine": "a", "fonts": []})",
                    "not a machine report"},
        RefusedCase{"newer_schema", R"({"schema": 3, "machine": "a", "fonts": []})", "schema 3"},
        RefusedCase{"unnamed_machine",
                    R"({"schema": 2, "machine": "", "generated": "2026-12-14T09:00:00Z",
                        "fonts": []})",
                    "names no machine"},
        RefusedCase{
            "font_without_name",
            reportWith(std::string(kMade) + R"(, "fonts": [{"name": "A"}, {"place": "licensed"}])"),
            "font 2 has no name"},
        // A report dated in the future would replace the machine's real one.
        RefusedCase{"made_after_the_rollup",
                    reportWith(R"("generated": "9999-12-31T00:00:00Z", "fonts": [])"),
                    "later than the roll-up's clock"},
        RefusedCase{"made_two_days_ahead",
                    reportWith(R"("generated": "2026-12-17T00:00:01Z", "fonts": [])"),
                    "later than the roll-up's clock"},
        RefusedCase{"made_at_no_time", reportWith(R"("generated": "zzzz", "fonts": [])"),
                    "\"zzzz\" is not a time"},
        RefusedCase{"made_on_no_day",
                    reportWith(R"("generated": "2026-02-30T00:00:00Z", "fonts": [])"),
                    "is not a time"},
        RefusedCase{"says_no_time", reportWith(R"("fonts": [])"), "says no time"}),
    test::PrintedCaseName());

TEST(MachineReport, ReadsTheScansAnswer) {
    const Result<MachineReport> report = read(R"({
      "schema": 2, "machine": "design-01", "user": "alice", "generated": "2026-12-14T09:00:00Z",
      "fonts": [
        {"name": "Free Sans", "place": "free", "needsLicence": false},
        {"name": "Times New Roman", "place": "free", "needsLicence": false,
         "licence": {"verdict": "restricted"}},
        {"name": "Listed", "place": "licensed", "row": 12, "record": "Listed",
         "needsLicence": true, "foundry": "Fixture Foundry"},
        {"name": "Declared", "place": "unlisted", "needsLicence": true,
         "evidence": {"manufacturer": "FZ Co."}, "maker": "方正字库"},
        {"name": "Owned", "place": "unlisted", "needsLicence": true, "otherNames": ["别名"],
         "ownedLicence": {"state": "no-seat", "licence": "L-1", "expires": "2027-01-31",
                          "seats": {"owned": 1000000000000, "holders": ["a"]}}}
      ]})");
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->machine, "design-01");
    EXPECT_EQ(report->user, "alice");
    EXPECT_EQ(report->time, "2026-12-14T09:00:00Z");
    ASSERT_EQ(report->fonts.size(), 3U) << "the answer is read, not worked out again";
    EXPECT_EQ(report->fonts[0].name(), "Listed");
    EXPECT_EQ(report->fonts[0].names->record, "Listed");
    EXPECT_TRUE(report->fonts[0].names->fromDatabase);
    EXPECT_EQ(report->fonts[0].names->foundry, "Fixture Foundry");
    // Held against no register on its machine: never taken for licensed.
    EXPECT_EQ(report->fonts[0].state, kUncheckedState);
    EXPECT_EQ(report->fonts[1].names->foundry, "方正字库") << "the maker over the record";
    EXPECT_FALSE(report->fonts[1].names->fromDatabase);
    const ReportedFont& owned = report->fonts[2];
    EXPECT_EQ(owned.state, "no-seat");
    EXPECT_EQ(owned.licence, "L-1");
    EXPECT_EQ(owned.names->otherNames, std::vector<std::string>{"别名"});
}

// The previous schema had no answer: what it meant by one was a font the
// database lists as needing a licence, one held against the register, or
// one declaring a restricted licence.
TEST(MachineReport, ReadsThePreviousSchema) {
    const Result<MachineReport> report = read(R"({
      "schema": 1, "machine": "a", "user": "u", "generated": "2026-12-14T09:00:00Z",
      "fonts": [
        {"name": "Free Sans", "place": "free", "licence": {"verdict": "free"}},
        {"name": "Listed", "place": "licensed"},
        {"name": "Declared", "place": "unlisted", "licence": {"verdict": "restricted"}},
        {"name": "Owned", "place": "unlisted", "ownedLicence": {"state": "licensed"}},
        {"name": "Unknown", "place": "unlisted", "licence": {"verdict": "unknown"}}
      ]})");
    ASSERT_TRUE(report) << report.error();
    std::vector<std::string> names;
    for (const ReportedFont& font : report->fonts) {
        names.push_back(font.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Listed", "Declared", "Owned"}));
}

// What a hostile report may hold is cut to a bound, so memory follows what
// the roll-up keeps: a 400 KB machine name keeps its first 256 bytes, cut
// at a character's boundary.
TEST(MachineReport, LongNamesAreCutToABound) {
    const std::string huge(400'000, 'x');
    const std::string chinese = "字" + std::string(kLongestName, 'y');
    const Result<MachineReport> report =
        read(R"({"schema": 2, "machine": ")" + huge + R"(", "user": ")" + chinese +
             R"(", "generated": "2026-12-14T09:00:00Z", "fonts": [{"name": ")" + huge +
             R"(", "needsLicence": true}]})");
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->machine.size(), kLongestName);
    EXPECT_LE(report->user.size(), kLongestName);
    EXPECT_TRUE(report->user.starts_with("字"));
    EXPECT_EQ(static_cast<unsigned char>(report->user.back()), 'y');
    ASSERT_EQ(report->fonts.size(), 1U);
    EXPECT_EQ(report->fonts[0].name().size(), kLongestName);
}

TEST(MachineReport, AReportBeyondSaneSizesIsRefusedByName) {
    const std::string text(kLargestReport + 1, ' ');
    const Result<MachineReport> report = read(text);
    ASSERT_FALSE(report);
    EXPECT_NE(report.error().find("larger than any machine's report"), std::string::npos);
}

TEST(MachineReport, TimesAreReadAsUtc) {
    EXPECT_TRUE(parsedUtcTime("2026-12-14T09:00:00Z"));
    EXPECT_TRUE(parsedUtcTime("2026-12-14T09:00:00.250Z"));
    EXPECT_FALSE(parsedUtcTime("2026-12-14T09:00:00"));
    EXPECT_FALSE(parsedUtcTime("2026-12-14 09:00:00Z"));
    EXPECT_FALSE(parsedUtcTime("2026-13-01T09:00:00Z"));
    EXPECT_FALSE(parsedUtcTime("2026-12-14T24:00:00Z"));
}

} // namespace
} // namespace quorvale::rollup
