// SPDX-License-Identifier: MIT
#include "text/delimited_fields.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvale {
namespace {

struct FieldsCase {
    std::string name;
    std::string line;
    char separator;
    std::vector<std::string> fields;
};

class DelimitedFieldsTable : public testing::TestWithParam<FieldsCase> {};

// Empty fields are kept, so that a table's reader counts what was written;
// blanks, tabs and a Windows line end never become part of a field.
TEST_P(DelimitedFieldsTable, GivesEachFieldTrimmed) {
    const FieldsCase& row = GetParam();
    const std::vector<std::string_view> fields = delimitedFields(row.line, row.separator);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), row.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DelimitedFieldsTable,
    testing::Values(FieldsCase{"RuleLine",
                               "grant | en | free for any use | wild",
                               '|',
                               {"grant", "en", "free for any use", "wild"}},
                    FieldsCase{"EmptyFieldsKept", "a||b|", '|', {"a", "", "b", ""}},
                    FieldsCase{
                        "TabsAndCarriageReturn", "\tsource\t|\tkey \r", '|', {"source", "key"}},
                    FieldsCase{"NoSeparator", "  one field  ", '|', {"one field"}},
                    FieldsCase{"EmptyLine", "", '|', {""}},
                    FieldsCase{"OtherNames",
                               "Noto Sans SC; Source Han Sans;",
                               ';',
                               {"Noto Sans SC", "Source Han Sans", ""}}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace quorvale
