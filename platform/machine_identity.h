// SPDX-License-Identifier: MIT
#pragma once
// Which machine and user a report is from, and when it was made, so that the
// reports of a whole office can be told apart and merged. One file per
// system behind this header for the names; the environment may override them
// (QUORVALE_MACHINE, QUORVALE_USER) for fleets whose hosts share a name, and
// for tests.

#include <string>

namespace quorvale {

struct MachineIdentity {
    std::string machine; // the host name
    std::string user;    // the login name of whoever runs the program
};

MachineIdentity thisMachine();

// Now, as ISO 8601 in UTC to the second: "2026-12-15T20:44:35Z".
std::string currentTimeUtc();

// The names as the system gives them; empty where it gives none.
std::string systemHostName();
std::string systemUserName();

} // namespace quorvale
