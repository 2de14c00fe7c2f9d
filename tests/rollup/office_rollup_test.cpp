// SPDX-License-Identifier: MIT
// Merging machines' reports: seats needed against seats owned for each way a
// licence counts, expired licences, a register that knows better than an old
// report, reports of one machine, and what changed since an earlier roll-up.

#include "reports/rollup_report.h"
#include "rollup/office_rollup.h"
#include "tests/fixtures/case_names.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace quorvale::rollup {
namespace {

using licences::LicenceRegister;
using licences::OwnedLicence;
using licences::SeatCount;

constexpr std::string_view kToday = "2026-12-15";

// One machine's report holding one font, "Font", in `state` under `licence`.
MachineReport machineWith(const std::string& machine, const std::string& user,
                          const std::string& state, const std::string& licence = "",
                          std::optional<int> seats = std::nullopt) {
    MachineReport report;
    report.source = machine + ".json";
    report.machine = machine;
    report.user = user;
    report.time = "2026-12-14T09:00:00Z";
    report.fonts.push_back({"Font", "Foundry", state, licence, seats, std::nullopt, ""});
    return report;
}

OwnedLicence registered(SeatCount counts, std::optional<int> seats,
                        std::optional<std::string> expires = std::nullopt) {
    OwnedLicence licence;
    licence.id = "L-1";
    licence.foundry = "Registered Foundry";
    licence.counts = counts;
    licence.seats = seats;
    licence.expires = std::move(expires);
    return licence;
}

struct SeatCase {
    std::string name;
    std::vector<MachineReport> reports;
    std::optional<OwnedLicence> owned; // the register's word on L-1
    int needed;
    std::optional<int> owns;
    int shortfall;
};

std::ostream& operator<<(std::ostream& out, const SeatCase& c) {
    return out << c.name;
}

class Seats : public testing::TestWithParam<SeatCase> {};

TEST_P(Seats, NeededAgainstOwned) {
    const SeatCase& c = GetParam();
    LicenceRegister owned;
    if (c.owned) {
        owned.licences.push_back(*c.owned);
    }
    const OfficeRollUp office = rollUp(c.reports, c.owned ? &owned : nullptr, kToday);
    ASSERT_EQ(office.fonts.size(), 1U);
    const FontRollUp& font = office.fonts.front();
    EXPECT_EQ(font.seatsNeeded, c.needed);
    EXPECT_EQ(font.seatsOwned, c.owns);
    EXPECT_EQ(font.shortfall, c.shortfall);
}

// Three machines; alice uses two of them.
std::vector<MachineReport> threeMachines(const std::string& state, std::optional<int> seats) {
    return {machineWith("a", "alice", state, "L-1", seats),
            machineWith("b", "alice", state, "L-1", seats),
            machineWith("c", "bob", "no-seat", "L-1", seats)};
}

INSTANTIATE_TEST_SUITE_P(
    RollUp, Seats,
    testing::Values(
        // Without a register a licence counts machines, its seats as reported.
        SeatCase{"device_short_one", threeMachines("licensed", 2), std::nullopt, 3, 2, 1},
        SeatCase{"device_enough", threeMachines("licensed", 3), std::nullopt, 3, 3, 0},
        SeatCase{"user_licence_counts_users", threeMachines("licensed", 1),
                 registered(SeatCount::User, 2), 2, 2, 0},
        SeatCase{"device_licence_from_register", threeMachines("licensed", 9),
                 registered(SeatCount::Device, 1), 3, 1, 2},
        SeatCase{"unlimited_has_no_count", threeMachines("licensed", std::nullopt),
                 registered(SeatCount::Unlimited, std::nullopt), 3, std::nullopt, 0},
        // A licence one machine found expired holds no seats anywhere.
        SeatCase{"expired_on_one_machine",
                 {machineWith("a", "alice", "licensed", "L-1", 5),
                  machineWith("b", "bob", "expired", "L-1", 5)},
                 std::nullopt,
                 2,
                 0,
                 2},
        // The register says it expired yesterday, though the reports are older.
        SeatCase{"expired_in_register", threeMachines("licensed", 5),
                 registered(SeatCount::Device, 5, "2026-12-14"), 3, 0, 3},
        SeatCase{"expires_today_still_holds", threeMachines("licensed", 5),
                 registered(SeatCount::Device, 5, "2026-12-15"), 3, 5, 0},
        SeatCase{"no_licence_at_all",
                 {machineWith("a", "alice", "unlicensed"), machineWith("b", "bob", "unchecked")},
                 std::nullopt,
                 2,
                 0,
                 2}),
    test::PrintedCaseName());

TEST(RollUp, MachinesUsersStatesAndProblemsPerFont) {
    const OfficeRollUp office = rollUp({machineWith("b", "bob", "no-seat", "L-1", 1),
                                        machineWith("a", "alice", "licensed", "L-1", 1),
                                        machineWith("c", "alice", "unchecked")},
                                       nullptr, kToday);
    ASSERT_EQ(office.fonts.size(), 1U);
    const FontRollUp& font = office.fonts.front();
    EXPECT_EQ(font.machines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(font.users, (std::vector<std::string>{"alice", "bob"}));
    EXPECT_EQ(font.states,
              (std::map<std::string, int>{{"licensed", 1}, {"no-seat", 1}, {"unchecked", 1}}));
    EXPECT_EQ(font.foundry, "Foundry");
    ASSERT_EQ(office.machines.size(), 3U);
    EXPECT_EQ(office.machines[0].machine, "a");
    EXPECT_TRUE(office.machines[0].problems.empty());
    ASSERT_EQ(office.machines[1].problems.size(), 1U);
    EXPECT_EQ(office.machines[1].problems[0].state, "no-seat");
    EXPECT_TRUE(office.hasProblems());
}

// A machine's report is outside input: a name it gives holding a line
// break, an escape or a C1 control reaches the CSV neither raw nor as a row
// of its own.
TEST(RollUp, CsvRowsHoldNoControlCharacterAReportGave) {
    MachineReport report = machineWith("pc\x1b[2J-1", "ann\r\nforged,row", "unlicensed");
    report.fonts.front().name = "Font\x07\xC2\x9B"
                                "31m";
    const std::string csv = formatRollUpCsv(rollUp({report}, nullptr, kToday));
    const std::string plain =
        formatRollUpCsv(rollUp({machineWith("pc", "ann", "unlicensed")}, nullptr, kToday));
    for (const char c : csv) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\r' || c == '\n') << "raw control " << int{byte};
    }
    EXPECT_EQ(csv.find("\xC2\x9B"), std::string::npos) << "a C1 control passed";
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'),
              std::count(plain.begin(), plain.end(), '\n'));
}

TEST(RollUp, TheNewerReportOfAMachineAndUserWins) {
    MachineReport older = machineWith("a", "alice", "unlicensed");
    older.fonts[0].name = "Old Font";
    older.time = "2026-12-01T00:00:00Z";
    older.source = "old.json";
    MachineReport newer = machineWith("a", "alice", "licensed", "L-1", 1);
    MachineReport otherUser = machineWith("a", "bob", "licensed", "L-1", 1);
    const OfficeRollUp office = rollUp({newer, older, otherUser}, nullptr, kToday);
    ASSERT_EQ(office.fonts.size(), 1U);
    EXPECT_EQ(office.fonts[0].name, "Font");
    EXPECT_EQ(office.machines.size(), 2U);
    ASSERT_EQ(office.skipped.size(), 1U);
    EXPECT_EQ(office.skipped[0].report, "old.json");
}

TEST(RollUp, ChangesSinceAnEarlierRollUp) {
    const Result<EarlierRollUp> earlier = readEarlierRollUp(R"({
      "schema": 1, "generated": "2026-12-01T00:00:00Z", "machines": [],
      "fonts": [{"name": "Font", "shortfall": 0}, {"name": "Gone", "shortfall": 1}]})");
    ASSERT_TRUE(earlier) << earlier.error();
    MachineReport report = machineWith("a", "alice", "unlicensed");
    report.fonts.push_back({"New", "", "unlicensed", "", std::nullopt, std::nullopt, ""});
    const Changes changes = changesSince(*earlier, rollUp({report}, nullptr, kToday));
    EXPECT_EQ(changes.since, "2026-12-01T00:00:00Z");
    EXPECT_EQ(changes.newFonts, std::vector<std::string>{"New"});
    EXPECT_EQ(changes.goneFonts, std::vector<std::string>{"Gone"});
    ASSERT_EQ(changes.shortfallChanged.size(), 1U);
    EXPECT_EQ(changes.shortfallChanged[0].font, "Font");
    EXPECT_EQ(changes.shortfallChanged[0].was, 0);
    EXPECT_EQ(changes.shortfallChanged[0].now, 1);
}

TEST(RollUp, AnEarlierRollUpMustBeOne) {
    EXPECT_FALSE(readEarlierRollUp("{"));
    EXPECT_FALSE(readEarlierRollUp(R"({"schema": 1, "machine": "a", "fonts": []})"));
    EXPECT_FALSE(readEarlierRollUp(R"({"schema": 9, "machines": [], "fonts": []})"));
}

} // namespace
} // namespace quorvale::rollup
