// SPDX-License-Identifier: MIT
#include "register/licence_register.h"
#include "register/reconciliation.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale::licences {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

constexpr const char* kFileHash =
    "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// A register that exercises every rule, read as a person writes it.
const LicenceRegister& testRegister() {
    static const LicenceRegister owned = [] {
        const std::string text = std::string(R"(
[[licence]]
id = "perpetual"
covers = { families = ["Licensed Sans"] }
uses = ["desktop", "print"]
counts = "unlimited"

[[licence]]
id = "ends"
covers = { families = ["Ending Sans"] }
uses = ["desktop"]
seats = 2
expires = 2027-06-30

[[licence]]
id = "web-only"
covers = { families = ["Web Sans"] }
uses = ["web"]
counts = "unlimited"

[[licence]]
id = "by-machine"
covers = { families = ["Held Sans"] }
uses = ["desktop"]
counts = "device"
seats = 1
holders = ["Design-01"]

[[licence]]
id = "by-user"
covers = { families = ["User Sans"] }
uses = ["desktop"]
counts = "user"
seats = 1
holders = ["alice"]

[[licence]]
id = "collection"
covers = { families = ["方正*", "Fang*"] }
uses = ["desktop", "epub"]
seats = 3

[[licence]]
id = "future"
covers = { families = ["Future Sans"] }
uses = ["desktop"]
seats = 1
starts = 2028-01-01

[[licence]]
id = "by-postscript"
covers = { postscript = ["ArialMT"] }
uses = ["desktop"]
seats = 1

[[licence]]
id = "by-hash"
covers = { sha256 = [")") + kFileHash +
                                 R"("] }
uses = ["desktop"]
seats = 1

[[licence]]
id = "old"
covers = { families = ["Renewed Sans"] }
uses = ["desktop"]
seats = 1
expires = 2026-12-31

[[licence]]
id = "renewal"
covers = { families = ["Renewed Sans"] }
uses = ["desktop"]
seats = 1
starts = 2027-01-01
expires = 2029-12-31
)";
        Result<LicenceRegister> read = parseLicenceRegisterToml(text, "licences.toml");
        EXPECT_TRUE(read) << read.error();
        return read ? *read : LicenceRegister{};
    }();
    return owned;
}

AuditContext on(int y, unsigned m, unsigned d, std::string machine = "design-01",
                std::string user = "bob", int warning = 30) {
    return {std::chrono::year_month_day{year{y}, month{m}, day{d}}, std::move(machine),
            std::move(user), warning};
}

FontIdentity family(std::string name) {
    return {{std::move(name)}, {}, {}};
}

struct ReconcileCase {
    std::string name;
    FontIdentity font;
    std::vector<UseNeed> needs;
    AuditContext context;
    OwnedState state;
    std::string licence; // empty: none
};

std::ostream& operator<<(std::ostream& out, const ReconcileCase& c) {
    return out << c.name;
}

class Reconcile : public testing::TestWithParam<ReconcileCase> {};

TEST_P(Reconcile, GivesStateAndDecidingLicence) {
    const ReconcileCase& c = GetParam();
    const Reconciliation result = reconcile(testRegister(), c.font, c.needs, c.context);
    EXPECT_EQ(ownedStateName(result.state), ownedStateName(c.state));
    EXPECT_EQ(result.licence ? result.licence->id : "", c.licence);
}

const AuditContext kToday = on(2027, 3, 1);

INSTANTIATE_TEST_SUITE_P(
    States, Reconcile,
    testing::Values(
        ReconcileCase{"Perpetual", family("Licensed Sans"), desktopUse(), kToday,
                      OwnedState::Licensed, "perpetual"},
        ReconcileCase{"NameCaseIgnored", family("LICENSED sans"), desktopUse(), kToday,
                      OwnedState::Licensed, "perpetual"},
        ReconcileCase{"OtherNameMatches",
                      {{"Something Else", "Licensed Sans"}, {}, {}},
                      desktopUse(),
                      kToday,
                      OwnedState::Licensed,
                      "perpetual"},
        ReconcileCase{"NoLicenceCoversIt", family("Nobody Sans"), desktopUse(), kToday,
                      OwnedState::Unlicensed, ""},
        ReconcileCase{"NamePrefixIsNotAMatch", family("Licensed"), desktopUse(), kToday,
                      OwnedState::Unlicensed, ""},
        // Expiry: in force to the end of its day, expiring within the window.
        ReconcileCase{"DayBeforeWarningWindow", family("Ending Sans"), desktopUse(),
                      on(2027, 5, 30), OwnedState::Licensed, "ends"},
        ReconcileCase{"FirstDayOfWarningWindow", family("Ending Sans"), desktopUse(),
                      on(2027, 5, 31), OwnedState::Expiring, "ends"},
        ReconcileCase{"DayOfExpiry", family("Ending Sans"), desktopUse(), on(2027, 6, 30),
                      OwnedState::Expiring, "ends"},
        ReconcileCase{"DayAfterExpiry", family("Ending Sans"), desktopUse(), on(2027, 7, 1),
                      OwnedState::Expired, "ends"},
        ReconcileCase{"ShorterWarning", family("Ending Sans"), desktopUse(),
                      on(2027, 6, 20, "design-01", "bob", 7), OwnedState::Licensed, "ends"},
        ReconcileCase{"LastDayOfShorterWarning", family("Ending Sans"), desktopUse(),
                      on(2027, 6, 23, "design-01", "bob", 7), OwnedState::Expiring, "ends"},
        ReconcileCase{"NotYetStarted", family("Future Sans"), desktopUse(), kToday,
                      OwnedState::Unlicensed, "future"},
        ReconcileCase{"StartDay", family("Future Sans"), desktopUse(), on(2028, 1, 1),
                      OwnedState::Licensed, "future"},
        // The best standing among several licences decides.
        ReconcileCase{"RenewalBeatsExpired", family("Renewed Sans"), desktopUse(), kToday,
                      OwnedState::Licensed, "renewal"},
        ReconcileCase{"LastDayOfOldBeforeRenewalStarts", family("Renewed Sans"), desktopUse(),
                      on(2026, 12, 31), OwnedState::Expiring, "old"},
        // Seat holders: machines for device licences, users for user licences.
        ReconcileCase{"HolderMachine", family("Held Sans"), desktopUse(), kToday,
                      OwnedState::Licensed, "by-machine"},
        ReconcileCase{"HolderMachineAnyCase", family("Held Sans"), desktopUse(),
                      on(2027, 3, 1, "DESIGN-01"), OwnedState::Licensed, "by-machine"},
        ReconcileCase{"OtherMachine", family("Held Sans"), desktopUse(),
                      on(2027, 3, 1, "design-02"), OwnedState::NoSeat, "by-machine"},
        ReconcileCase{"UserNameDoesNotHoldDeviceSeat", family("Held Sans"), desktopUse(),
                      on(2027, 3, 1, "laptop", "design-01"), OwnedState::NoSeat, "by-machine"},
        ReconcileCase{"HolderUser", family("User Sans"), desktopUse(),
                      on(2027, 3, 1, "laptop", "alice"), OwnedState::Licensed, "by-user"},
        ReconcileCase{"OtherUser", family("User Sans"), desktopUse(), kToday, OwnedState::NoSeat,
                      "by-user"},
        ReconcileCase{"UnknownMachineHoldsNoSeat", family("Held Sans"), desktopUse(),
                      on(2027, 3, 1, "", ""), OwnedState::NoSeat, "by-machine"},
        // Wildcards and the other ways to cover a font.
        ReconcileCase{"Wildcard", family("方正兰亭黑"), desktopUse(), kToday, OwnedState::Licensed,
                      "collection"},
        ReconcileCase{"WildcardCaseIgnored", family("FANGZHENG LanTing"), desktopUse(), kToday,
                      OwnedState::Licensed, "collection"},
        ReconcileCase{"WildcardIsAPrefix", family("华文方正"), desktopUse(), kToday,
                      OwnedState::Unlicensed, ""},
        ReconcileCase{"PostScriptName",
                      {{"Arial"}, {"ArialMT"}, {}},
                      desktopUse(),
                      kToday,
                      OwnedState::Licensed,
                      "by-postscript"},
        ReconcileCase{"FamilyNameIsNotPostScript", family("ArialMT"), desktopUse(), kToday,
                      OwnedState::Unlicensed, ""},
        ReconcileCase{"FileHash",
                      {{"Renamed"}, {}, {kFileHash}},
                      desktopUse(),
                      kToday,
                      OwnedState::Licensed,
                      "by-hash"},
        // Scopes: what the font is put to.
        ReconcileCase{"DesktopUnderWebOnly", family("Web Sans"), desktopUse(), kToday,
                      OwnedState::OutOfScope, "web-only"},
        ReconcileCase{"WebFontUnderWeb", family("Web Sans"), documentFontUse(true, true), kToday,
                      OwnedState::Licensed, "web-only"},
        ReconcileCase{"WebFontUnderDesktopOnly", family("Licensed Sans"),
                      documentFontUse(true, false), kToday, OwnedState::OutOfScope, "perpetual"},
        ReconcileCase{"EmbeddedUnderDesktopAndPrint", family("Licensed Sans"),
                      documentFontUse(false, true), kToday, OwnedState::OutOfScope, "perpetual"},
        ReconcileCase{"EmbeddedUnderEpub", family("方正书宋"), documentFontUse(false, true), kToday,
                      OwnedState::Licensed, "collection"},
        ReconcileCase{"NamedNotEmbeddedIsDesktop", family("Licensed Sans"),
                      documentFontUse(false, false), kToday, OwnedState::Licensed, "perpetual"},
        ReconcileCase{"ExpiryCheckedBeforeScope", family("Ending Sans"),
                      documentFontUse(true, false), on(2027, 7, 1), OwnedState::Expired, "ends"}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale::licences
