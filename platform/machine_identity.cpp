// SPDX-License-Identifier: MIT
#include "platform/machine_identity.h"

#include "base/this_machine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quorvale {
namespace {

std::string overridden(const char* variable, std::string fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
        return value;
    }
    return fallback.empty() ? std::string("unknown") : fallback;
}

} // namespace

MachineIdentity thisMachine() {
    return {overridden("QUORVALE_MACHINE", thisMachineName()),
            overridden("QUORVALE_USER", thisUserName())};
}

std::string currentTimeUtc() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

} // namespace quorvale
