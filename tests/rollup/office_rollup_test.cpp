// SPDX-License-Identifier: MIT
// Merging machines' reports: seats counted as licences are sold (pooled
// over the fonts a licence covers, added over licences of one font, none
// before a licence starts or after it ends), the register as the only
// source of seats, one row per font however its machines name it, the
// actions most urgent first, and what changed since an earlier roll-up.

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
using licences::Use;

constexpr std::string_view kToday = "2026-12-15";

ReportedFont font(const std::string& name, const std::string& state = "unchecked",
                  const std::string& licence = "", const std::string& record = "",
                  bool fromDatabase = true) {
    auto names = std::make_shared<FontNames>();
    names->name = name;
    names->record = record;
    names->foundry = "Foundry";
    names->fromDatabase = fromDatabase;
    ReportedFont out;
    out.names = std::move(names);
    out.state = state;
    out.licence = licence;
    return out;
}

MachineReport machine(const std::string& name, const std::string& user,
                      std::vector<ReportedFont> fonts) {
    MachineReport report;
    report.source = name + ".json";
    report.schema = 2;
    report.machine = name;
    report.user = user;
    report.time = "2026-12-14T09:00:00Z";
    report.fonts = std::move(fonts);
    return report;
}

struct Terms {
    std::string id;
    std::vector<std::string> families;
    SeatCount counts = SeatCount::Device;
    std::optional<std::int64_t> seats = 1;
    std::optional<std::string> starts = std::nullopt;
    std::optional<std::string> expires = std::nullopt;
    std::vector<Use> uses = {Use::Desktop};
    std::vector<std::string> holders = {};
};

OwnedLicence licence(const Terms& terms) {
    OwnedLicence out;
    out.id = terms.id;
    for (const std::string& family : terms.families) {
        out.covers.push_back({licences::Coverage::Kind::Family, family});
    }
    out.counts = terms.counts;
    out.seats = terms.counts == SeatCount::Unlimited ? std::nullopt : terms.seats;
    out.starts = terms.starts;
    out.expires = terms.expires;
    out.uses = terms.uses;
    out.holders = terms.holders;
    out.order = "PO-" + terms.id;
    return out;
}

struct ExpectedAction {
    Action::Kind kind;
    std::string licence;
    std::int64_t seats;
    std::vector<std::string> machines;
};

struct SeatCase {
    std::string name;
    std::vector<MachineReport> reports;
    std::optional<std::vector<Terms>> owned; // none: no register
    std::int64_t shortfall;
    std::vector<ExpectedAction> actions; // the seat actions, in order
};

std::ostream& operator<<(std::ostream& out, const SeatCase& c) {
    return out << c.name;
}

class Seats : public testing::TestWithParam<SeatCase> {};

TEST_P(Seats, AreCountedAsLicencesAreSold) {
    const SeatCase& c = GetParam();
    LicenceRegister owned;
    if (c.owned) {
        for (const Terms& terms : *c.owned) {
            owned.licences.push_back(licence(terms));
        }
    }
    const OfficeRollUp office = rollUp(c.reports, c.owned ? &owned : nullptr, kToday);
    EXPECT_EQ(office.totalShortfall(), c.shortfall);
    ASSERT_EQ(office.actions.size(), c.actions.size()) << formatRollUpJson(office);
    for (std::size_t i = 0; i < c.actions.size(); ++i) {
        const Action& action = office.actions[i];
        EXPECT_EQ(action.kind, c.actions[i].kind) << "action " << i;
        EXPECT_EQ(action.licence, c.actions[i].licence) << "action " << i;
        EXPECT_EQ(action.seats, c.actions[i].seats) << "action " << i;
        EXPECT_EQ(action.machines, c.actions[i].machines) << "action " << i;
    }
}

using Kind = Action::Kind;

// Three machines, three fonts of one collection, one machine each.
std::vector<MachineReport> threeFontsOfACollection() {
    return {machine("a", "alice", {font("方正兰亭黑", "licensed", "FZ")}),
            machine("b", "bob", {font("方正黑体", "licensed", "FZ")}),
            machine("c", "carol", {font("方正书宋", "licensed", "FZ")})};
}

const Terms kCollection{"FZ", {"方正*"}, SeatCount::Device, 2};

INSTANTIATE_TEST_SUITE_P(
    RollUp, Seats,
    testing::Values(
        // Failed before: each font counted the wildcard's two seats for
        // itself, and no font of the three was short.
        SeatCase{"wildcard_pools_its_seats_over_its_fonts",
                 threeFontsOfACollection(),
                 std::vector<Terms>{kCollection},
                 1,
                 {{Kind::BuySeats, "FZ", 1, {"c"}}}},
        SeatCase{"one_machine_takes_one_seat_for_every_font_of_a_licence",
                 {machine("a", "alice",
                          {font("方正兰亭黑", "licensed", "FZ"), font("方正黑体", "licensed", "FZ"),
                           font("方正书宋", "licensed", "FZ")})},
                 std::vector<Terms>{Terms{"FZ", {"方正*"}, SeatCount::Device, 1}},
                 0,
                 {}},
        // Failed before: both machines named the first licence, whose one
        // seat was all the font owned.
        SeatCase{"two_purchases_for_one_font_add_up",
                 {machine("a", "alice", {font("Arial", "licensed", "A-1")}),
                  machine("b", "bob", {font("Arial", "licensed", "A-1")})},
                 std::vector<Terms>{Terms{"A-1", {"Arial"}}, Terms{"A-2", {"Arial"}}},
                 0,
                 {}},
        // Failed before: the licence's five seats were counted as owned.
        SeatCase{"a_licence_not_yet_started_owns_no_seats",
                 {machine("a", "alice", {font("Arial", "unlicensed", "A-1")})},
                 std::vector<Terms>{Terms{"A-1", {"Arial"}, SeatCount::Device, 5, "2027-01-01"}},
                 1,
                 {{Kind::AwaitStart, "A-1", 1, {"a"}}}},
        SeatCase{"a_user_licence_counts_users",
                 {machine("a", "alice", {font("Arial", "licensed", "U")}),
                  machine("b", "alice", {font("Arial", "licensed", "U")}),
                  machine("c", "bob", {font("Arial", "licensed", "U")})},
                 std::vector<Terms>{Terms{"U", {"Arial"}, SeatCount::User, 2}},
                 0,
                 {}},
        SeatCase{"an_unlimited_licence_is_never_short",
                 {machine("a", "alice", {font("Arial", "licensed", "U")}),
                  machine("b", "bob", {font("Arial", "licensed", "U")})},
                 std::vector<Terms>{Terms{"U", {"Arial"}, SeatCount::Unlimited}},
                 0,
                 {}},
        SeatCase{"an_expired_licence_is_renewed",
                 {machine("a", "alice", {font("Arial", "licensed", "A-1")})},
                 std::vector<Terms>{
                     Terms{"A-1", {"Arial"}, SeatCount::Device, 5, std::nullopt, "2026-12-14"}},
                 1,
                 {{Kind::RenewExpired, "A-1", 1, {"a"}}}},
        SeatCase{"a_licence_ending_soon_is_renewed_by_its_date",
                 {machine("a", "alice", {font("Arial", "expiring", "A-1")})},
                 std::vector<Terms>{
                     Terms{"A-1", {"Arial"}, SeatCount::Device, 5, std::nullopt, "2026-12-31"}},
                 0,
                 {{Kind::RenewBy, "A-1", 1, {"a"}}}},
        SeatCase{"a_web_licence_does_not_cover_the_desktop",
                 {machine("a", "alice", {font("Arial", "out-of-scope", "W")})},
                 std::vector<Terms>{Terms{
                     "W", {"Arial"}, SeatCount::Device, 5, std::nullopt, std::nullopt, {Use::Web}}},
                 1,
                 {{Kind::MoveIntoScope, "W", 1, {"a"}}}},
        SeatCase{"a_machine_not_among_the_holders_has_no_seat",
                 {machine("a", "alice", {font("Arial", "licensed", "H")}),
                  machine("b", "bob", {font("Arial", "no-seat", "H")})},
                 std::vector<Terms>{Terms{"H",
                                          {"Arial"},
                                          SeatCount::Device,
                                          2,
                                          std::nullopt,
                                          std::nullopt,
                                          {Use::Desktop},
                                          {"a"}}},
                 1,
                 {{Kind::BuySeats, "H", 1, {"b"}}}},
        // The register alone owns seats: without one, nothing is owned, and
        // a licence id a report names that the register lacks owns nothing.
        SeatCase{"without_a_register_nothing_is_owned",
                 {machine("a", "alice", {font("Arial", "licensed", "A-1")}),
                  machine("b", "bob", {font("Arial", "licensed", "A-1")})},
                 std::nullopt,
                 2,
                 {{Kind::BuySeats, "", 2, {"a", "b"}}}},
        SeatCase{"a_licence_the_register_lacks_owns_nothing",
                 {machine("a", "alice", {font("Arial", "licensed", "FORGED")})},
                 std::vector<Terms>{Terms{"A-1", {"Helvetica"}}},
                 1,
                 {{Kind::BuySeats, "", 1, {"a"}}}},
        // A licence the machine found (by a file's hash, which the report
        // does not carry) counts though its covers name no family.
        SeatCase{"the_licence_a_machine_found_counts_by_its_id",
                 {machine("a", "alice", {font("Song Fixture", "licensed", "BY-HASH")})},
                 std::vector<Terms>{Terms{"BY-HASH", {"Other Name"}}},
                 0,
                 {}},
        SeatCase{"the_shortest_licence_comes_first",
                 {machine("a", "alice", {font("Arial"), font("Helvetica")}),
                  machine("b", "bob", {font("Helvetica")})},
                 std::vector<Terms>{},
                 3,
                 {{Kind::BuySeats, "", 2, {"a", "b"}}, {Kind::BuySeats, "", 1, {"a"}}}}),
    test::PrintedCaseName());

TEST(RollUp, SeatCountsAre64Bit) {
    LicenceRegister owned;
    for (const char* id : {"A", "B", "C"}) {
        owned.licences.push_back(licence(Terms{id, {"Arial"}, SeatCount::Device, 1'000'000'000}));
    }
    const OfficeRollUp office =
        rollUp({machine("a", "alice", {font("Arial", "licensed", "A")})}, &owned, kToday);
    ASSERT_EQ(office.fonts.size(), 1U);
    EXPECT_EQ(office.fonts[0].seatsOwned, 3'000'000'000);
    EXPECT_EQ(office.fonts[0].shortfall, 0);
}

// One font is one row: a database record under either of its names, and
// any other font under the catalogue's folding of its name.
TEST(RollUp, OneFontIsOneRow) {
    const ReportedFont listed = font("宋体", "unchecked", "", "宋体");
    const ReportedFont fromFile = font("SimSun", "unchecked", "", "SimSun");
    const ReportedFont lower = font("simsun fixture", "unchecked", "", "", false);
    const ReportedFont spaced = font("SimSun Fixture ", "unchecked", "", "", false);
    const OfficeRollUp office =
        rollUp({machine("a", "alice", {listed, lower}), machine("b", "bob", {fromFile, spaced})},
               nullptr, kToday);
    ASSERT_EQ(office.fonts.size(), 2U) << formatRollUpJson(office);
    const auto row = [&](const std::string& name) {
        return std::find_if(office.fonts.begin(), office.fonts.end(),
                            [&](const FontRollUp& f) { return f.name == name; });
    };
    const auto song = row("宋体");
    ASSERT_NE(song, office.fonts.end());
    EXPECT_EQ(song->otherNames, std::vector<std::string>{"SimSun"});
    EXPECT_EQ(song->machines, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(song->fromDatabase);
    const auto other = std::find_if(office.fonts.begin(), office.fonts.end(),
                                    [](const FontRollUp& f) { return !f.fromDatabase; });
    ASSERT_NE(other, office.fonts.end());
    EXPECT_EQ(other->machines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(other->seatsNeeded, 2);
}

TEST(RollUp, MachinesUsersStatesAndProblemsPerFont) {
    const OfficeRollUp office = rollUp({machine("b", "bob", {font("Font", "no-seat", "L-1")}),
                                        machine("a", "alice", {font("Font", "licensed", "L-1")}),
                                        machine("c", "alice", {font("Font")})},
                                       nullptr, kToday);
    ASSERT_EQ(office.fonts.size(), 1U);
    const FontRollUp& row = office.fonts.front();
    EXPECT_EQ(row.machines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(row.users, (std::vector<std::string>{"alice", "bob"}));
    EXPECT_EQ(row.states,
              (std::map<std::string, int>{{"licensed", 1}, {"no-seat", 1}, {"unchecked", 1}}));
    EXPECT_EQ(row.foundry, "Foundry");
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
    ReportedFont odd = font("Font\x07\xC2\x9B"
                            "31m",
                            "unlicensed");
    const MachineReport report = machine("pc\x1b[2J-1", "ann\r\nforged,row", {odd});
    const std::string csv = formatRollUpCsv(rollUp({report}, nullptr, kToday));
    const std::string plain = formatRollUpCsv(
        rollUp({machine("pc", "ann", {font("Font", "unlicensed")})}, nullptr, kToday));
    for (const char c : csv) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\r' || c == '\n') << "raw control " << int{byte};
    }
    EXPECT_EQ(csv.find("\xC2\x9B"), std::string::npos) << "a C1 control passed";
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'),
              std::count(plain.begin(), plain.end(), '\n'));
}

// The older report of a machine and user is superseded, not skipped: it
// is no fault, and no action asks to fix it. A report that was not read is.
TEST(RollUp, TheNewerReportOfAMachineAndUserWins) {
    MachineReport older = machine("a", "alice", {font("Old Font", "unlicensed")});
    older.time = "2026-12-01T00:00:00Z";
    older.source = "old.json";
    const MachineReport newer = machine("a", "alice", {font("Font", "licensed", "L-1")});
    const MachineReport otherUser = machine("a", "bob", {font("Font", "licensed", "L-1")});
    const OfficeRollUp office =
        rollUp({newer, older, otherUser}, nullptr, kToday, {{"broken.json", "not JSON"}});
    ASSERT_EQ(office.fonts.size(), 1U);
    EXPECT_EQ(office.fonts[0].name, "Font");
    EXPECT_EQ(office.machines.size(), 2U);
    ASSERT_EQ(office.superseded.size(), 1U);
    EXPECT_EQ(office.superseded[0].report, "old.json");
    ASSERT_EQ(office.skipped.size(), 1U);
    const auto fixes = std::count_if(office.actions.begin(), office.actions.end(),
                                     [](const Action& a) { return a.kind == Kind::FixReport; });
    EXPECT_EQ(fixes, 1);
    EXPECT_EQ(office.actions.back().kind, Kind::FixReport) << "after the seats to buy";
}

TEST(RollUp, ChangesSinceAnEarlierRollUp) {
    const Result<EarlierRollUp> earlier = readEarlierRollUp(R"({
      "schema": 1, "generated": "2026-12-01T00:00:00Z", "machines": [],
      "fonts": [{"name": "Font", "shortfall": 0}, {"name": "Gone", "shortfall": 1}]})");
    ASSERT_TRUE(earlier) << earlier.error();
    const MachineReport report =
        machine("a", "alice", {font("Font", "unlicensed"), font("New", "unlicensed")});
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
