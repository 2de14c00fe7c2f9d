// SPDX-License-Identifier: MIT
// Folders and files with Chinese, Japanese and accented names, given to the
// real quorvale-scan on its command line: every kind of input it takes is
// found by the name it was given, and the report names it in the same
// letters. Each kind of input is tried under each name. On Windows the
// arguments reach the program in UTF-16 and the file system is UTF-16, so
// any step that reads UTF-8 text in the ANSI code page loses the file.

#include "run_scan.h"
#include "tests/fixtures/case_names.h"
#include "tests/fixtures/child_process.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCliFixtures = QUORVALE_CLI_FIXTURES;
const fs::path kDocumentFixtures = QUORVALE_DOCUMENT_FIXTURES;

// A folder name and a file name in one script.
struct Names {
    std::string script;
    std::string folder;
    std::string file;
};

// With a space in the accented one: the command line must keep it whole.
const std::vector<Names> kNames = {
    {"Chinese", "项目字体", "思源黑体"},
    {"Japanese", "フォント資料", "見出しゴシック"},
    {"Accented", "Polices accentuées", "Élan façade ñ"},
};

// A fixture copied into the named folder as the named file, with the
// extension given.
struct Copy {
    fs::path fixture;
    std::string extension;
};

// One kind of input. In `args` and `expected`, {folder} and {file} stand for
// the names; paths are relative to the folder the scan runs in, which holds
// the named folder.
struct InputKind {
    std::string name;
    std::vector<Copy> copies;
    std::vector<std::string> args;
    int exitStatus;
    std::string expected;    // a line, or part of one, the report holds
    std::string report = {}; // the file -o writes the report to; empty: standard output
    std::vector<std::string> environment = {};
    // What a Chinese desktop is told instead, where that differs: a line for
    // a person is in the desktop's language.
    std::string expectedOnChineseDesktop = {};
};

// The Chinese run of a WINDOWS_LANGUAGES test has LANG=zh_CN.UTF-8, on
// Linux as under wine (where it makes Windows' display language Chinese):
// the reports and error lines are Chinese there.
bool onChineseDesktop() {
    const char* lang = std::getenv("LANG");
    return lang != nullptr && std::string_view(lang).starts_with("zh_CN");
}

// Where a file is listed from a folder its path has the system's own
// separator, so there only its name is looked for. The PDF's embedded CFF
// subset carries no embedding permission, which no installed font of the
// test's can give: one problem, status 1.
const std::vector<InputKind> kKinds = {
    {"FontsFolder",
     {{kCliFixtures / "fonts/unlisted.ttf", ".ttf"}},
     {"--fonts", "{folder}", "--format", "json"},
     0,
     "{file}.ttf\""},
    {"FontsFile",
     {{kCliFixtures / "fonts/unlisted.ttf", ".ttf"}},
     {"--fonts", "{folder}/{file}.ttf", "--format", "json"},
     0,
     "\"{folder}/{file}.ttf\""},
    {"PlainFontFile",
     {{kCliFixtures / "fonts/unlisted.ttf", ".ttf"}},
     {"{folder}/{file}.ttf", "--format", "json"},
     0,
     "\"{folder}/{file}.ttf\""},
    {"DocumentsFolder",
     {{kDocumentFixtures / "pdf/clean.pdf", ".pdf"}},
     {"--documents", "{folder}"},
     1,
     "{file}.pdf (PDF, 1 page): 1 thing to fix first.",
     {},
     {},
     "{file}.pdf（PDF，1 页）：发送前需先处理 1 个问题。"},
    {"PlainFolder",
     {{kDocumentFixtures / "pdf/clean.pdf", ".pdf"}},
     {"{folder}"},
     1,
     "{file}.pdf (PDF, 1 page): 1 thing to fix first.",
     {},
     {},
     "{file}.pdf（PDF，1 页）：发送前需先处理 1 个问题。"},
    {"PlainPdf",
     {{kDocumentFixtures / "pdf/clean.pdf", ".pdf"}},
     {"{folder}/{file}.pdf"},
     1,
     "\n{folder}/{file}.pdf (PDF, 1 page): 1 thing to fix first.",
     {},
     {},
     "\n{folder}/{file}.pdf（PDF，1 页）：发送前需先处理 1 个问题。"},
    {"PlainDocx",
     {{kDocumentFixtures / "office/theme-and-embedded.docx", ".docx"}},
     {"{folder}/{file}.docx"},
     1,
     "\n{folder}/{file}.docx (DOCX): 1 thing to fix first.",
     {},
     {},
     "\n{folder}/{file}.docx（DOCX）：发送前需先处理 1 个问题。"},
    {"Names",
     {{kCliFixtures / "free-names.txt", ".txt"}},
     {"--names", "{folder}/{file}.txt"},
     0,
     "\nLiSu | 免费可商用 |"},
    {"Licences",
     {{kCliFixtures / "fonts/arial.ttf", ".ttf"}, {kCliFixtures / "licences/office.toml", ".toml"}},
     {"--fonts", "{folder}/{file}.ttf", "--licences", "{folder}/{file}.toml"},
     1,
     "\nArial | expiring: ms-core;",
     {},
     {"QUORVALE_TODAY=2027-06-10", "QUORVALE_MACHINE=design-01", "QUORVALE_USER=alice"},
     "\nArial | 即将到期: ms-core；"},
    {"ReportFile",
     {{kCliFixtures / "fonts/unlisted.ttf", ".ttf"}},
     {"--fonts", "{folder}/{file}.ttf", "--format", "json", "-o", "{folder}/{file}.json"},
     0,
     "\"{folder}/{file}.ttf\"",
     "{folder}/{file}.json"},
    // A name that is not there is named, whole, in the one line that says so.
    {"MissingFile",
     {},
     {"--fonts", "{folder}/{file}.ttf"},
     2,
     "quorvale-scan: {folder}/{file}.ttf: no such file or folder (or a broken symbolic link)\n",
     {},
     {},
     "quorvale-scan: {folder}/{file}.ttf: 没有这个文件或文件夹（或是失效的符号链接）\n"},
};

struct UnicodeCase {
    InputKind kind;
    Names names;
};

std::ostream& operator<<(std::ostream& out, const UnicodeCase& c) {
    return out << c.kind.name << "_" << c.names.script;
}

std::vector<UnicodeCase> everyKindUnderEveryName() {
    std::vector<UnicodeCase> cases;
    for (const InputKind& kind : kKinds) {
        for (const Names& names : kNames) {
            cases.push_back({kind, names});
        }
    }
    return cases;
}

std::string withNames(std::string text, const Names& names) {
    for (const auto& [mark, name] : {std::pair{std::string("{folder}"), names.folder},
                                     std::pair{std::string("{file}"), names.file}}) {
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + name.size())) {
            text.replace(at, mark.size(), name);
        }
    }
    return text;
}

// The test's own way from UTF-8 to a path, independent of the program's:
// the standard reads a char8_t string as UTF-8 on every system.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

class UnicodePath : public testing::TestWithParam<UnicodeCase> {};

TEST_P(UnicodePath, IsFoundAndNamedAsGiven) {
    const InputKind& kind = GetParam().kind;
    const Names& names = GetParam().names;
    const TemporaryFolder work;
    fs::create_directory(work.path() / pathOf(names.folder));
    for (const Copy& copy : kind.copies) {
        fs::copy_file(copy.fixture,
                      work.path() / pathOf(names.folder) / pathOf(names.file + copy.extension));
        // A register's licence documents stand beside it, as beside the fixture.
        const fs::path documents = copy.fixture.parent_path() / "licences";
        if (copy.extension == ".toml" && fs::is_directory(documents)) {
            fs::copy(documents, work.path() / pathOf(names.folder) / "licences",
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
    }
    std::vector<std::string> args;
    for (const std::string& arg : kind.args) {
        args.push_back(withNames(arg, names));
    }
    // LANG alone gives the language, as on a desktop.
    std::vector<std::string> environment = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES="};
    environment.insert(environment.end(), kind.environment.begin(), kind.environment.end());
    const ScanResult result = runScan({args, work.path(), nullDevice(), environment, {}});

    EXPECT_EQ(result.exitStatus, kind.exitStatus) << result.err;
    const std::string expected = withNames(
        onChineseDesktop() && !kind.expectedOnChineseDesktop.empty() ? kind.expectedOnChineseDesktop
                                                                     : kind.expected,
        names);
    if (kind.exitStatus == 2) {
        EXPECT_EQ(result.err, expected);
        return;
    }
    EXPECT_EQ(result.err, "");
    const std::string report = kind.report.empty()
                                   ? result.out
                                   : readFile(work.path() / pathOf(withNames(kind.report, names)));
    EXPECT_NE(report.find(expected), std::string::npos) << "the report lacks " << expected << ":\n"
                                                        << report;
}

INSTANTIATE_TEST_SUITE_P(Scan, UnicodePath, testing::ValuesIn(everyKindUnderEveryName()),
                         PrintedCaseName());

} // namespace
} // namespace quorvale::test
