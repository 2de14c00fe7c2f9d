// SPDX-License-Identifier: MIT
#include "base/local_time.h"

#include <windows.h>

namespace quorvale {
namespace {

// 100-nanosecond ticks between 1601-01-01 (FILETIME's epoch) and 1970-01-01.
constexpr long long kEpochTicks = 116444736000000000LL;
constexpr long long kTicksPerSecond = 10000000LL;

long long ticksOf(const FILETIME& time) {
    return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                  time.dwLowDateTime);
}

} // namespace

std::chrono::minutes localUtcOffset(std::chrono::sys_seconds when) {
    const long long ticks = when.time_since_epoch().count() * kTicksPerSecond + kEpochTicks;
    FILETIME utcFile{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FILETIME localFile{};
    // The zone's rule for that moment, daylight saving time included.
    if (!FileTimeToSystemTime(&utcFile, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ||
        !SystemTimeToFileTime(&local, &localFile)) {
        return std::chrono::minutes{0};
    }
    return std::chrono::minutes{(ticksOf(localFile) - ticks) / (kTicksPerSecond * 60)};
}

} // namespace quorvale
