// SPDX-License-Identifier: MIT
// Times for people: a UTC time read, and shown at an offset.

#include "base/local_time.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

using std::chrono::minutes;

struct ShownCase {
    const char* name;
    const char* utc;
    int offsetMinutes;
    const char* shown;
};

TEST(LocalTime, ShowsTheMomentAtItsOffset) {
    const ShownCase cases[] = {
        {"Shanghai", "2026-12-31T13:30:00Z", 480, "2026-12-31 21:30 +08:00"},
        {"UTC itself", "2026-12-31T13:30:59Z", 0, "2026-12-31 13:30 +00:00"},
        {"into the next year", "2026-12-31T20:15:00Z", 480, "2027-01-01 04:15 +08:00"},
        {"behind UTC, half an hour", "2027-01-01T01:00:00Z", -210, "2026-12-31 21:30 -03:30"},
        {"a quarter-hour zone", "2026-06-01T00:00:00Z", 345, "2026-06-01 05:45 +05:45"},
        {"a leap day", "2028-02-28T23:00:00Z", 60, "2028-02-29 00:00 +01:00"},
    };
    for (const ShownCase& c : cases) {
        const std::optional<std::chrono::sys_seconds> when = parseUtcTime(c.utc);
        ASSERT_TRUE(when) << c.name;
        EXPECT_EQ(timeWithOffset(*when, minutes{c.offsetMinutes}), c.shown) << c.name;
    }
}

TEST(LocalTime, TextThatIsNoUtcTimeIsShownAsItIs) {
    for (const char* text :
         {"", "2026-12-31", "2026-12-31T13:30:00", "2026-12-31T13:30:00+08:00",
          "2026-02-30T00:00:00Z", "2026-12-31T24:00:00Z", "2026-1a-31T13:30:00Z", "yesterday"}) {
        EXPECT_FALSE(parseUtcTime(text)) << text;
        EXPECT_EQ(localTimeForPeople(text), text);
    }
}

} // namespace
} // namespace quorvale
