// SPDX-License-Identifier: MIT
// The local offset as the system gives it for a moment, daylight saving time
// included, under zones set through TZ (POSIX rules need no time zone
// database).

#include "base/local_time.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

struct ZoneCase {
    const char* zone;
    const char* utc;
    int offsetMinutes;
};

TEST(LocalOffset, IsTheZonesAtThatMoment) {
    const ZoneCase cases[] = {
        {"CST-8", "2026-12-31T13:30:00Z", 480},
        {"UTC0", "2026-12-31T13:30:00Z", 0},
        {"EST5EDT,M3.2.0,M11.1.0", "2026-01-15T12:00:00Z", -300},
        {"EST5EDT,M3.2.0,M11.1.0", "2026-07-15T12:00:00Z", -240},
        {"IST-5:30", "2026-07-15T12:00:00Z", 330},
        // Past what the system clock's nanoseconds hold (2262): a report
        // may say any year.
        {"CST-8", "7579-12-07T10:00:00Z", 480},
        {"CST-8", "9999-12-31T23:59:59Z", 480},
    };
    for (const ZoneCase& c : cases) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        EXPECT_EQ(localUtcOffset(*parseUtcTime(c.utc)).count(), c.offsetMinutes)
            << c.zone << " at " << c.utc;
    }
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    EXPECT_EQ(localTimeForPeople("2026-12-31T13:30:00Z"), "2026-12-31 21:30 +08:00");
    ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace quorvale
