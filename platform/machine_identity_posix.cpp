// SPDX-License-Identifier: MIT
#include "platform/machine_identity.h"

#include <pwd.h>
#include <unistd.h>

namespace quorvale {

std::string systemHostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

// The account the program runs as, rather than $USER, which su and sudo
// may leave behind.
std::string systemUserName() {
    if (const passwd* account = getpwuid(geteuid()); account != nullptr && account->pw_name) {
        return account->pw_name;
    }
    return {};
}

} // namespace quorvale
