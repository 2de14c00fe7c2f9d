// SPDX-License-Identifier: MIT
#include "base/local_time.h"

#include <cstdio>

namespace quorvale {
namespace {

// The digits of text[from, from + count) as a number; nothing unless all are
// digits.
std::optional<int> digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    // No bounds are checked here: the caller must have made sure that the text reaches from +
    // count. Signs and blanks are refused like any other non-digit.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<std::chrono::sys_seconds> parseUtcTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const std::optional<int> year = digitsAt(text, 0, 4);
    const std::optional<int> month = digitsAt(text, 5, 2);
    const std::optional<int> day = digitsAt(text, 8, 2);
    const std::optional<int> hour = digitsAt(text, 11, 2);
    const std::optional<int> minute = digitsAt(text, 14, 2);
    const std::optional<int> second = digitsAt(text, 17, 2);
    // Second 60 is let through for a leap second; the sum below carries it over, so 23:59:60
    // becomes 00:00:00 of the next day.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 ||
        *second > 60) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Catches what the digits alone allow: month 13, day 00, or 29 February in a year that is not
    // a leap year.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date} + std::chrono::hours{*hour} + std::chrono::minutes{*minute} +
           std::chrono::seconds{*second};
}

std::string timeWithOffset(std::chrono::sys_seconds when, std::chrono::minutes offset) {
    using namespace std::chrono;
    // The offset is added first, so the date moves with the clock: 00:30 UTC at -60 minutes is
    // 23:30 of the day before. floor() rounds down before 1970 too, where a cast would round
    // towards zero and leave a negative time of day.
    const auto local = floor<minutes>(when + offset);
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    const long long ahead = offset.count();
    // The sign is printed apart from the size, for -30 / 60 is 0 and would lose it: -30 gives
    // -00:30, and -210 gives -03:30.
    const long long size = ahead < 0 ? -ahead : ahead;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d %c%02lld:%02lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), ahead < 0 ? '-' : '+', size / 60,
                  size % 60);
    return text;
}

std::string localTimeForPeople(std::string_view utc) {
    const std::optional<std::chrono::sys_seconds> when = parseUtcTime(utc);
    // Text that is not a UTC time in the expected form is shown unchanged.
    if (!when) {
        return std::string(utc);
    }
    // The offset is asked for the moment shown, not for now, since summer time can make the two
    // differ.
    return timeWithOffset(*when, localUtcOffset(*when));
}

} // namespace quorvale
