// SPDX-License-Identifier: MIT
#include "base/local_time.h"

#include <ctime>

namespace quorvale {

std::chrono::minutes localUtcOffset(std::chrono::sys_seconds when) {
    const std::time_t moment = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return std::chrono::minutes{0};
    }
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds{local.tm_gmtoff});
}

} // namespace quorvale
