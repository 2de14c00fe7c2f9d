// SPDX-License-Identifier: MIT
#pragma once
// Which machine and user a report is from, and when it was made, so that the
// reports of a whole office can be told apart and merged. The names are the
// system's (base/this_machine.h) unless the environment overrides them
// (QUORVALE_MACHINE, QUORVALE_USER), as it does for the licence register's
// seat holders: for fleets whose hosts share a name, and for tests.

#include <string>

namespace quorvale {

struct MachineIdentity {
    std::string machine; // the host name
    std::string user;    // the login name of whoever runs the program
};

MachineIdentity thisMachine();

// Now, as ISO 8601 in UTC to the second: "2026-12-15T20:44:35Z".
std::string currentTimeUtc();

} // namespace quorvale
