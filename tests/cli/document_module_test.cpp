// SPDX-License-Identifier: MIT
// The document readers as a module (Linux): which runs load it, where the
// program looks for it (beside its own file, nowhere else), what a missing
// or broken module gives, and that the module carries no copy of the layers
// the program holds. Each starts the real quorvale-scan, or a copy of it in
// a folder of the test's own laid out as an installation.

#include "run_scan.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <sstream>

namespace quorvale::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCliFixtures = QUORVALE_CLI_FIXTURES;
const fs::path kDocumentFixtures = QUORVALE_DOCUMENT_FIXTURES;
const fs::path kBuiltModule = QUORVALE_DOCUMENT_MODULE_FILE;
const fs::path kModuleFromProgram = QUORVALE_DOCUMENT_MODULE_FROM_PROGRAM;

const std::string kFont = (kCliFixtures / "fonts/arial.ttf").string();
const std::string kPdf = (kDocumentFixtures / "pdf/clean.pdf").string();
const std::string kDocx = (kDocumentFixtures / "office/free-fonts.docx").string();

// What the dynamic loader says it mapped, by glibc's own trace.
bool mapsDocumentLibraries(const ScanResult& run) {
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("file=") != std::string::npos &&
            (line.find("documents.so") != std::string::npos ||
             line.find("libqpdf") != std::string::npos ||
             line.find("libzip") != std::string::npos)) {
            return true;
        }
    }
    return false;
}

struct LoadCase {
    std::string description;
    std::vector<std::string> args; // "REPORT" stands for a machine report made first
    bool loads;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.description;
}

class DocumentModuleLoading : public testing::TestWithParam<LoadCase> {};

TEST_P(DocumentModuleLoading, OnlyADocumentOrAnArchiveLoadsTheModule) {
    const LoadCase& c = GetParam();
    const TemporaryFolder folder;
    const std::string report = (folder.path() / "machine.json").string();
    ASSERT_NE(runScan({{"--fonts", kFont, "--format", "json", "-o", report},
                       folder.path(),
                       "/dev/null",
                       {},
                       {}})
                  .exitStatus,
              -1);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        if (arg == "REPORT") {
            arg = report;
        }
    }
    const ScanResult run = runScan({args, folder.path(), "/dev/null", {"LD_DEBUG=files"}, {}});
    ASSERT_GE(run.exitStatus, 0) << run.err;
    EXPECT_EQ(mapsDocumentLibraries(run), c.loads) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DocumentModuleLoading,
    testing::Values(
        LoadCase{"version", {"--version"}, false}, LoadCase{"fonts", {"--fonts", kFont}, false},
        LoadCase{"a font file given without an option", {kFont}, false},
        LoadCase{"a folder of fonts without an option",
                 {(kCliFixtures / "fonts/source-han").string()},
                 false},
        LoadCase{"names", {"--names", (kCliFixtures / "names.txt").string()}, false},
        LoadCase{"the register",
                 {"--licences", (kCliFixtures / "licences/office.toml").string(), "--fonts", kFont},
                 false},
        LoadCase{"the roll-up", {"rollup", "REPORT"}, false}, LoadCase{"a PDF", {kPdf}, true},
        LoadCase{"a DOCX, a zip archive", {kDocx}, true},
        LoadCase{"fonts and a PDF", {"--fonts", kFont, "--documents", kPdf}, true}),
    PrintedCaseName());

// A copy of quorvale-scan in a folder of its own, laid out as installed:
// bin/quorvale-scan, and the module where the program looks for it.
class CopiedProgram : public testing::Test {
protected:
    CopiedProgram() {
        fs::create_directories(root_.path() / "bin");
        // A hard link where the folder is on the program's file system: the
        // system names the program by the path it was started by.
        std::error_code linked;
        fs::create_hard_link(scanBinary(), program(), linked);
        if (linked) {
            fs::copy_file(scanBinary(), program());
        }
        fs::create_directories(work());
    }
    fs::path program() const { return root_.path() / "bin/quorvale-scan"; }
    fs::path moduleFile() const {
        return (root_.path() / "bin" / kModuleFromProgram).lexically_normal();
    }
    void placeModule(const fs::path& as) const {
        fs::create_directories(as.parent_path());
        fs::copy_file(kBuiltModule, as);
    }
    // Not beside bin/: the module's path from the program, taken from here,
    // leads elsewhere.
    fs::path work() const { return root_.path() / "work/deeper"; }
    ScanResult scan(const fs::path& programFile, std::vector<std::string> args,
                    std::vector<std::string> environment = {}) const {
        std::vector<std::string> command{programFile.string()};
        command.insert(command.end(), args.begin(), args.end());
        environment.insert(environment.begin(),
                           "QUORVALE_PACKAGE_ROOT=/nonexistent/quorvale-test-root");
        return runCommand(command, {{}, work(), "/dev/null", std::move(environment), {}});
    }

private:
    TemporaryFolder root_;
};

TEST_F(CopiedProgram, ReadsDocumentsWithTheModuleBesideItsOwnFile) {
    placeModule(moduleFile());
    const ScanResult direct = scan(program(), {kPdf});
    EXPECT_EQ(direct.exitStatus, 1) << direct.err;
    EXPECT_NE(direct.out.find("clean.pdf (PDF, 1 page)"), std::string::npos) << direct.out;
    // Started through a link elsewhere, it still looks beside the file itself.
    fs::create_directories(work() / "links");
    fs::create_symlink(program(), work() / "links/quorvale-scan");
    const ScanResult linked = scan(work() / "links/quorvale-scan", {kPdf});
    EXPECT_EQ(linked.exitStatus, 1) << linked.err;
    EXPECT_EQ(linked.out, direct.out);
}

TEST_F(CopiedProgram, AMissingModuleIsOneLinePerDocumentAndTheFontsStillReport) {
    const ScanResult run = scan(program(), {"--fonts", kFont, "--documents", kPdf});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "quorvale-scan: " + kPdf +
                           ": cannot read documents: " + moduleFile().string() +
                           ": cannot open shared object file: No such file or directory\n");
    EXPECT_NE(run.out.find("Arial | 商用需授权 |"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("could not be read: 1"), std::string::npos) << run.out;
}

struct BrokenModuleCase {
    std::string description;
    fs::path module; // planted where the program looks; empty: a file of text
    std::string reason;
};

std::ostream& operator<<(std::ostream& out, const BrokenModuleCase& c) {
    return out << c.description;
}

class BrokenModule : public CopiedProgram, public testing::WithParamInterface<BrokenModuleCase> {};

TEST_P(BrokenModule, IsRefusedInOneLineNamingItAndTheDocument) {
    const BrokenModuleCase& c = GetParam();
    fs::create_directories(moduleFile().parent_path());
    if (c.module.empty()) {
        writeFile(moduleFile(), "not a library\n");
    } else {
        fs::copy_file(c.module, moduleFile());
    }
    const ScanResult run = scan(program(), {kPdf, kDocx});
    EXPECT_EQ(run.exitStatus, 2);
    const std::string line =
        ": cannot read documents: " + moduleFile().string() + ": " + c.reason + "\n";
    EXPECT_EQ(run.err, "quorvale-scan: " + kPdf + line + "quorvale-scan: " + kDocx + line);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenModule,
    testing::Values(BrokenModuleCase{"not a library", {}, "file too short"},
                    BrokenModuleCase{"without the entry", QUORVALE_ENTRYLESS_MODULE,
                                     "undefined symbol: quorvale_document_module"},
                    BrokenModuleCase{"of another build", QUORVALE_STALE_MODULE,
                                     "it was built for another version of this program"}),
    PrintedCaseName());

TEST_F(CopiedProgram, NeverLoadsAModulePlantedOnTheLibraryPathOrInTheWorkingFolder) {
    placeModule(work() / "documents.so");
    placeModule((work() / kModuleFromProgram).lexically_normal());
    placeModule(work() / "libs/documents.so");
    const ScanResult run =
        scan(program(), {kPdf}, {"LD_LIBRARY_PATH=" + (work() / "libs").string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(moduleFile().string() + ": cannot open shared object file"),
              std::string::npos)
        << run.err;
}

// The module defines nothing of the layers below it: what it needs of them
// it takes from the program, so each has one copy and one set of memos.
// Weak definitions (inline functions, templates) bind to the program's.
TEST(DocumentModuleSymbols, DefinesNothingOfTheLayersBelowIt) {
    const TemporaryFolder folder;
    const ScanResult nm =
        runCommand({QUORVALE_NM, "-D", "-C", "--defined-only", kBuiltModule.string()},
                   {{}, folder.path(), "/dev/null", {}, {}});
    ASSERT_EQ(nm.exitStatus, 0) << nm.err;
    std::istringstream lines(nm.out);
    std::vector<std::string> foreign;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type;
        std::getline(fields >> std::ws, name);
        const bool strong = type == "T" || type == "D" || type == "B" || type == "R";
        if (strong && !name.starts_with("quorvale::documents::") &&
            name != "quorvale_document_module") {
            foreign.push_back(line);
        }
    }
    EXPECT_TRUE(foreign.empty()) << testing::PrintToString(foreign);
}

} // namespace
} // namespace quorvale::test
