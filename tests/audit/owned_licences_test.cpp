// SPDX-License-Identifier: MIT
// Which audited fonts are reconciled with the register: those that need a
// licence, and never a free one, however wide a wildcard.

#include "audit/owned_licences.h"
#include "register/licence_register.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

using licences::OwnedState;

// One face declaring `verdict`, as a font read from a file would have.
AuditedFont font(std::string name, Place place, std::optional<LicenceVerdict> verdict) {
    AuditedFont audited;
    audited.font.family.name = std::move(name);
    audited.place = place;
    // Without a verdict the font has no face and no file, as one known by name alone.
    if (verdict) {
        FaceSource face;
        // The path follows from the family name: "FZ Demo" gives "fonts/FZ Demo.ttf". The face and
        // the font's list of files must name the same one.
        face.file = "fonts/" + audited.font.family.name + ".ttf";
        face.licence.verdict = *verdict;
        face.licence.basis = "as declared";
        face.licence.source = LicenceSource::LicenceDescription;
        audited.font.faces.push_back(face);
        audited.font.files.push_back(face.file);
    }
    // needsLicence is not set here, so the states expected below have to follow from the place,
    // the face's verdict and the flag passed to reconcileWithRegister.
    return audited;
}

// A fixed day, machine and user keep the result the same whenever and wherever the test runs.
licences::AuditContext marchFirst() {
    return {std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::month{3},
                                        std::chrono::day{1}},
            "design-01", "alice", 30};
}

// A font, whether an unknown licence counts as a need, and the state the register should give it.
struct NeedCase {
    std::string name;
    AuditedFont font;
    bool unknownToo;
    std::optional<OwnedState> state; // none: not reconciled
};

std::ostream& operator<<(std::ostream& out, const NeedCase& c) {
    return out << c.name;
}

class ReconcileAudit : public testing::TestWithParam<NeedCase> {};

// A wildcard covers every font here, for the desktop, unlimited: whatever is
// reconciled is licensed, and nothing else may gain a state.
TEST_P(ReconcileAudit, GivesAStateOnlyToFontsThatNeedALicence) {
    const NeedCase& c = GetParam();
    // The names in the table all begin with "FZ". A case added under another name would not match
    // "FZ*" and would come out unlicensed, not licensed.
    const Result<licences::LicenceRegister> owned =
        licences::parseLicenceRegisterToml("[[licence]]\nid = \"all-fz\"\n"
                                           "covers = { families = [\"FZ*\"] }\n"
                                           "uses = [\"desktop\"]\ncounts = \"unlimited\"\n",
                                           "licences.toml");
    // The message is evaluated only when the check fails, so error() is not called on a register
    // that was parsed.
    ASSERT_TRUE(owned) << owned.error();
    AuditReport report;
    report.fonts.push_back(c.font);
    const licences::AuditContext context = marchFirst();
    // The last argument is a lookup that has no answer for whatever string it is given.
    reconcileWithRegister(report, *owned, licences::desktopUse(), context, c.unknownToo,
                          [](const std::string&) { return std::nullopt; });
    // Set even when the report's only font gained no state: it tells that the register was
    // applied, not that it covered something.
    EXPECT_TRUE(report.reconciled);
    const std::optional<OwnedStanding>& standing = report.fonts.front().owned;
    // Has to end the test on a mismatch, since the lines below dereference c.state whenever there
    // is a standing.
    ASSERT_EQ(standing.has_value(), c.state.has_value());
    if (standing) {
        // Comparing the names makes a failure show the state as a word.
        EXPECT_EQ(licences::ownedStateName(standing->state), licences::ownedStateName(*c.state));
        EXPECT_EQ(standing->licence, "all-fz");
    }
    // Holds for both outcomes in the table: a licensed font passes, and a font with no standing
    // does not count as unlicensed.
    EXPECT_EQ(anyNotLicensed(report), false);
}

// "FZ Mystery" appears twice with the same face: without the flag it gets no state, with it the
// register is asked and the font is licensed. "FZ Named" has no file to declare anything and, with
// the flag on, is treated like an unknown licence. Both fonts the database calls free run with the
// flag on, and still gain no state.
INSTANTIATE_TEST_SUITE_P(
    Needs, ReconcileAudit,
    testing::Values(
        NeedCase{"DatabaseSaysLicence", font("FZ Song", Place::Licensed, {}), false,
                 OwnedState::Licensed},
        NeedCase{"DatabaseSaysFree", font("FZ Free", Place::Free, {}), true, std::nullopt},
        // The database's word wins over what the file declares.
        NeedCase{"DatabaseSaysFreeFileRestricted",
                 font("FZ Listed", Place::Free, LicenceVerdict::Restricted), true, std::nullopt},
        NeedCase{"UnlistedDeclaredFree", font("FZ Open", Place::Unlisted, LicenceVerdict::Free),
                 true, std::nullopt},
        NeedCase{"UnlistedRestricted", font("FZ Demo", Place::Unlisted, LicenceVerdict::Restricted),
                 false, OwnedState::Licensed},
        NeedCase{"UnlistedUnknown", font("FZ Mystery", Place::Unlisted, LicenceVerdict::Unknown),
                 false, std::nullopt},
        NeedCase{"UnlistedUnknownFailOnUnknown",
                 font("FZ Mystery", Place::Unlisted, LicenceVerdict::Unknown), true,
                 OwnedState::Licensed},
        NeedCase{"NameOnlyFailOnUnknown", font("FZ Named", Place::Unlisted, {}), true,
                 OwnedState::Licensed}),
    test::PrintedCaseName());

// The register covers "Other" alone while the report holds a licensed Arial, so the font does get
// a standing, but one with the state Unlicensed and no licence named. That is different from
// having no standing, which means that no licence was needed, and it is what makes anyNotLicensed
// true.
TEST(ReconcileAudit, AFontTheRegisterMissesKeepsTheAuditFailing) {
    const Result<licences::LicenceRegister> owned = licences::parseLicenceRegisterToml(
        "[[licence]]\nid = \"x\"\ncovers = { families = [\"Other\"] }\nuses = [\"desktop\"]\n"
        "counts = \"unlimited\"\n",
        "licences.toml");
    ASSERT_TRUE(owned) << owned.error();
    AuditReport report;
    report.fonts.push_back(font("Arial", Place::Licensed, {}));
    reconcileWithRegister(report, *owned, licences::desktopUse(), marchFirst(), false,
                          [](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(report.fonts.front().owned);
    EXPECT_EQ(report.fonts.front().owned->state, OwnedState::Unlicensed);
    EXPECT_FALSE(report.fonts.front().owned->licence);
    EXPECT_TRUE(anyNotLicensed(report));
}

} // namespace
} // namespace quorvale
