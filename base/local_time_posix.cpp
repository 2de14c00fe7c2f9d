// SPDX-License-Identifier: MIT
#include "base/local_time.h"

#include <ctime>

namespace quorvale {

std::chrono::minutes localUtcOffset(std::chrono::sys_seconds when) {
    // Seconds as they are: through the system clock's nanoseconds a moment
    // after 2262 (a report may say any year) would overflow.
    const auto moment = static_cast<std::time_t>(when.time_since_epoch().count());
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return std::chrono::minutes{0};
    }
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds{local.tm_gmtoff});
}

} // namespace quorvale
