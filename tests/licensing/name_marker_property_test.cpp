// SPDX-License-Identifier: MIT
// A restriction written into a font's own names: every name marker of
// licensing/rules/use-statements.txt, written as a font maker would write
// it into a family, style, full, typographic or WWS name (as words, glued in
// CamelCase, after a hyphen or an underscore, in capitals), beside a free
// licence, never gives "free"; a name whose words are only design words
// ("Free Sans", "Libre", "Open") stays free. Read through the face reader,
// as the programs read fonts.

#include "fontfiles/face_reader.h"
#include "licensing/name_markers.h"
#include "tests/sfnt/sfnt_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

std::string_view embeddedUseStatementsText();

namespace {

using sfnt::NameRecord;

constexpr std::array<std::uint16_t, 6> kOwnNames = {1, 2, 4, 16, 17, 21};
constexpr std::string_view kOfl = "This Font Software is licensed under the SIL Open Font "
                                  "License, Version 1.1.";

// The markers as the rule file writes them.
std::vector<std::string> markers() {
    std::vector<std::string> found;
    std::istringstream lines{std::string(embeddedUseStatementsText())};
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("name-marker |")) {
            continue;
        }
        const std::size_t from = line.find('|', line.find('|') + 1) + 1;
        const std::size_t to = line.find('|', from);
        std::string marker = line.substr(from, to - from);
        marker.erase(0, marker.find_first_not_of(' '));
        marker.erase(marker.find_last_not_of(' ') + 1);
        found.push_back(marker);
    }
    return found;
}

bool isAsciiWord(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string capitalised(std::string_view words, bool glued) {
    std::string out;
    bool start = true;
    for (const char c : words) {
        if (c == ' ') {
            start = true;
            if (!glued) {
                out.push_back(' ');
            }
            continue;
        }
        out.push_back(start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        start = false;
    }
    return out;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

std::string hyphenated(std::string text) {
    for (char& c : text) {
        c = c == ' ' ? '-' : c;
    }
    return text;
}

// The ways a maker writes a marker into a name.
std::vector<std::string> namesWith(const std::string& marker) {
    if (!isAsciiWord(marker)) {
        return {"Example " + marker, "示例黑体" + marker, "Example-" + marker};
    }
    return {"Example Sans " + capitalised(marker, false), "ExampleSans" + capitalised(marker, true),
            "ExampleSans-" + capitalised(marker, true), "Example_Sans_" + capitalised(marker, true),
            upper("Example Sans " + marker),
            // Capitals glued with nothing between them cannot be read as
            // words ("INDUSTRIAL" holds "trial"): a separator is needed.
            "EXAMPLE-SANS-" + upper(hyphenated(marker))};
}

FontFileReading readFontNamed(std::uint16_t nameId, const std::string& name) {
    std::vector<NameRecord> records = {NameRecord::windows(1, "Statement Sans"),
                                       NameRecord::windows(2, "Regular"),
                                       NameRecord::windows(4, "Statement Sans Regular"),
                                       NameRecord::windows(6, "StatementSans-Regular"),
                                       NameRecord::windows(13, std::string(kOfl))};
    bool replaced = false;
    for (NameRecord& record : records) {
        if (record.nameId == nameId) {
            record = NameRecord::windowsIn(0x0409, nameId, name);
            replaced = true;
        }
    }
    if (!replaced) {
        records.push_back(NameRecord::windowsIn(0x0409, nameId, name));
    }
    static const FaceReader reader = FaceReader::start().value();
    return reader.readBytes(sfnt::fontWithNameTable(sfnt::nameTable(records)));
}

TEST(NameMarkerProperty, AMarkedNameIsNeverFreeBesideAFreeLicence) {
    const std::vector<std::string> all = markers();
    ASSERT_GT(all.size(), 10u) << "the rule file holds no name markers";
    std::vector<std::string> failures;
    int checked = 0;
    for (const std::string& marker : all) {
        for (const std::string& name : namesWith(marker)) {
            for (const std::uint16_t nameId : kOwnNames) {
                const FontFileReading reading = readFontNamed(nameId, name);
                ++checked;
                ASSERT_EQ(reading.faces.size(), 1u) << name;
                if (reading.faces.front().licence.verdict == LicenceVerdict::Free) {
                    failures.push_back("\"" + name + "\" in ID " + std::to_string(nameId));
                }
            }
        }
    }
    std::string listed;
    for (std::size_t at = 0; at < failures.size() && at < 40; ++at) {
        listed += "\n  " + failures[at];
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " free:" << listed;
}

// A Mac record of a name beside a Windows record of that name in the same
// language is not the font's name, yet what it says of use still counts.
TEST(NameMarkerProperty, AMarkedMacTwinOfANameIsNeverFree) {
    for (const std::string& marker : markers()) {
        if (!isAsciiWord(marker)) {
            continue; // the Mac record here is Mac Roman
        }
        for (const std::uint16_t nameId : kOwnNames) {
            const std::vector<NameRecord> records = {
                NameRecord::windows(1, "Statement Sans"),
                NameRecord::windows(2, "Regular"),
                NameRecord::windows(4, "Statement Sans Regular"),
                NameRecord::windows(13, std::string(kOfl)),
                NameRecord::windows(nameId, "Example"),
                NameRecord::mac(nameId, "Example " + capitalised(marker, false))};
            static const FaceReader reader = FaceReader::start().value();
            const FontFileReading reading =
                reader.readBytes(sfnt::fontWithNameTable(sfnt::nameTable(records)));
            ASSERT_EQ(reading.faces.size(), 1u);
            EXPECT_NE(reading.faces.front().licence.verdict, LicenceVerdict::Free)
                << marker << " in the Mac twin of ID " << nameId;
        }
    }
}

TEST(NameMarkerProperty, DesignWordsInANameMarkNothing) {
    for (const std::string name : {"Free Sans", "FreeSerif", "Libre Baskerville", "Open Sans",
                                   "OpenSans-Regular", "Demos Display", "Personality Script",
                                   "Trialog", "Commercial Script", "Evaluator Mono"}) {
        for (const std::uint16_t nameId : kOwnNames) {
            const FontFileReading reading = readFontNamed(nameId, name);
            ASSERT_EQ(reading.faces.size(), 1u) << name;
            EXPECT_EQ(reading.faces.front().licence.verdict, LicenceVerdict::Free)
                << "\"" << name << "\" in ID " << nameId << ": "
                << reading.faces.front().licence.reason;
        }
    }
}

struct WordsCase {
    std::string name;
    std::string written;
    std::string words;
};

class FontNameWords : public testing::TestWithParam<WordsCase> {};

TEST_P(FontNameWords, SplitCamelCaseSeparatorsAndDigits) {
    EXPECT_EQ(wordsOfFontName(GetParam().written), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontNameWords,
    testing::Values(WordsCase{"CamelCase", "FooFont-NonCommercial", "foo font non commercial"},
                    WordsCase{"Capitals", "DEMOFont2", "demo font 2"},
                    WordsCase{"Underscores", "Foo_Personal_Use_Only", "foo personal use only"},
                    WordsCase{"GluedWords", "PersonalUseOnly", "personal use only"},
                    WordsCase{"Chinese", "示例黑体-试用版", "示例黑体 试用版"}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace quorvale
