// SPDX-License-Identifier: MIT
// The scan job's exit status and problems for each kind of run, without
// starting a process: its computer (installed fonts, packages, machine,
// clock) is the test's own.

#include "audit/scan_job.h"
#include "tests/fixtures/case_names.h"
#include "tests/fixtures/document_readers.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

// Runs runScanJob on fixture files with a made-up computer and checks what it returns. Small
// builders make the options and can be nested, so a table row reads as a command would: fonts,
// then a register or a threshold. servicesWith supplies the installed fonts, the machine, the time
// and the document readers. The table checks the exit status, the problem lines and whether there
// is a report; the two tests after it look inside the report.
const std::string kFixtures = QUORVALE_CLI_FIXTURES;
const std::string kDocuments = QUORVALE_DOCUMENT_FIXTURES;

std::string fixture(const std::string& path) {
    return kFixtures + "/" + path;
}

// What the job's computer has installed.
enum class Installed { Fonts, None, Broken };

ScanServices servicesWith(Installed installed) {
    ScanServices services;
    // Captures the value, not a reference: the function is called by the job after servicesWith
    // has returned.
    services.installedFamilies = [installed]() -> Result<std::vector<FontFamily>> {
        switch (installed) {
        case Installed::Fonts:
            return std::vector<FontFamily>{{"Arial", {}}, {"Noto Sans", {}}};
        case Installed::None:
            return std::vector<FontFamily>{};
        // Leaves the switch for the failure below. With no default label, a compiler can warn when
        // a new value of Installed is not handled.
        case Installed::Broken:
            break;
        }
        return Failure{"the font configuration cannot be read"};
    };
    // The machine name and the time are fixed because ShowsOnlyThePartsAsked expects to find them
    // in the report.
    services.machine = [] { return MachineIdentity{"design-01", "alice"}; };
    services.now = [] { return std::string("2027-06-10T09:00:00Z"); };
    services.documentReaders = test::linkedDocumentReaders();
    return services;
}

// One run and its expected end. The last two fields have defaults, so a row names them only when
// it expects no report or needs other installed fonts.
struct JobCase {
    std::string name;
    ScanJobOptions options;
    ExitStatus status;
    std::string problem; // a problem line holds this; empty when none is expected
    // False for runs that stop before there is something to report, such as a missing names list
    // or a register that cannot be parsed. A failed run can still have a report: a truncated PDF
    // does.
    bool hasReport = true;
    Installed installed = Installed::Fonts;
};

void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.name;
}

ScanJobOptions names(const std::string& list) {
    ScanJobOptions options;
    options.namesFile = fixture(list);
    return options;
}

// Paths are taken below the command line fixtures and may be files or folders.
ScanJobOptions fonts(std::vector<std::string> paths) {
    ScanJobOptions options;
    for (const std::string& path : paths) {
        options.fontPaths.push_back(fixture(path));
    }
    return options;
}

// Takes the options by value and returns them, so it can wrap another builder and leaves the
// caller's options as they were.
ScanJobOptions failingOn(ScanJobOptions options, LicenceVerdict verdict) {
    options.failOn = verdict;
    return options;
}

// Adds a register to options made by another builder.
ScanJobOptions withRegister(ScanJobOptions options, const std::string& file,
                            int expiryWarningDays = 30) {
    options.licencesFile = fixture(file);
    options.expiryWarningDays = expiryWarningDays;
    return options;
}

// Documents have a fixture folder of their own and go into paths, not fontPaths; the job reports
// the two separately.
ScanJobOptions documents(std::vector<std::string> paths) {
    ScanJobOptions options;
    for (const std::string& path : paths) {
        options.paths.push_back(kDocuments + "/" + path);
    }
    return options;
}

// Adds font files to a documents run, so that a document's fonts can be looked up among them.
ScanJobOptions withFonts(ScanJobOptions options, std::vector<std::string> paths) {
    for (const std::string& path : paths) {
        options.fontPaths.push_back(fixture(path));
    }
    return options;
}

class ScanJob : public ::testing::TestWithParam<JobCase> {};

TEST_P(ScanJob, EndsWithItsStatusAndSaysWhy) {
    const JobCase& c = GetParam();
    const ScanOutcome outcome = runScanJob(c.options, servicesWith(c.installed));
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.hasReport, c.hasReport);
    // The lines are joined so that the expected text may be in whichever of them. A part is
    // enough, because the full lines can hold paths that differ between computers.
    std::string problems;
    for (const std::string& problem : outcome.problems) {
        problems += problem + "\n";
    }
    // An empty expectation is strict: a single unexpected problem line fails the case.
    if (c.problem.empty()) {
        EXPECT_EQ(problems, "");
    } else {
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

// A needed licence outranks a file that could not be read: the whole "fonts" folder reports "not a
// font file" and still ends with LicenceNeeded, while the damaged files beside a font that needs
// nothing end with Failure. The pair with mac-roman.ttf uses the same fonts under two thresholds:
// Restricted lets its unknown licence pass, Unknown does not. An empty list of installed fonts
// fails with a report, an unreadable one without.
INSTANTIATE_TEST_SUITE_P(
    Runs, ScanJob,
    ::testing::Values(
        JobCase{"names_one_licensed", names("names.txt"), ExitStatus::LicenceNeeded, ""},
        JobCase{"names_all_free", names("free-names.txt"), ExitStatus::NoLicenceNeeded, ""},
        JobCase{"names_missing_list", names("no-such-list.txt"), ExitStatus::Failure,
                "no-such-list.txt: cannot open it", false},
        JobCase{"fonts_licensed", fonts({"fonts"}), ExitStatus::LicenceNeeded, "not a font file"},
        // A damaged file among fonts that need no licence: the run cannot pass.
        JobCase{"fonts_damaged",
                fonts({"fonts/truncated.ttf", "fonts/unlisted.ttf", "fonts/not-a-font.ttf"}),
                ExitStatus::Failure, "damaged or truncated font"},
        JobCase{"fonts_free", fonts({"fonts/source-han", "fonts/unlisted.ttf"}),
                ExitStatus::NoLicenceNeeded, ""},
        JobCase{"folder_without_fonts", fonts({"licences"}), ExitStatus::Failure,
                "no font was read"},
        JobCase{"fail_on_restricted_passes_unknown",
                failingOn(fonts({"fonts/source-han", "fonts/mac-roman.ttf"}),
                          LicenceVerdict::Restricted),
                ExitStatus::NoLicenceNeeded, ""},
        JobCase{
            "fail_on_unknown_fails_unknown",
            failingOn(fonts({"fonts/source-han", "fonts/mac-roman.ttf"}), LicenceVerdict::Unknown),
            ExitStatus::LicenceNeeded, ""},
        JobCase{"fail_on_restricted_fails_demo",
                failingOn(fonts({"fonts/licences/personal-demo.ttf"}), LicenceVerdict::Restricted),
                ExitStatus::LicenceNeeded, ""},
        JobCase{"installed_fonts", ScanJobOptions{}, ExitStatus::LicenceNeeded, ""},
        JobCase{"installed_none", ScanJobOptions{}, ExitStatus::Failure,
                "fontconfig lists no installed fonts", true, Installed::None},
        JobCase{"installed_unreadable", ScanJobOptions{}, ExitStatus::Failure,
                "the font configuration cannot be read", false, Installed::Broken},
        // The installed fonts only mark alternatives: a names list still passes
        // or fails on its own, saying the installed fonts are not known.
        JobCase{"names_installed_unreadable", names("free-names.txt"), ExitStatus::NoLicenceNeeded,
                "", true, Installed::Broken},
        JobCase{
            "register_all_licensed",
            withRegister(fonts({"fonts/unlisted.ttf", "fonts/legacy"}), "licences/office.toml", 19),
            ExitStatus::NoLicenceNeeded, ""},
        JobCase{"register_broken", withRegister(fonts({"fonts"}), "licences/broken.toml"),
                ExitStatus::Failure, "broken.toml", false},
        JobCase{"register_missing", withRegister(fonts({"fonts"}), "licences/no-such.toml"),
                ExitStatus::Failure, "no-such.toml", false},
        // Its subset lost its permission: the font of its name given with
        // --fonts has it.
        JobCase{"documents_clean", withFonts(documents({"pdf/clean.pdf"}), {"fonts/source-han"}),
                ExitStatus::NoLicenceNeeded, ""},
        JobCase{"documents_unreadable", documents({"pdf/truncated.pdf"}), ExitStatus::Failure,
                "truncated.pdf"},
        // A mistyped path is its error line alone, not an empty report.
        JobCase{"documents_none_found", documents({"no-such-folder"}), ExitStatus::Failure,
                "no-such-folder", false}),
    test::PrintedCaseName());

TEST(ScanJobReport, ShowsOnlyThePartsAsked) {
    const ScanServices services = servicesWith(Installed::Fonts);
    // A part that was not asked for is a null pointer in the report, not an empty list, so a
    // reader can tell "not scanned" from "nothing found".
    const ScanOutcome fontsOnly = runScanJob(fonts({"fonts/arial.ttf"}), services);
    EXPECT_NE(fontsOnly.report().fonts, nullptr);
    EXPECT_EQ(fontsOnly.report().documents, nullptr);
    EXPECT_EQ(fontsOnly.report().origin.machine, "design-01");
    EXPECT_EQ(fontsOnly.report().origin.generated, "2027-06-10T09:00:00Z");

    const ScanOutcome documentsOnly = runScanJob(documents({"pdf/subsets.pdf"}), services);
    EXPECT_EQ(documentsOnly.report().fonts, nullptr);
    // Must end the test when null, because the next line dereferences it.
    ASSERT_NE(documentsOnly.report().documents, nullptr);
    EXPECT_EQ(documentsOnly.report().documents->size(), 1u);
}

// The decided answer each font carries into the machine report: a font the
// database knows is decided by its record; one it does not know by its
// files, unknown counting only with --fail-on unknown.
TEST(ScanJobReport, DecidesWhetherEachFontNeedsALicence) {
    const ScanServices services = servicesWith(Installed::Fonts);
    // One run mixes fonts the database knows with others that only their files can decide, so both
    // ways to an answer are covered.
    const ScanJobOptions given = fonts({"fonts/arial.ttf", "fonts/licences/personal-demo.ttf",
                                        "fonts/mac-roman.ttf", "fonts/source-han"});
    // The fonts are scanned twice, first with the threshold at its default and then at Unknown,
    // and the stored answer must follow the flag in both runs.
    for (const bool unknownToo : {false, true}) {
        const ScanOutcome outcome =
            runScanJob(unknownToo ? failingOn(given, LicenceVerdict::Unknown) : given, services);
        for (const AuditedFont& font : outcome.fonts.fonts) {
            // Adds the family name to a failure inside the loop, which would otherwise not tell
            // which font it was.
            SCOPED_TRACE(font.font.family.name);
            EXPECT_EQ(font.needsLicence, needsOwnedLicence(font, unknownToo));
            // Fonts with a record have a fixed answer whichever threshold is set. An unlisted font
            // is checked only by the comparison above, as its answer may change with the flag.
            if (font.place == Place::Licensed) {
                EXPECT_TRUE(font.needsLicence);
            } else if (font.place == Place::Free) {
                EXPECT_FALSE(font.needsLicence);
            }
        }
    }
}

} // namespace
} // namespace quorvale
