// SPDX-License-Identifier: MIT
// The one CSV writer and reader: what a report writes, the register's
// import reads back cell for cell, whatever the cells hold.

#include "tests/fixtures/case_names.h"
#include "text/csv_field.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

struct RoundTrip {
    std::string name;
    std::vector<std::string> cells;
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class CsvRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CsvRoundTrip, ReadsBackWhatItWrote) {
    const RoundTrip& c = GetParam();
    std::string text;
    appendCsvRow(text, {"first", "second"});
    appendCsvRow(text, c.cells);
    const auto read = readCsvRecords(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<CsvRecord>>(read));
    const std::vector<CsvRecord>& records = std::get<std::vector<CsvRecord>>(read);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].line, 1u);
    EXPECT_EQ(records[1].line, 2u);
    EXPECT_EQ(records[1].cells, c.cells);
}

INSTANTIATE_TEST_SUITE_P(Cells, CsvRoundTrip,
                         ::testing::Values(RoundTrip{"plain", {"Arial", "2"}},
                                           RoundTrip{"comma_and_quote", {"Song, \"Ming\"", "x"}},
                                           RoundTrip{"line_breaks", {"one\r\ntwo\nthree", ""}},
                                           RoundTrip{"chinese", {"宋体", "方正*"}},
                                           RoundTrip{"empty_first", {"", "b"}}),
                         test::PrintedCaseName());

TEST(CsvWriter, QuotesAFormulaSoASpreadsheetShowsItAsText) {
    std::string text;
    appendCsvRow(text, {"=HYPERLINK(\"x\")", "+1", "a,b"});
    EXPECT_EQ(text, "\"'=HYPERLINK(\"\"x\"\")\",'+1,\"a,b\"\r\n");
}

TEST(CsvReader, NamesTheLineOfAQuoteNeverClosed) {
    const auto read = readCsvRecords("id,seats\r\nok,1\r\n\"open,2\r\nmore\r\n");
    ASSERT_TRUE(std::holds_alternative<CsvMistake>(read));
    EXPECT_EQ(std::get<CsvMistake>(read).line, 3u);
}

TEST(CsvReader, LeavesOutBlankRecords) {
    const auto read = readCsvRecords("a,b\r\n,\r\n\r\nc,d");
    ASSERT_TRUE(std::holds_alternative<std::vector<CsvRecord>>(read));
    const std::vector<CsvRecord>& records = std::get<std::vector<CsvRecord>>(read);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].line, 4u);
}

} // namespace
} // namespace quorvale
