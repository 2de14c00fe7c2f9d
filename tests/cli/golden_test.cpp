// SPDX-License-Identifier: MIT
// Whole outputs of quorvale-scan, checked against files kept beside this
// test. After a deliberate change to the output, regenerate them with
//   QUORVALE_UPDATE_GOLDENS=1 ctest --test-dir build/<preset> -R Golden
// and review the difference with git diff before committing.

#include "run_scan.h"
#include "tests/fixtures/case_names.h"
#include "tests/fixtures/font_config.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>
#include <set>

namespace quorvale::test {
namespace {

const std::filesystem::path kFixtures = QUORVALE_CLI_FIXTURES;
const std::filesystem::path kGoldens = QUORVALE_CLI_GOLDENS;
// Where this system's output differs from the others' and is right (Windows
// names files found in a folder with its own separator, and describes a
// missing file in its own words), its expected files stand here and win.
const std::filesystem::path kSystemGoldens = QUORVALE_CLI_SYSTEM_GOLDENS;

struct GoldenCase {
    std::string name; // golden/<name>.out and golden/<name>.err
    std::vector<std::string> args;
    int exitStatus;
    std::string standardInput = "/dev/null";   // relative to the fixtures
    std::vector<std::string> environment = {}; // NAME=value, over the defaults
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& c) {
    return out << c.name;
}

bool updatingGoldens() {
    const char* update = std::getenv("QUORVALE_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

// This system's own expected file when it has one, else the shared one;
// an update rewrites whichever is expected.
void expectGolden(const std::string& actual, const std::string& file) {
    const std::filesystem::path own = kSystemGoldens / file;
    const std::filesystem::path golden = std::filesystem::exists(own) ? own : kGoldens / file;
    if (updatingGoldens()) {
        writeFile(golden, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
    EXPECT_EQ(actual, readFile(golden)) << "differs from " << golden.filename();
}

// fontconfig reads only the fixture fonts and keeps its cache out of the
// source tree, so the machine's own fonts never reach the expected output.
std::vector<std::string> fixtureFontconfig(const TemporaryFolder& folder) {
    const auto config = folder.path() / "fonts.conf";
    writeFontConfig(config, {kFixtures / "fonts"}, folder.path() / "cache");
    return {"FONTCONFIG_FILE=" + config.string(), "LANGUAGE=en", "LC_ALL=C.UTF-8"};
}

// Installed fonts come with the absolute paths fontconfig gives; the files
// are the fixtures wherever the source tree is, so a golden names them from
// the fixture folder, as a scan of --fonts fonts does.
std::string withFixturesRelative(std::string text) {
    const std::string folder = kFixtures.string() + "/";
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.erase(at, folder.size());
    }
    return text;
}

// A JSON report says which machine and user it is from and when: those
// change with every machine and run, so the golden holds placeholders for
// them rather than the name of the machine it was made on.
std::string withOriginNormalised(std::string text) {
    static const std::regex origin(R"re(\n  "(machine|user|generated)": "[^"\n]*",)re");
    return std::regex_replace(text, origin, "\n  \"$1\": \"<$1>\",");
}

#ifdef _WIN32
// Not comparable here: installed fonts come from GDI and the wine prefix
// rather than the fixture fontconfig, and the tests of the platform layer
// install fixtures of their own there; so do the free alternatives marked
// installed in a report of names, of documents or of the window's fixtures.
// (Where Windows rightly differs, in its path separator, its help's
// examples, a WOFF2 file its FreeType cannot read, or where a free
// alternative is got, golden/windows holds its own expected files.)
bool notComparableUnderWine(const std::string& name) {
    static const std::set<std::string, std::less<>> differing = {"names_text",
                                                                 "names_json",
                                                                 "names_stdin",
                                                                 "names_font_system_broken",
                                                                 "installed_text",
                                                                 "installed_json",
                                                                 "installed_chinese_json",
                                                                 "window_fixtures_json",
                                                                 "licences_names_csv_register",
                                                                 "documents_text",
                                                                 "documents_json",
                                                                 "documents_folder",
                                                                 "documents_site_json",
                                                                 "licences_documents",
                                                                 "licences_documents_owned"};
    // The copies in another language: Windows takes the language from its
    // display language, not from LANGUAGE or LC_ALL; the Chinese desktop's
    // reports are checked by the Unicode paths test.
    return differing.contains(name) || name.starts_with("zh_");
}
#endif

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, MatchesExpectedOutputAndStatus) {
    const GoldenCase& c = GetParam();
#ifdef _WIN32
    if (notComparableUnderWine(c.name)) {
        GTEST_SKIP() << "not comparable under wine";
    }
#endif
    const TemporaryFolder fontconfig;
    std::vector<std::string> environment = fixtureFontconfig(fontconfig);
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    ScanRun run{c.args, kFixtures, kFixtures / c.standardInput, environment, {}};
    const ScanResult result = runScan(run);

    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
    expectGolden(withOriginNormalised(withFixturesRelative(result.out)), c.name + ".out");
    expectGolden(withFixturesRelative(result.err), c.name + ".err");
}

INSTANTIATE_TEST_SUITE_P(
    Scan, Golden,
    testing::Values(
        GoldenCase{"names_text", {"--names", "names.txt"}, 1},
        GoldenCase{"names_json", {"--names", "names.txt", "--format", "json"}, 1},
        GoldenCase{"names_csv", {"--names", "names.txt", "--format", "csv"}, 1},
        GoldenCase{"names_stdin", {"--names", "-"}, 1, "names.txt"},
        GoldenCase{"names_free", {"--names", "free-names.txt"}, 0},
        // The installed fonts cannot be listed: the free alternatives are
        // offered all the same, their "installed" unknown, and it is said.
        GoldenCase{"names_font_system_broken",
                   {"--names", "names.txt", "--format", "json"},
                   1,
                   "/dev/null",
                   {"FONTCONFIG_FILE=no-such-fonts.conf"}},
        GoldenCase{"fonts_text", {"--fonts", "fonts"}, 1},
        GoldenCase{"fonts_json", {"--fonts", "fonts", "--format", "json"}, 1},
        GoldenCase{"fonts_csv", {"--fonts", "fonts", "--format", "csv"}, 1},
        // For scripts: no byte-order mark before the header row.
        GoldenCase{"fonts_csv_no_bom", {"--fonts", "fonts", "--format", "csv", "--csv-no-bom"}, 1},
        GoldenCase{"fonts_free",
                   {"--fonts", "fonts/source-han", "fonts/unlisted.ttf", "fonts/mac-roman.ttf"},
                   0},
        // A damaged file is reported and the rest still read; no licensed
        // font among them, so the status says the input was not all read.
        GoldenCase{"fonts_damaged",
                   {"--fonts", "fonts/truncated.ttf", "fonts/unlisted.ttf", "fonts/not-a-font.ttf"},
                   2},
        // 宋体 only in GB2312 still finds its record; Windows names win
        // over the Mac names of the same language.
        GoldenCase{"legacy_json", {"--fonts", "fonts/legacy", "--format", "json"}, 1},
        // The strict gates: a font the database does not know whose files
        // declare nothing recognised passes --fail-on restricted, not unknown.
        GoldenCase{
            "fail_on_restricted",
            {"--fonts", "fonts/source-han", "fonts/mac-roman.ttf", "--fail-on", "restricted"},
            0},
        GoldenCase{"fail_on_unknown",
                   {"--fonts", "fonts/source-han", "fonts/mac-roman.ttf", "--fail-on", "unknown"},
                   1},
        GoldenCase{"fail_on_restricted_demo",
                   {"--fonts", "fonts/licences/personal-demo.ttf", "--fail-on", "restricted"},
                   1},
        GoldenCase{"usage_unknown_fail_on", {"--fail-on", "free"}, 2},
        // The window's own fixture fonts, read from their files.
        GoldenCase{
            "window_fixtures_json", {"--fonts", "../../fixtures/fonts", "--format", "json"}, 1},
        GoldenCase{"installed_text", {}, 1}, GoldenCase{"installed_json", {"--format", "json"}, 1},
        // Listed under their Chinese names in Chinese order, as the window
        // lists them on a Chinese desktop.
        GoldenCase{"installed_chinese_json",
                   {"--format", "json"},
                   1,
                   "/dev/null",
                   {"LANGUAGE=zh_CN", "LC_ALL=zh_CN.UTF-8"}},
        GoldenCase{"usage_unknown_format", {"--format", "xml"}, 2},
        GoldenCase{"usage_names_and_fonts", {"--names", "names.txt", "--fonts", "fonts"}, 2},
        GoldenCase{"usage_unknown_option", {"--all"}, 2},
        GoldenCase{"missing_names_file", {"--names", "no-such-list.txt"}, 2},
        GoldenCase{"help", {"--help"}, 0}, GoldenCase{"version", {"--version"}, 0},
        // Documents, recognised by their content without an option.
        GoldenCase{"documents_text",
                   {"../../documents/fixtures/pdf/subsets.pdf",
                    "../../documents/fixtures/pdf/legacy-names.pdf",
                    "../../documents/fixtures/pdf/page-three.pdf"},
                   1},
        // -o never writes over what the scan read: a document, a list of
        // names (each a one-line error, status 2, the input as it was).
        GoldenCase{"output_over_a_document",
                   {"../../documents/fixtures/pdf/subsets.pdf", "-o",
                    "../../documents/fixtures/pdf/subsets.pdf"},
                   2},
        GoldenCase{"output_over_the_names", {"--names", "names.txt", "-o", "./names.txt"}, 2},
        GoldenCase{"documents_json",
                   {"../../documents/fixtures/pdf/subsets.pdf",
                    "../../documents/fixtures/pdf/legacy-names.pdf", "--format", "json"},
                   1},
        // The bare CFF program of Source Han Sans has no OS/2 table: its
        // permission is read from the font of its name in the --fonts
        // folder, whatever the machine has installed.
        GoldenCase{"documents_csv",
                   {"--documents", "../../documents/fixtures/pdf/subsets.pdf",
                    "../../documents/fixtures/pdf/legacy-names.pdf", "--fonts", "fonts/source-han",
                    "--format", "csv"},
                   1},
        GoldenCase{"documents_clean",
                   {"--documents", "../../documents/fixtures/pdf/clean.pdf", "--fonts",
                    "fonts/source-han"},
                   0},
        // LibreOffice's subsets lose their OS/2 table: the permission is the
        // font's of that name given with --fonts, and the report says whose;
        // the pages each font is drawn on beside those that list it.
        GoldenCase{"documents_permission_installed",
                   {"--documents", "../../documents/fixtures/pdf/shared-resources.pdf", "--fonts",
                    "fonts/arial.ttf"},
                   1},
        // A PDF without a page tree is unreadable, never clean.
        GoldenCase{"documents_no_page_tree", {"../../documents/fixtures/pdf/no-page-tree.pdf"}, 2},
        // A folder without an option is searched for documents and fonts;
        // holding no font, it adds no font sections.
        GoldenCase{"documents_folder", {"../../documents/fixtures/pdf"}, 1},
        // Nothing could be read: each document says why.
        GoldenCase{"documents_unreadable",
                   {"../../documents/fixtures/pdf/truncated.pdf",
                    "../../documents/fixtures/pdf/encrypted-password.pdf"},
                   2},
        // A font file and a document in one run: both parts of the report.
        GoldenCase{"documents_and_fonts",
                   {"fonts/unlisted.ttf", "fonts/source-han",
                    "../../documents/fixtures/pdf/clean.pdf", "--format", "json"},
                   0},
        // Office and web documents: a word-processing file with theme and embedded fonts, and
        // a site folder whose pages and style sheet serve web fonts.
        GoldenCase{
            "documents_docx", {"../../documents/fixtures/office/theme-and-embedded.docx"}, 1},
        GoldenCase{"documents_site_json",
                   {"--documents", "../../documents/fixtures/web/site", "--format", "json"},
                   1},
        // Office files as Word reads them: a font table's unused entries left
        // out, an alternative name shown but not looked up, a font embedded as
        // two files listed once with both.
        GoldenCase{"documents_office_json",
                   {"../../documents/fixtures/office/font-table.docx",
                    "../../documents/fixtures/office/bullets.pptx", "--format", "json"},
                   0},
        // Ready to send: free fonts not embedded in an editable document are
        // notes. A PDF going to print with SimSun has one thing to fix, and
        // says what to use instead.
        GoldenCase{
            "documents_send_free_docx", {"../../documents/fixtures/office/free-fonts.docx"}, 0},
        GoldenCase{"documents_send_simsun_pdf", {"../../documents/fixtures/pdf/simsun.pdf"}, 1},
        // An output problem alone fails only when asked to; a note never.
        GoldenCase{
            "documents_output_problem", {"../../documents/fixtures/pdf/not-embedded.pdf"}, 0},
        GoldenCase{"documents_fail_on_output",
                   {"--fail-on", "output", "../../documents/fixtures/pdf/not-embedded.pdf",
                    "../../documents/fixtures/office/free-fonts.docx"},
                   1},
        GoldenCase{"documents_notes_fail_on_output",
                   {"../../documents/fixtures/office/free-fonts.docx", "--fail-on", "output"},
                   0},
        GoldenCase{"fonts_verbose", {"--fonts", "fonts", "--verbose"}, 1},
        // A package without its main part, and a zip archive named as a
        // document: unreadable, never "uses no fonts".
        GoldenCase{"documents_office_damaged",
                   {"../../documents/fixtures/office/no-main-part.docx",
                    "../../documents/fixtures/office/not-a-package.docx",
                    "../../documents/fixtures/opendocument/no-content.odt"},
                   2},
        // A main part that is no well-formed XML: which part, and why.
        GoldenCase{"documents_office_malformed",
                   {"../../documents/fixtures/office/malformed-main.docx"},
                   2}),
    PrintedCaseName());

// The firm's licence register (fixtures/licences/office.toml says what each
// licence shows), on a fixed day, machine and user.
const std::vector<std::string> kOffice = {"QUORVALE_TODAY=2027-06-10", "QUORVALE_MACHINE=design-01",
                                          "QUORVALE_USER=alice"};

std::vector<std::string> office(std::vector<std::string> more) {
    std::vector<std::string> environment = kOffice;
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

INSTANTIATE_TEST_SUITE_P(
    Licences, Golden,
    testing::Values(
        // Expiring, licensed by file hash, out of scope, expired, unlicensed;
        // the free fonts a wildcard reaches stay without a state.
        GoldenCase{"licences_fonts_text",
                   {"--fonts", "fonts", "--licences", "licences/office.toml"},
                   1,
                   "/dev/null",
                   office({})},
        GoldenCase{"licences_fonts_json",
                   {"--fonts", "fonts", "--licences", "licences/office.toml", "--format", "json"},
                   1,
                   "/dev/null",
                   office({})},
        GoldenCase{"licences_fonts_csv",
                   {"--fonts", "fonts", "--licences", "licences/office.toml", "--format", "csv"},
                   1,
                   "/dev/null",
                   office({})},
        // The CSV import of the same register, another machine and user: no
        // seat for either.
        GoldenCase{"licences_names_csv_register",
                   {"--names", "names.txt", "--licences", "licences/office.csv"},
                   1,
                   "/dev/null",
                   office({"QUORVALE_MACHINE=laptop-9", "QUORVALE_USER=carol"})},
        // Every font that needs a licence is licensed: the audit passes.
        GoldenCase{"licences_all_licensed",
                   {"--fonts", "fonts/arial.ttf", "fonts/unlisted.ttf", "fonts/legacy",
                    "--licences", "licences/office.toml", "--expiry-warning", "19"},
                   0,
                   "/dev/null",
                   office({})},
        // --fail-on unknown reconciles the fonts of unknown licence too.
        GoldenCase{"licences_fail_on_unknown",
                   {"--fonts", "fonts/mac-roman.ttf", "fonts/escape.ttf", "--licences",
                    "licences/office.toml", "--fail-on", "unknown", "--format", "json"},
                   1,
                   "/dev/null",
                   office({"QUORVALE_TODAY=2027-01-31"})},
        // A register with a mistake audits nothing.
        GoldenCase{"licences_broken",
                   {"--fonts", "fonts", "--licences", "licences/broken.toml"},
                   2,
                   "/dev/null",
                   office({})},
        GoldenCase{"licences_missing",
                   {"--fonts", "fonts", "--licences", "licences/no-such.toml"},
                   2,
                   "/dev/null",
                   office({})},
        GoldenCase{"licences_bad_today",
                   {"--fonts", "fonts", "--licences", "licences/office.toml"},
                   2,
                   "/dev/null",
                   office({"QUORVALE_TODAY=10/06/2027"})},
        // Document fonts, each for the use its document makes of it: an
        // embedded subset under desktop licences is out of scope.
        GoldenCase{"licences_documents",
                   {"../../documents/fixtures/pdf/subsets.pdf",
                    "../../documents/fixtures/pdf/legacy-names.pdf", "--licences",
                    "licences/office.toml"},
                   1,
                   "/dev/null",
                   office({})},
        // A licence owned answers a document font's licence problem; its
        // other problems stay.
        GoldenCase{"licences_documents_owned",
                   {"../../documents/fixtures/pdf/legacy-names.pdf", "--licences",
                    "licences/documents.toml", "--format", "json"},
                   1,
                   "/dev/null",
                   office({})},
        GoldenCase{"usage_expiry_warning_alone", {"--expiry-warning", "10"}, 2},
        GoldenCase{"usage_expiry_warning_negative",
                   {"--licences", "licences/office.toml", "--expiry-warning", "-1"},
                   2}),
    PrintedCaseName());

// The files designers send (tests/fixtures/make_designer_documents.py says
// what each holds): a Photoshop file with a rasterised type layer, an IDML
// package with its packed fonts, Illustrator files with and without a PDF
// part, and an InDesign file that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Designer, Golden,
    testing::Values(GoldenCase{"documents_designer",
                               {"../../documents/fixtures/designer/poster.psd",
                                "../../documents/fixtures/designer/brochure/brochure.idml",
                                "../../documents/fixtures/designer/logo.ai",
                                "../../documents/fixtures/designer/old-logo.ai"},
                               1},
                    GoldenCase{"documents_designer_json",
                               {"../../documents/fixtures/designer/poster.psd",
                                "../../documents/fixtures/designer/brochure/brochure.idml",
                                "--format", "json"},
                               1},
                    GoldenCase{"documents_designer_csv",
                               {"--documents", "../../documents/fixtures/designer/poster.psb",
                                "../../documents/fixtures/designer/old-logo.ai", "--format", "csv"},
                               1},
                    GoldenCase{"documents_indd",
                               {"../../documents/fixtures/designer/layout.indd",
                                "../../documents/fixtures/designer/truncated.psd"},
                               1}),
    PrintedCaseName());

// The same runs in the user's language: every line for a person in
// Chinese, what programs read (JSON, CSV headers, exit statuses) as in
// English. Traditional Chinese is checked on a few.
std::vector<std::string> inLanguage(const std::string& language) {
    return {"LANGUAGE=" + language, "LC_ALL=" + language + ".UTF-8"};
}

GoldenCase simplified(GoldenCase c) {
    c.name = "zh_CN/" + c.name;
    const std::vector<std::string> language = inLanguage("zh_CN");
    c.environment.insert(c.environment.end(), language.begin(), language.end());
    return c;
}

GoldenCase traditional(GoldenCase c) {
    c.name = "zh_TW/" + c.name;
    const std::vector<std::string> language = inLanguage("zh_TW");
    c.environment.insert(c.environment.end(), language.begin(), language.end());
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Golden,
    testing::Values(
        simplified({"help", {"--help"}, 0}),
        simplified({"names_text", {"--names", "names.txt"}, 1}),
        simplified({"fonts_text", {"--fonts", "fonts"}, 1}),
        simplified({"fonts_damaged",
                    {"--fonts", "fonts/truncated.ttf", "fonts/unlisted.ttf",
                     "fonts/not-a-font.ttf"},
                    2}),
        simplified({"documents_text",
                    {"../../documents/fixtures/pdf/subsets.pdf",
                     "../../documents/fixtures/pdf/legacy-names.pdf",
                     "../../documents/fixtures/pdf/page-three.pdf"},
                    1}),
        simplified(
            {"documents_docx", {"../../documents/fixtures/office/theme-and-embedded.docx"}, 1}),
        simplified({"documents_designer",
                    {"../../documents/fixtures/designer/poster.psd",
                     "../../documents/fixtures/designer/brochure/brochure.idml",
                     "../../documents/fixtures/designer/logo.ai",
                     "../../documents/fixtures/designer/old-logo.ai"},
                    1}),
        simplified({"documents_unreadable",
                    {"../../documents/fixtures/pdf/truncated.pdf",
                     "../../documents/fixtures/pdf/encrypted-password.pdf"},
                    2}),
        // JSON stays as programs read it, whatever the language.
        simplified({"documents_json",
                    {"../../documents/fixtures/pdf/subsets.pdf",
                     "../../documents/fixtures/pdf/legacy-names.pdf", "--format", "json"},
                    1}),
        simplified({"documents_office_malformed",
                    {"../../documents/fixtures/office/malformed-main.docx"},
                    2}),
        simplified({"usage_unknown_fail_on", {"--fail-on", "free"}, 2}),
        simplified({"usage_names_and_fonts", {"--names", "names.txt", "--fonts", "fonts"}, 2}),
        simplified({"usage_unknown_option", {"--all"}, 2}),
        simplified({"usage_expiry_warning_alone", {"--expiry-warning", "10"}, 2}),
        simplified({"missing_names_file", {"--names", "no-such-list.txt"}, 2}),
        simplified({"licences_broken",
                    {"--fonts", "fonts", "--licences", "licences/broken.toml"},
                    2,
                    "/dev/null",
                    office({})}),
        simplified({"licences_fonts_text",
                    {"--fonts", "fonts", "--licences", "licences/office.toml"},
                    1,
                    "/dev/null",
                    office({})}),
        traditional({"help", {"--help"}, 0}),
        traditional({"names_text", {"--names", "names.txt"}, 1}),
        traditional(
            {"documents_docx", {"../../documents/fixtures/office/theme-and-embedded.docx"}, 1}),
        traditional({"documents_office_malformed",
                     {"../../documents/fixtures/office/malformed-main.docx"},
                     2}),
        traditional({"missing_names_file", {"--names", "no-such-list.txt"}, 2})),
    PrintedCaseName());

} // namespace
} // namespace quorvale::test
