// SPDX-License-Identifier: MIT
#include "audit/name_list.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

using namespace std::string_literals;

// Checks two readers of font names. parseNameList takes the text of a whole list and returns the
// names it accepts, with a numbered problem for each bad line; familyOfListedLine takes one line
// and a database and splits the line into a family's name and its other names. Each has a table of
// cases whose description is what GoogleTest prints for it.
struct NameListCase {
    std::string description;
    std::string text;
    std::vector<std::string> names;
    std::vector<NameListProblem> problems;
};

std::ostream& operator<<(std::ostream& out, const NameListCase& c) {
    return out << c.description;
}

class NameListTable : public testing::TestWithParam<NameListCase> {};

TEST_P(NameListTable, ReadsNamesAndReportsBadLines) {
    const NameList list = parseNameList(GetParam().text);
    EXPECT_EQ(list.names, GetParam().names);
    EXPECT_EQ(list.problems, GetParam().problems);
}

// One byte over the limit of 4096, which gives the 4097 in the expected message. Parentheses are
// needed: braces would make a string of two characters.
const std::string kLongLine(kLongestName + 1, 'x');

// The s suffix on the NUL case keeps the bytes after the NUL; a plain literal would end at "Ari".
// The C1 case is split in two literals because "\x9B2" would read the 2 as one more hex digit. The
// over-long line ends in CR LF, and its reported length counts neither byte.
INSTANTIATE_TEST_SUITE_P(
    Lists, NameListTable,
    testing::Values(
        NameListCase{"plain", "Arial\nTahoma\n", {"Arial", "Tahoma"}, {}},
        NameListCase{"no final line end", "Arial\nTahoma", {"Arial", "Tahoma"}, {}},
        NameListCase{
            "byte order mark and CR LF", "\xEF\xBB\xBF宋体\r\nArial\r\n", {"宋体", "Arial"}, {}},
        // Blanks and tabs around a name are dropped, those inside it kept.
        NameListCase{"blank lines skipped, names trimmed",
                     "\n  \r\n Arial \n\t\nMicrosoft YaHei\n\tSimSun \t\r\n",
                     {"Arial", "Microsoft YaHei", "SimSun"},
                     {}},
        NameListCase{"duplicates kept", "Arial\nArial\n", {"Arial", "Arial"}, {}},
        NameListCase{"empty", "", {}, {}},
        NameListCase{"only a byte order mark", "\xEF\xBB\xBF", {}, {}},
        NameListCase{"invalid UTF-8 names its line",
                     "Arial\n\xC3\x28\nTahoma\n",
                     {"Arial", "Tahoma"},
                     {{2, "is not valid UTF-8"}}},
        NameListCase{"Latin-1 is not UTF-8", "Caf\xE9\n", {}, {{1, "is not valid UTF-8"}}},
        NameListCase{
            "embedded NUL", "Ari\0al\nTahoma\n"s, {"Tahoma"}, {{1, "contains a NUL byte"}}},
        NameListCase{"control character",
                     "Evil\x1B[2J\nTahoma\n",
                     {"Tahoma"},
                     {{1, "contains a control character"}}},
        NameListCase{"C1 control character",
                     "Evil\xC2\x9B"
                     "2J\nTahoma\n",
                     {"Tahoma"},
                     {{1, "contains a control character"}}},
        NameListCase{"over-long line",
                     "Tahoma\r\n" + kLongLine + "\r\n",
                     {"Tahoma"},
                     {{2, "is 4097 bytes long; a font name has at most 4096"}}},
        NameListCase{"longest name accepted",
                     std::string(kLongestName, 'x'),
                     {std::string(kLongestName, 'x')},
                     {}}),
    test::PrintedCaseName());

struct ListedLineCase {
    std::string description;
    std::string line;
    FontFamily family;
};

std::ostream& operator<<(std::ostream& out, const ListedLineCase& c) {
    return out << c.description;
}

class ListedLineTable : public testing::TestWithParam<ListedLineCase> {};

TEST_P(ListedLineTable, GivesTheFontsNames) {
    // The database holds one record, whose name has a real backslash in it. That lets the table
    // set a line the database knows as it stands, "Back\slash", against one it does not,
    // "Back\slash2", which loses the backslash as an escape.
    const LicenceDatabase database =
        LicenceDatabase::fromText("\"cn_name\":\"Back\\slash\",\"en_name\":\"Back\\slash\",未知\n");
    EXPECT_EQ(familyOfListedLine(GetParam().line, database), GetParam().family);
}

// An escaped comma belongs to the name and does not split it, so "A\,B" is the one name "A,B".
// Repeats are found without regard to case: "dejavu sans" is dropped after "DejaVu Sans". A line
// of commas alone leaves no pieces, so the line itself becomes the name.
INSTANTIATE_TEST_SUITE_P(
    Lines, ListedLineTable,
    testing::Values(
        ListedLineCase{"one name", "Arial", {"Arial", {}}},
        ListedLineCase{"fc-list joins a family's names", "SimSun,宋体", {"SimSun", {"宋体"}}},
        ListedLineCase{"blanks around each name", "SimSun , 宋体", {"SimSun", {"宋体"}}},
        ListedLineCase{"fc-list's escapes undone",
                       "FZMiaoWuS\\-R\\-GB,A\\,B,C\\:D,E\\\\F",
                       {"FZMiaoWuS-R-GB", {"A,B", "C:D", "E\\F"}}},
        ListedLineCase{"a name the database knows whole", "Back\\slash", {"Back\\slash", {}}},
        ListedLineCase{"escapes undone when it does not", "Back\\slash2", {"Backslash2", {}}},
        ListedLineCase{"repeats and empty pieces dropped",
                       "DejaVu Sans,,dejavu sans,DejaVu Sans Light,",
                       {"DejaVu Sans", {"DejaVu Sans Light"}}},
        ListedLineCase{"only commas", ",,", {",,", {}}}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale
