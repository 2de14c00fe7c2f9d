// SPDX-License-Identifier: MIT
#pragma once
// Lets one copy of the program run per logon session. The lock is held
// until the process ends; the kernel lets go of it even when the process is
// killed.

#include "base/result.h"

#include <string_view>

namespace quorvale {

enum class InstanceLock {
    Acquired,       // this is the only copy: go on
    AlreadyRunning, // another copy holds the lock: end quietly
};

// Takes the session-wide lock called `name` ("Quorvale"). A failure when the
// lock cannot be taken at all: say why and end.
Result<InstanceLock> acquireSingleInstance(std::string_view name);

} // namespace quorvale
