// SPDX-License-Identifier: MIT
// The session-wide lock is a named mutex in the session's own namespace,
// created already owned. Windows destroys it with the last handle, so a copy
// that crashes or is killed never leaves a stale lock behind.

#include "base/os_error.h"
#include "base/wide_text_windows.h"
#include "platform/single_instance.h"

#include <windows.h>

namespace quorvale {

Result<InstanceLock> acquireSingleInstance(std::string_view name) {
    // A backslash would move the name into another namespace ("Global\..."),
    // across sessions.
    if (name.empty() || name.find('\\') != std::string_view::npos) {
        return Failure{"\"" + std::string(name) + "\" is not a lock name"};
    }
    const std::wstring wideName = wideFromUtf8(name);
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, wideName.c_str());
    if (mutex == nullptr) {
        return Failure{"cannot create the mutex " + std::string(name) + ": " + lastErrorText()};
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return InstanceLock::AlreadyRunning;
    }
    // The handle is held on purpose, unreleased and unclosed, until the
    // process ends.
    return InstanceLock::Acquired;
}

} // namespace quorvale
