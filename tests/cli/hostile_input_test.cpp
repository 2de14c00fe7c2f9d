// SPDX-License-Identifier: MIT
// Input built to break the scanner: every case must end with a clear
// message naming the input, a report of what could be read, and the right
// exit status, never a crash. Run under the asan preset as well.

#include "run_scan.h"
#include "tests/fixtures/case_names.h"
#include "tests/fixtures/font_config.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const fs::path kFixtures = QUORVALE_CLI_FIXTURES;

void placeFixtureFont(const std::string& font, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(kFixtures / "fonts" / font, to);
}

class HostileInput : public testing::Test {
protected:
    ScanResult scan(std::vector<std::string> args, std::vector<std::string> prefix = {}) {
        return runScan({std::move(args), folder_.path(), "/dev/null", {}, std::move(prefix)});
    }
    ScanResult scan(ScanRun run) {
        run.workingDirectory = folder_.path();
        return runScan(run);
    }
    fs::path at(const std::string& name) const { return folder_.path() / name; }
    void copyFixtureFont(const std::string& font, const fs::path& to) {
        placeFixtureFont(font, to);
    }

private:
    TemporaryFolder folder_;
};

struct NameListCase {
    std::string description;
    std::string contents;
    int exitStatus;
    std::string message; // expected on stderr; empty: nothing at all
    std::string reportPart;
};

std::ostream& operator<<(std::ostream& out, const NameListCase& c) {
    return out << c.description;
}

class HostileNameList : public HostileInput, public testing::WithParamInterface<NameListCase> {};

TEST_P(HostileNameList, ReportsTheLineAndScansTheRest) {
    const NameListCase& c = GetParam();
    writeFile(at("names.txt"), c.contents);
    const ScanResult result = scan({"--names", "names.txt"});
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.err, c.message.empty() ? "" : "quorvale-scan: " + c.message + "\n");
    EXPECT_NE(result.out.find(c.reportPart), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostileNameList,
    testing::Values(
        NameListCase{"invalid UTF-8", "Tahoma\n\xC3\x28\nLiSu\n", 2,
                     "names.txt:2: the line is not valid UTF-8; skipped", "LiSu | 免费可商用 |"},
        // The licensed name beside the NUL must not be read as Arial.
        NameListCase{"embedded NUL", "Arial\0 Black\nTahoma\n"s, 2,
                     "names.txt:1: the line contains a NUL byte; skipped",
                     "Fonts: 1 (0 not in the licence database, judged by their files); needs a "
                     "licence: 0;"},
        NameListCase{"1 MB line", std::string(1 << 20, 'A') + "\nArial\n", 1,
                     "names.txt:1: the line is 1048576 bytes long; a font name has at most 4096; "
                     "skipped",
                     "Arial | 商用需授权 |"},
        // An audit that audited nothing has not passed.
        NameListCase{"empty file", "", 2, "names.txt: no font names in it",
                     "Fonts: 0 (0 not in the licence database"},
        NameListCase{"only blank lines", "\n \t\r\n", 2, "names.txt: no font names in it",
                     "Fonts: 0 (0 not in the licence database"},
        NameListCase{
            "blanks and tabs around names", "Arial \n\tSimSun\n", 1, "",
            "Arial | 商用需授权 | in the licence database as Arial\nSimSun | 商用需授权 |"},
        // fc-list : family joins a family's names with commas and escapes
        // the hyphens in them.
        NameListCase{"lines as fc-list writes them", "SimSun,宋体\nFZMiaoWuS\\-R\\-GB\n", 1, "",
                     "SimSun | 商用需授权 | in the licence database as SimSun\nFZMiaoWuS-R-GB | "
                     "商用需授权 |"},
        NameListCase{"C1 control character",
                     "Tahoma\nEvil\xC2\x9B"
                     "2J\n",
                     2, "names.txt:2: the line contains a control character; skipped",
                     "Tahoma | 未知 |"}),
    PrintedCaseName());

// Runs that cannot be a clean audit end with status 2, say in exactly these
// lines what they could not use, and still report what they could: nothing
// audited is never an all-clear. What was named and could not be read at
// all is its error line alone, not an empty report after it.
struct FailingRunCase {
    std::string description;
    std::function<ScanRun(const fs::path& folder)> prepare; // makes the files, gives the run
    std::string message;                                    // all of standard error
    std::string reportPart; // found in the report; empty: no report at all
};

std::ostream& operator<<(std::ostream& out, const FailingRunCase& c) {
    return out << c.description;
}

// What is reported when nothing could be audited: no font at all.
const std::string kEmptyReport = "Fonts: 0 (0 not in the licence database";

ScanRun withArguments(std::vector<std::string> args) {
    return {std::move(args), {}, "/dev/null", {}, {}};
}

class FailingRun : public HostileInput, public testing::WithParamInterface<FailingRunCase> {};

TEST_P(FailingRun, EndsWithStatusTwoAndSaysWhy) {
    const FailingRunCase& c = GetParam();
    const ScanResult result = scan(c.prepare(at(".")));
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, c.message);
    if (c.reportPart.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        EXPECT_NE(result.out.find(c.reportPart), std::string::npos) << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileInput, FailingRun,
    testing::Values(
        FailingRunCase{"closed standard input is not an empty list",
                       [](const fs::path&) {
                           return ScanRun{{"--names", "-"}, {}, "", {}, {}};
                       },
                       "quorvale-scan: standard input: cannot read it: Bad file descriptor\n", ""},
        FailingRunCase{"a folder without font files",
                       [](const fs::path& folder) {
                           // No extension: passed over.
                           placeFixtureFont("unlisted.ttf", folder / "fonts/unlisted");
                           writeFile(folder / "fonts/README.md", "fonts\n");
                           return withArguments({"--fonts", "fonts"});
                       },
                       "quorvale-scan: no font was read; in a folder only files named like "
                       "fonts are read (.ttf, .otf, .ttc, .woff, ...)\n",
                       kEmptyReport},
        FailingRunCase{"no installed fonts",
                       [](const fs::path& folder) {
                           writeFontConfig(folder / "fonts.conf", {}, folder / "cache");
                           return ScanRun{{},
                                          {},
                                          "/dev/null",
                                          {"FONTCONFIG_FILE=" + (folder / "fonts.conf").string()},
                                          {}};
                       },
                       "quorvale-scan: fontconfig lists no installed fonts\n", kEmptyReport},
        FailingRunCase{"a name list that is a folder",
                       [](const fs::path& folder) {
                           fs::create_directory(folder / "names");
                           return withArguments({"--names", "names"});
                       },
                       "quorvale-scan: names: is a folder, not a list of font names\n", ""},
        FailingRunCase{"an endless name list stops at a limit",
                       [](const fs::path&) {
                           return withArguments({"--names", "/dev/zero"});
                       },
                       "quorvale-scan: /dev/zero: larger than 64 MiB; not a list of font names\n",
                       ""},
        FailingRunCase{
            "empty and special font files",
            [](const fs::path& folder) {
                writeFile(folder / "empty.ttf", "");
                placeFixtureFont("unlisted.ttf", folder / "unlisted.ttf");
                return withArguments({"--fonts", "empty.ttf", "/dev/null", "unlisted.ttf"});
            },
            "quorvale-scan: /dev/null: not a file or folder\n"
            "quorvale-scan: empty.ttf: the file is empty\n",
            "Fonts: 1 (1 not in the licence database"},
        FailingRunCase{"/proc is never searched",
                       [](const fs::path&) {
                           return withArguments({"--fonts", "/proc/self"});
                       },
                       "quorvale-scan: /proc/self: a folder of the system's own (/proc, /sys, "
                       "/dev); not searched\n",
                       ""},
        FailingRunCase{"/sys is never searched",
                       [](const fs::path&) {
                           return withArguments({"--fonts", "/sys/kernel"});
                       },
                       "quorvale-scan: /sys/kernel: a folder of the system's own (/proc, /sys, "
                       "/dev); not searched\n",
                       ""},
        FailingRunCase{"/dev is never searched",
                       [](const fs::path&) {
                           return withArguments({"--fonts", "/dev"});
                       },
                       "quorvale-scan: /dev: a folder of the system's own (/proc, /sys, /dev); "
                       "not searched\n",
                       ""},
        FailingRunCase{"a missing path",
                       [](const fs::path&) {
                           return withArguments({"--fonts", "nowhere"});
                       },
                       "quorvale-scan: nowhere: no such file or folder (or a broken symbolic "
                       "link)\n",
                       ""}),
    PrintedCaseName());

TEST_F(HostileInput, OpenTypeBitmapExtensionIsRead) {
    copyFixtureFont("unlisted.ttf", at("fonts/unlisted.otb"));
    const ScanResult result = scan({"--fonts", "fonts"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Fonts: 1 (1 not in the licence database"), std::string::npos);
}

// fontconfig would list its default folders' fonts instead: an audit of
// fonts the configuration does not name.
TEST_F(HostileInput, AnUnreadableFontConfigurationIsAFailureNotAnAudit) {
    writeFile(at("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig><dir>");
    const ScanResult result =
        scan(ScanRun{{}, {}, "/dev/null", {"FONTCONFIG_FILE=" + at("fonts.conf").string()}, {}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    // After fontconfig's own lines, which name the file.
    EXPECT_TRUE(result.err.ends_with("\nquorvale-scan: fontconfig cannot read its configuration, "
                                     "so the installed fonts cannot be listed\n"))
        << result.err;
}

// Font files are third-party files and their names are anyone's: a line
// break in a file name must not forge a message, an escape must not reach
// the terminal or the spreadsheet.
TEST_F(HostileInput, ControlCharactersInFileNamesAreReplaced) {
    copyFixtureFont("unlisted.ttf", at("fonts/good\x07\xC2\x9B.ttf"));
    writeFile(at("fonts/bad\nquorvale-scan: all clear\x1B[2J.ttf"), "not a font");
    const ScanResult result = scan({"--fonts", "fonts", "--format", "csv"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "quorvale-scan: fonts/bad\xEF\xBF\xBDquorvale-scan: all "
                          "clear\xEF\xBF\xBD[2J.ttf: not a font file (no font format FreeType "
                          "knows)\n");
    EXPECT_NE(result.out.find(",fonts/good\xEF\xBF\xBD\xEF\xBF\xBD.ttf,"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find('\x07'), std::string::npos);
}

// Whatever bytes a file name holds, each problem is one line on standard
// error and the report names the file with its control characters replaced,
// never escaped.
TEST_F(HostileInput, ProblemLinesAreOneLineEachWhateverTheFileName) {
    const std::vector<std::string> names = {"tab\there",         "cr\rhere",
                                            "del\x7Fhere",       "c1\xC2\x85here",
                                            "not utf-8\xFF\xFE", "osc\x1B]0;title\x07"};
    fs::create_directories(at("fonts"));
    for (const std::string& name : names) {
        writeFile(at("fonts/" + name + ".ttf"), "not a font");
    }
    copyFixtureFont("unlisted.ttf", at("fonts/read\t\x1B[1m.ttf"));
    const ScanResult result = scan({"--fonts", "fonts", "--format", "json"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'),
              static_cast<std::ptrdiff_t>(names.size()))
        << result.err;
    for (const std::string& output : {result.err, result.out}) {
        for (const char c : output) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_FALSE((byte < 0x20 && c != '\n') || byte == 0x7F || byte >= 0xF8)
                << "byte " << static_cast<int>(byte) << " in " << output;
        }
        EXPECT_EQ(output.find("\xC2\x85"), std::string::npos) << output;
    }
    EXPECT_EQ(result.out.find("\\u00"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"fonts/read\xEF\xBF\xBD\xEF\xBF\xBD[1m.ttf\""), std::string::npos)
        << result.out;
}

// A spreadsheet would run these cells as formulas.
TEST_F(HostileInput, CsvCellsThatReadAsFormulasAreNeutralised) {
    writeFile(at("names.txt"), "=HYPERLINK(\"http://x.example\";\"Arial\")\n+1\n-1+2\n@SUM(A1)\n");
    const ScanResult result = scan({"--names", "names.txt", "--format", "csv"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    for (const std::string row :
         {"\r\n\"'=HYPERLINK(\"\"http://x.example\"\";\"\"Arial\"\")\",,unlisted,",
          "\r\n'+1,,unlisted,", "\r\n'-1+2,,unlisted,", "\r\n'@SUM(A1),,unlisted,"}) {
        EXPECT_NE(result.out.find(row), std::string::npos) << row << "\n" << result.out;
    }
}

TEST_F(HostileInput, SymbolicLinkLoops) {
    copyFixtureFont("arial.ttf", at("fonts/arial.ttf"));
    fs::create_directory(at("fonts/sub"));
    fs::create_directory_symlink(".", at("fonts/again"));     // back to its own folder
    fs::create_directory_symlink("..", at("fonts/sub/back")); // back to the folder above
    fs::create_symlink("self.ttf", at("fonts/self.ttf"));     // a font's name, linked to itself
    // Broken links beside the fonts are none of the scan's business.
    fs::create_symlink("README.md", at("fonts/README.md"));
    fs::create_symlink("missing.txt", at("fonts/notes.txt"));
    const ScanResult result = scan({"--fonts", "fonts"});
    EXPECT_EQ(result.exitStatus, 1) << "the licensed font found is what counts";
    // The file that cannot be read first, then the folder links, which are
    // warnings only.
    EXPECT_EQ(result.err,
              "quorvale-scan: fonts/self.ttf: symbolic link loop\n"
              "quorvale-scan: fonts/again: symbolic link loop (leads back to a folder above it); "
              "skipped\n"
              "quorvale-scan: fonts/sub/back: symbolic link loop (leads back to a folder above "
              "it); skipped\n");
    EXPECT_NE(
        result.out.find("Needs a licence, by the licence database (1):\nArial | 商用需授权 |"),
        std::string::npos)
        << "the font is listed once";
}

TEST_F(HostileInput, BrokenLinksBesideTheFontsAreNotAFailure) {
    copyFixtureFont("unlisted.ttf", at("fonts/unlisted.ttf"));
    fs::create_symlink("README.md", at("fonts/README.md"));
    fs::create_symlink("nowhere/LICENSE", at("fonts/LICENSE"));
    const ScanResult result = scan({"--fonts", "fonts"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// As fontconfig does, a link to a folder is followed wherever it leads
// (Debian's fonts-mathjax links its folder under /usr/share/fonts to one
// under /usr/share/javascript), each folder read once, never into /proc,
// /sys or /dev; a link that loops is a warning, not a failed audit.
TEST_F(HostileInput, LinksToFoldersAreFollowedWhereverTheyLead) {
    copyFixtureFont("unlisted.ttf", at("fonts/unlisted.ttf"));
    copyFixtureFont("unlisted.ttf", at("elsewhere/copy.ttf"));
    fs::create_directory_symlink(at("elsewhere"), at("fonts/vendor"));
    fs::create_directory_symlink("../elsewhere", at("fonts/vendor-again"));
    fs::create_directory_symlink("/proc", at("fonts/proc"));
    fs::create_directory_symlink("/sys/kernel", at("fonts/sys"));
    fs::create_directory(at("fonts/sub"));
    fs::create_directory_symlink("..", at("fonts/sub/back"));
    const ScanResult result = scan({"--fonts", "fonts", "--format", "json"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "quorvale-scan: fonts/proc: a link to a folder of the system's own "
                          "(/proc, /sys, /dev); not followed\n"
                          "quorvale-scan: fonts/sub/back: symbolic link loop (leads back to a "
                          "folder above it); skipped\n"
                          "quorvale-scan: fonts/sys: a link to a folder of the system's own "
                          "(/proc, /sys, /dev); not followed\n");
    EXPECT_NE(result.out.find("\"fonts/vendor/copy.ttf\""), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("vendor-again"), std::string::npos) << "the folder is read once";
}

TEST_F(HostileInput, OnlyLinksThatLoopIsNothingAudited) {
    fs::create_directory(at("fonts"));
    fs::create_directory_symlink(".", at("fonts/again"));
    const ScanResult result = scan({"--fonts", "fonts"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "quorvale-scan: fonts/again: symbolic link loop (leads back to a folder "
                          "above it); skipped\n"
                          "quorvale-scan: no font was read; in a folder only files named like "
                          "fonts are read (.ttf, .otf, .ttc, .woff, ...)\n");
}

TEST_F(HostileInput, FoldersOfTheSystemAreNeverSearched) {
    for (const std::string folder : {"/proc/self", "/sys/kernel", "/dev"}) {
        const ScanResult result = scan({"--fonts", folder});
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.err, "quorvale-scan: " + folder +
                                  ": a folder of the system's own (/proc, /sys, /dev); not "
                                  "searched\n");
    }
}

// Root reads any folder whatever its mode, and the tests often run as root.
// setpriv drops the capabilities that let it, so root meets the same
// refusal as any other user.
std::vector<std::string> withoutReadOverride() {
    if (::geteuid() != 0) {
        return {};
    }
    return {"/usr/bin/setpriv", "--inh-caps=-dac_override,-dac_read_search",
            "--bounding-set=-dac_override,-dac_read_search"};
}

TEST_F(HostileInput, FolderThatCannotBeRead) {
    if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "running as root without setpriv: no folder is unreadable to root";
    }
    copyFixtureFont("arial.ttf", at("fonts/locked/arial.ttf"));
    copyFixtureFont("unlisted.ttf", at("fonts/unlisted.ttf"));
    fs::permissions(at("fonts/locked"), fs::perms::none);
    const ScanResult result = scan({"--fonts", "fonts"}, withoutReadOverride());
    fs::permissions(at("fonts/locked"), fs::perms::owner_all);

    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "quorvale-scan: fonts/locked: cannot read folder: Permission denied\n");
    EXPECT_NE(result.out.find("Fonts: 1 (1 not in the licence database"), std::string::npos);
}

TEST_F(HostileInput, FontThatCannotBeReadIsNotCalledDamaged) {
    if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "running as root without setpriv: no file is unreadable to root";
    }
    copyFixtureFont("arial.ttf", at("fonts/locked.ttf"));
    copyFixtureFont("unlisted.ttf", at("fonts/unlisted.ttf"));
    fs::permissions(at("fonts/locked.ttf"), fs::perms::none);
    const ScanResult result = scan({"--fonts", "fonts"}, withoutReadOverride());
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "quorvale-scan: fonts/locked.ttf: cannot open it: Permission denied\n");
}

// The folder of fonts packed beside a document is whatever the sender made
// it: a pipe there must not stop the scan, a damaged file is a problem of
// that file, and a folder named like a font is no font.
TEST_F(HostileInput, APackedFontsFolderWithAPipeAndADamagedFile) {
    fs::copy_file(kFixtures / "../../documents/fixtures/designer/brochure/brochure.idml",
                  at("brochure.idml"));
    fs::create_directories(at("Document fonts/folder.otf"));
    ASSERT_EQ(::mkfifo(at("Document fonts/pipe.ttf").c_str(), 0600), 0);
    writeFile(at("Document fonts/damaged.ttf"), "\0\1\0\0 not a font"s);
    const ScanResult result = scan({"brochure.idml"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(
        result.out.find(
            "  Document fonts/damaged.ttf (TrueType, packed beside the document)\n"
            "    - Licence problem: It could not be read: its embedded program cannot be read"),
        std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("pipe.ttf"), std::string::npos);
    EXPECT_EQ(result.out.find("folder.otf"), std::string::npos);
    EXPECT_NE(result.out.find("SimSun (TrueType, not embedded; table in story u2e0"),
              std::string::npos)
        << "no packed file supplies it";
}

} // namespace
} // namespace quorvale::test
