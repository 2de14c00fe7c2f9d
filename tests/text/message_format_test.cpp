// SPDX-License-Identifier: MIT
// Numbered places in a message, replaced wherever a translation puts them.

#include "text/message_format.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

struct MessageCase {
    const char* name;
    const char* pattern;
    std::initializer_list<std::string_view> values;
    const char* expected;
};

TEST(MessageFormat, ReplacesEachPlaceAndKeepsTheRest) {
    const MessageCase cases[] = {
        {"in order", "{0} of {1} fonts", {"3", "7"}, "3 of 7 fonts"},
        {"moved by a translation",
         "共 {1} 个字体，其中 {0} 个",
         {"3", "7"},
         "共 7 个字体，其中 3 个"},
        {"used twice", "{0}: {0}", {"x"}, "x: x"},
        {"a place with no value is kept", "{0} and {2}", {"a"}, "a and {2}"},
        {"a brace that starts no place", "{not} {0", {"a"}, "{not} {0"},
        {"a value holding a place is not read again", "{0}", {"{0}"}, "{0}"},
        {"ten places and more",
         "{10}",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"},
         "ten"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(formatMessage(c.pattern, c.values), c.expected) << c.name;
    }
}

} // namespace
} // namespace quorvale
