#pragma once
// Lets one copy of the program run per user session. The lock is held until
// the process ends; the kernel lets go of it even when the process is killed.

#include <string_view>

namespace quorvale {

enum class InstanceLock {
    Acquired,       // this is the only copy: go on
    AlreadyRunning, // another copy holds the lock: end quietly
    Failed,         // the lock could not be taken at all: end quietly too
};

// Takes the session-wide lock called `name` ("Quorvale").
InstanceLock acquireSingleInstance(std::string_view name);

} // namespace quorvale
