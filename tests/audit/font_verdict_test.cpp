// SPDX-License-Identifier: MIT
// The one verdict on a font: the database first, by the names as the
// reports show them, for the window's query, its tooltip and the scan alike;
// a font's own files decide only the fonts the database does not know.

#include "audit/audit_report.h"
#include "audit/font_verdict.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

// Checks how a font's verdict comes from its database record or, without one, from what its files
// declare. The helpers build a font with one face, and the table test passes it through auditFont,
// then puts the same question to needsOwnedLicence, so the stored answer and the recomputed one
// must agree. WindowQuery takes bare names through classifyFamilies and recordOf. The DecideFont
// tests call decideFont directly with a callback in place of reading files, which lets them see
// whether it was called. The last test checks how leastFreeDeclared ranks faces, whatever their
// order.
DeclaredLicence declared(LicenceVerdict verdict, std::string basis,
                         LicenceSource source = LicenceSource::LicenceDescription) {
    DeclaredLicence licence;
    licence.verdict = verdict;
    licence.basis = std::move(basis);
    licence.source = source;
    return licence;
}

// The licence goes in twice, on the single face and as the font's own declaredLicence. Keep the
// two equal, or the answer would depend on which one the audit reads.
ScannedFont fromFile(std::string name, const DeclaredLicence& licence) {
    ScannedFont font;
    font.family.name = std::move(name);
    font.files = {"fonts/a.ttf"};
    font.faces.push_back({"fonts/a.ttf", 0, {}, {}, licence, std::nullopt});
    font.declaredLicence = licence;
    return font;
}

// declared() stores the verdict and the text as given; the wording does not decide the verdict in
// these tests.
const DeclaredLicence kNeedsPurchase =
    declared(LicenceVerdict::Restricted, "Commercial use allowed with purchase of a license.");
const DeclaredLicence kOfl = declared(LicenceVerdict::Free, "SIL Open Font License 1.1");
const DeclaredLicence kUnknown = declared(LicenceVerdict::Unknown, "Use as you see fit?");

// One font with the answer expected of it. unknownToo says whether an unknown licence counts as
// needing one.
struct NeedsCase {
    std::string name;
    ScannedFont font;
    bool unknownToo;
    Place place;
    bool needsLicence;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the namespace of
// NeedsCase for a failure to show the case's name.
void PrintTo(const NeedsCase& c, std::ostream* out) {
    *out << c.name;
}

class DecidedAnswer : public ::testing::TestWithParam<NeedsCase> {};

TEST_P(DecidedAnswer, IsTheDatabasesForTheFontsItKnowsAndTheFilesForTheRest) {
    const NeedsCase& c = GetParam();
    // auditFont needs a Classification to be passed in; this test looks only at the font it
    // returns.
    Classification lists;
    const AuditedFont audited =
        auditFont(c.font, LicenceDatabase::builtIn(), lists, NameMatching::Exact, c.unknownToo);
    EXPECT_EQ(audited.place, c.place);
    EXPECT_EQ(audited.needsLicence, c.needsLicence);
    // The flag must be the one given to auditFont. For "unlisted_unknown_failing_on_unknown" true
    // gives true in both places; with false here the two would answer different questions.
    EXPECT_EQ(needsOwnedLicence(audited, c.unknownToo), c.needsLicence);
}

// The unlisted font with an unknown licence appears twice and differs only in the flag: false
// gives no need, true gives a need. The unlisted free font runs with the flag on, to show that the
// flag does not touch a declared free licence.
INSTANTIATE_TEST_SUITE_P(
    Fonts, DecidedAnswer,
    ::testing::Values(
        // The database calls it free; its licence record asks for a purchase.
        NeedsCase{"free_record_restricting_file", fromFile("Times New Roman", kNeedsPurchase),
                  false, Place::Free, false},
        NeedsCase{"licensed_record_free_file", fromFile("Arial", kOfl), false, Place::Licensed,
                  true},
        NeedsCase{"unlisted_restricted", fromFile("Quorvale Unlisted", kNeedsPurchase), false,
                  Place::Unlisted, true},
        NeedsCase{"unlisted_free", fromFile("Quorvale Unlisted", kOfl), true, Place::Unlisted,
                  false},
        NeedsCase{"unlisted_unknown", fromFile("Quorvale Unlisted", kUnknown), false,
                  Place::Unlisted, false},
        NeedsCase{"unlisted_unknown_failing_on_unknown", fromFile("Quorvale Unlisted", kUnknown),
                  true, Place::Unlisted, true},
        // A name read with a tab in it finds the record the reported name does.
        NeedsCase{"name_with_a_tab", fromFile("Times\tNew Roman", kNeedsPurchase), false,
                  Place::Free, false}),
    test::PrintedCaseName());

TEST(WindowQuery, ComparesTheNamesAsTheScanDoes) {
    // A tab and a line feed stand where the records' names have a space. Times New Roman is the
    // free one, as in the table above, which leaves Abril Titling for the licensed list.
    const std::vector<FontFamily> fonts = {{"Times\tNew Roman", {}}, {"Abril\nTitling", {}}};
    const Classification lists = classifyFamilies(fonts, LicenceDatabase::builtIn());
    ASSERT_EQ(lists.free.size(), 1u);
    ASSERT_EQ(lists.licensed.size(), 1u);
    for (const FontFamily& font : fonts) {
        EXPECT_TRUE(recordOf(font, LicenceDatabase::builtIn())) << font.name;
    }
}

TEST(DecideFont, ReadsNoFileForAFontTheDatabaseKnows) {
    bool read = false;
    // The callback succeeds with no faces, so a needless call shows up in the flag and not as a
    // read failure.
    const FontVerdict verdict = decideFont({"SimSun", {}}, LicenceDatabase::builtIn(), [&read] {
        read = true;
        return Result<std::vector<FaceLicences>>(std::vector<FaceLicences>{});
    });
    EXPECT_TRUE(verdict.record);
    EXPECT_FALSE(read);
}

TEST(DecideFont, GivesNoAnswerWhenTheFilesCannotBeRead) {
    // A failed read must stay apart from a verdict: the message is kept word for word in
    // unreadable and answer stays empty, so the font is not taken for free or for restricted.
    const FontVerdict verdict =
        decideFont({"Quorvale Unlisted", {}}, LicenceDatabase::builtIn(),
                   [] { return Result<std::vector<FaceLicences>>(Failure{"FreeType failed"}); });
    EXPECT_FALSE(verdict.record);
    EXPECT_EQ(verdict.unreadable, "FreeType failed");
    EXPECT_FALSE(verdict.answer);
}

TEST(DecideFont, WeighsTheFacesAndTheirPackagesForAFontItDoesNotKnow) {
    // The free package belongs to the first face, the restricted declaration to the second, which
    // has no package. The answer must be Restricted: one free face with a free package does not
    // make up for the other.
    PackageLicence package;
    package.verdict = LicenceVerdict::Free;
    package.package = "fonts-fixture";
    const FontVerdict verdict =
        decideFont({"Quorvale Unlisted", {}}, LicenceDatabase::builtIn(), [&] {
            return Result<std::vector<FaceLicences>>(std::vector<FaceLicences>{
                {kOfl, package, {}, {}}, {kNeedsPurchase, std::nullopt, {}, {}}});
        });
    // Stops the test here when there is no answer, because the next line dereferences it.
    ASSERT_TRUE(verdict.answer);
    EXPECT_EQ(verdict.answer->verdict, LicenceVerdict::Restricted);
    EXPECT_EQ(leastFreeDeclared(verdict.faces), kNeedsPurchase);
    EXPECT_EQ(leastFreePackage(verdict.faces), package);
}

TEST(LeastFreeDeclared, AFileChangedSinceListedOutranksAnEquallyFreeFace) {
    // Its verdict is Unknown like that of kUnknown, so only the FileChanged source can break the
    // tie.
    const DeclaredLicence changed =
        declared(LicenceVerdict::Unknown, "changed since listed", LicenceSource::FileChanged);
    // Builds one face for each declaration, with no package. The vector is taken by value, so its
    // elements can be moved out.
    const auto faces = [](std::vector<std::optional<DeclaredLicence>> declarations) {
        std::vector<FaceLicences> out;
        for (std::optional<DeclaredLicence>& each : declarations) {
            out.push_back({std::move(each), std::nullopt});
        }
        return out;
    };
    // Both orders are tried, since a plain "first of the equals" rule would pass one of them. A
    // restricted face still wins over the changed file, and a face that declares nothing gives
    // nothing.
    EXPECT_EQ(leastFreeDeclared(faces({kUnknown, changed})), changed);
    EXPECT_EQ(leastFreeDeclared(faces({changed, kUnknown})), changed);
    EXPECT_EQ(leastFreeDeclared(faces({kNeedsPurchase, changed})), kNeedsPurchase);
    EXPECT_EQ(leastFreeDeclared(faces({std::nullopt})), std::nullopt);
}

} // namespace
} // namespace quorvale
