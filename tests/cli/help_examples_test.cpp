// SPDX-License-Identifier: MIT
// What quorvale-scan --help suggests must work where it is shown: every
// option and value an example uses is one the program takes, and the
// examples are written for the shell of the system the program runs on.

#include "run_scan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace quorvale::test {
namespace {

struct Help {
    std::set<std::string> options;     // -o, --output, ...
    std::set<std::string> values;      // text, json, ... (OPTION TYPE:{a,b,c})
    std::string examplesHeading;       // "Examples:"
    std::vector<std::string> examples; // the commands, without their descriptions
};

// Options are listed as "  -o,--output FILE", each value choice as
// ":{a,b,c}"; the examples follow a line starting "Examples", one per line
// indented by two blanks, the command and its description two or more
// blanks apart.
Help parseHelp(const std::string& text) {
    static const std::regex optionLine("^  (-[^ ]+)(.*)$");
    static const std::regex optionName("-{1,2}[A-Za-z][A-Za-z-]*");
    static const std::regex choices(":\\{([^}]*)\\}");
    static const std::regex exampleLine("^  (.*?)(  +.*)?$");
    Help help;
    bool inExamples = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (line.starts_with("Examples")) {
            help.examplesHeading = line;
            inExamples = true;
        } else if (inExamples && std::regex_match(line, match, exampleLine)) {
            help.examples.push_back(match[1].str());
        } else if (inExamples) {
            inExamples = false;
        } else if (std::regex_match(line, match, optionLine)) {
            const std::string names = match[1].str();
            for (auto it = std::sregex_iterator(names.begin(), names.end(), optionName);
                 it != std::sregex_iterator(); ++it) {
                help.options.insert(it->str());
            }
            const std::string rest = match[2].str();
            if (std::regex_search(rest, match, choices)) {
                std::istringstream list(match[1].str());
                for (std::string value; std::getline(list, value, ',');) {
                    help.values.insert(value);
                }
            }
        }
    }
    return help;
}

std::vector<std::string> wordsOf(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

class HelpExamples : public testing::Test {
protected:
    void SetUp() override {
        const TemporaryFolder folder;
        const ScanResult result = runScan({{"--help"}, folder.path(), "/dev/null", {}, {}});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        help_ = parseHelp(result.out);
        ASSERT_TRUE(help_.options.contains("--format")) << "no options in:\n" << result.out;
        ASSERT_FALSE(help_.examples.empty()) << "no examples in:\n" << result.out;
    }

    Help help_;
};

TEST_F(HelpExamples, UseOnlyOptionsAndValuesTheProgramTakes) {
    for (const std::string& example : help_.examples) {
        const std::vector<std::string> words = wordsOf(example);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i].size() > 1 && words[i].front() == '-') {
                EXPECT_TRUE(help_.options.contains(words[i]))
                    << "\"" << example << "\" uses " << words[i] << ", which --help does not list";
            }
            if (words[i] == "--format" && i + 1 < words.size()) {
                EXPECT_TRUE(help_.values.contains(words[i + 1]))
                    << "\"" << example << "\" asks for a format the program lacks";
            }
        }
    }
}

#ifdef _WIN32
// Windows has no fontconfig and no '/' in its paths, and Windows PowerShell
// re-encodes what passes through > or | on its way to or from a program.
TEST_F(HelpExamples, AreWrittenForPowerShell) {
    EXPECT_NE(help_.examplesHeading.find("PowerShell"), std::string::npos) << help_.examplesHeading;
    for (const std::string& example : help_.examples) {
        EXPECT_EQ(example.find("fc-list"), std::string::npos) << example;
        EXPECT_EQ(example.find_first_of("/|>"), std::string::npos) << example;
    }
}
#else
TEST_F(HelpExamples, ShowHowToAuditWhatFontconfigLists) {
    EXPECT_EQ(help_.examplesHeading, "Examples:");
    EXPECT_NE(std::find(help_.examples.begin(), help_.examples.end(),
                        "fc-list : family | quorvale-scan --names -"),
              help_.examples.end());
}
#endif

} // namespace
} // namespace quorvale::test
