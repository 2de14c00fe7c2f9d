// SPDX-License-Identifier: MIT
// The manual page quorvale-scan(1) and the program's own --help and
// --version must tell the same story: every option --help lists has an entry
// in the page's OPTIONS section and the page lists no option the program
// lacks, every value an option accepts is named there, and the page is
// headed with the version the program prints.

#include "run_scan.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace quorvale::test {
namespace {

const std::filesystem::path kManualPage = QUORVALE_SCAN_MANUAL_PAGE;

ScanResult scanWith(const std::string& option) {
    return runScan({{option}, kManualPage.parent_path(), "/dev/null", {}, {}});
}

struct HelpOptions {
    std::set<std::string> names;  // -o, --output, ...
    std::set<std::string> values; // the choices shown as OPTION TYPE:{a,b,c}
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> matchesOf(const std::string& text, const std::regex& pattern,
                                   std::size_t group) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[group].str());
    }
    return found;
}

// --help lists one option per line, indented by two blanks, its names first
// ("  -o,--output FILE"); descriptions are indented further.
HelpOptions helpOptions(const std::string& help) {
    static const std::regex optionLine("^  (-[^ ]+)(.*)$");
    static const std::regex name("-{1,2}[A-Za-z][A-Za-z-]*");
    static const std::regex choices(":\\{([^}]*)\\}");
    static const std::regex choice("[^,]+");
    HelpOptions options;
    for (const std::string& line : linesOf(help)) {
        std::smatch match;
        if (!std::regex_match(line, match, optionLine)) {
            continue;
        }
        for (const std::string& found : matchesOf(match[1].str(), name, 0)) {
            options.names.insert(found);
        }
        const std::string rest = match[2].str();
        for (const std::string& list : matchesOf(rest, choices, 1)) {
            for (const std::string& value : matchesOf(list, choice, 0)) {
                options.values.insert(value);
            }
        }
    }
    return options;
}

// The page's text between ".SH <heading>" and the next section, with roff's
// escapes for the minus sign and the fonts taken out.
std::string manualSection(const std::string& page, const std::string& heading) {
    std::string section;
    bool inSection = false;
    for (const std::string& line : linesOf(page)) {
        if (line.starts_with(".SH")) {
            inSection = line == ".SH " + heading;
            continue;
        }
        if (inSection) {
            section += line + '\n';
        }
    }
    section = std::regex_replace(section, std::regex("\\\\-"), "-");
    return std::regex_replace(section, std::regex("\\\\f[BIRP]"), "");
}

std::string manualOptionsSection(const std::string& page) {
    return manualSection(page, "OPTIONS");
}

// The commands --help gives as examples: the lines after "Examples:",
// indented by two blanks, each up to the blanks before its description.
std::vector<std::string> helpExampleCommands(const std::string& help) {
    static const std::regex exampleLine("^  (.*?)(  +.*)?$");
    std::vector<std::string> commands;
    bool inExamples = false;
    for (const std::string& line : linesOf(help)) {
        std::smatch match;
        if (line.starts_with("Examples")) {
            inExamples = true;
        } else if (inExamples && std::regex_match(line, match, exampleLine)) {
            commands.push_back(match[1].str());
        } else {
            inExamples = false;
        }
    }
    return commands;
}

// Each option's entry is a ".TP" paragraph whose first line names it.
std::set<std::string> manualOptionNames(const std::string& options) {
    static const std::regex tagLine("\\.TP\n([^\n]*)\n");
    static const std::regex name("(^|[ \",])(-{1,2}[A-Za-z][A-Za-z-]*)");
    std::set<std::string> names;
    for (const std::string& tag : matchesOf(options, tagLine, 1)) {
        for (const std::string& found : matchesOf(tag, name, 2)) {
            names.insert(found);
        }
    }
    return names;
}

class ManualPage : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kManualPage)) << kManualPage << " is missing";
        page_ = readFile(kManualPage);
    }

    std::string page_;
};

TEST_F(ManualPage, ListsExactlyTheOptionsOfHelp) {
    const ScanResult help = scanWith("--help");
    ASSERT_EQ(help.exitStatus, 0) << help.err;
    const HelpOptions fromHelp = helpOptions(help.out);
    ASSERT_TRUE(fromHelp.names.contains("--help")) << "no options found in:\n" << help.out;

    EXPECT_EQ(manualOptionNames(manualOptionsSection(page_)), fromHelp.names)
        << "the OPTIONS section of " << kManualPage.filename()
        << " and quorvale-scan --help name different options";
}

// The roll-up's options have a section of their own.
TEST_F(ManualPage, ListsExactlyTheOptionsOfTheRollUp) {
    const ScanResult help =
        runScan({{"rollup", "--help"}, kManualPage.parent_path(), "/dev/null", {}, {}});
    ASSERT_EQ(help.exitStatus, 0) << help.err;
    const HelpOptions fromHelp = helpOptions(help.out);
    ASSERT_TRUE(fromHelp.names.contains("--since")) << "no options found in:\n" << help.out;
    const std::string section = manualSection(page_, "THE OFFICE ROLL-UP");
    EXPECT_EQ(manualOptionNames(section), fromHelp.names)
        << "the roll-up's section and quorvale-scan rollup --help name different options";
    for (const std::string& value : fromHelp.values) {
        EXPECT_TRUE(std::regex_search(section, std::regex("\\.BR? " + value + "\\b")))
            << "the roll-up's section does not name the value " << value << " in bold";
    }
}

TEST_F(ManualPage, NamesEveryValueAnOptionAccepts) {
    const ScanResult help = scanWith("--help");
    const std::string options = manualOptionsSection(page_);
    const HelpOptions fromHelp = helpOptions(help.out);
    ASSERT_FALSE(fromHelp.values.empty()) << "no option values found in:\n" << help.out;
    for (const std::string& value : fromHelp.values) {
        EXPECT_TRUE(std::regex_search(options, std::regex("\\.BR? " + value + "\\b")))
            << "the OPTIONS section does not name the value " << value << " in bold";
    }
}

// The page and the program are both Linux's: the examples --help shows are
// among the page's.
TEST_F(ManualPage, ShowsEveryExampleOfHelp) {
    const ScanResult help = scanWith("--help");
    const std::vector<std::string> commands = helpExampleCommands(help.out);
    ASSERT_FALSE(commands.empty()) << "no examples found in:\n" << help.out;
    const std::string examples = manualSection(page_, "EXAMPLES");
    for (const std::string& command : commands) {
        EXPECT_NE(examples.find(command + '\n'), std::string::npos)
            << "the EXAMPLES section lacks \"" << command << "\"";
    }
}

TEST_F(ManualPage, IsHeadedWithTheVersionTheProgramPrints) {
    const ScanResult version = scanWith("--version");
    ASSERT_EQ(version.exitStatus, 0) << version.err;
    std::string printed = version.out;
    while (!printed.empty() && printed.back() == '\n') {
        printed.pop_back();
    }
    const std::regex heading("\n\\.TH QUORVALE-SCAN 1 [^ ]+ \"([^\"]*)\"");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(page_, match, heading)) << "no .TH line in " << kManualPage;
    EXPECT_EQ(match[1].str(), printed);
}

} // namespace
} // namespace quorvale::test
