// SPDX-License-Identifier: MIT
#pragma once
// Times for people. Reports for programs keep ISO 8601 in UTC
// ("2026-12-31T13:30:00Z"); a page or report a person reads shows the same
// moment in this computer's local time with its offset ("2026-12-31 21:30
// +08:00"), so that an office in Shanghai reads its own clock and still
// knows which zone it is. The offset at a moment (daylight saving time
// included) comes from the system: one file per system.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quorvale {

// "2026-12-31T13:30:00Z" as a moment; nothing for any other text.
std::optional<std::chrono::sys_seconds> parseUtcTime(std::string_view text);

// How far this computer's local time is ahead of UTC at `when`.
std::chrono::minutes localUtcOffset(std::chrono::sys_seconds when);

// "2026-12-31 21:30 +08:00": `when` shifted by `offset`, to the minute.
std::string timeWithOffset(std::chrono::sys_seconds when, std::chrono::minutes offset);

// An ISO 8601 UTC time in local time with the offset; any other text as it
// is (a report from elsewhere may hold anything).
std::string localTimeForPeople(std::string_view utc);

} // namespace quorvale
