// SPDX-License-Identifier: MIT
#include "platform/font_families.h"
#include "tests/fixtures/case_names.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

struct LocaleCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const LocaleCase& c) {
    const std::pair<const char*, const char*> variables[] = {{"LANGUAGE", c.language},
                                                             {"LC_ALL", c.lcAll},
                                                             {"LC_MESSAGES", c.lcMessages},
                                                             {"LANG", c.lang}};
    bool any = false;
    for (const auto& [name, value] : variables) {
        if (value != nullptr) {
            out << (any ? " " : "") << name << "=" << value;
            any = true;
        }
    }
    return any ? out : out << "nothing set";
}

class UserLanguage : public ::testing::TestWithParam<LocaleCase> {};

void setOrUnset(const char* variable, const char* value) {
    if (value == nullptr) {
        ::unsetenv(variable);
    } else {
        ::setenv(variable, value, 1);
    }
}

TEST_P(UserLanguage, FirstSetVariableGivesTheTag) {
    const LocaleCase& c = GetParam();
    setOrUnset("LANGUAGE", c.language);
    setOrUnset("LC_ALL", c.lcAll);
    setOrUnset("LC_MESSAGES", c.lcMessages);
    setOrUnset("LANG", c.lang);
    EXPECT_EQ(userLanguage(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, UserLanguage,
    ::testing::Values(LocaleCase{nullptr, nullptr, nullptr, nullptr, "en"},
                      LocaleCase{nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh-cn"},
                      LocaleCase{"zh_TW:en", "de_DE.UTF-8", nullptr, "zh_CN.UTF-8", "zh-tw"},
                      LocaleCase{"", "", "ja_JP.eucJP@x", "zh_CN.UTF-8", "ja-jp"},
                      LocaleCase{nullptr, "C", nullptr, "zh_CN.UTF-8", "en"},
                      LocaleCase{nullptr, "POSIX", nullptr, nullptr, "en"},
                      LocaleCase{nullptr, nullptr, nullptr, "en_GB", "en-gb"}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale
