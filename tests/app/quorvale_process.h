// SPDX-License-Identifier: MIT
#pragma once
// Starts copies of the real Quorvale program in one private session: a
// runtime directory of its own (mode 0700) and Qt's offscreen platform, so
// no window appears and no copy the user runs interferes.

#include "tests/fixtures/child_process.h"
#include "tests/fixtures/temporary_folder.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quorvale::test {

struct Copy {
    pid_t pid = -1;
    std::filesystem::path stdoutFile;
    std::filesystem::path stderrFile;
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The environment every copy gets; change it before starting copies.
    std::map<std::string, std::string>& environment() { return environment_; }

    // Started with `arguments` after the program's name.
    Copy start(const std::vector<std::string>& arguments = {});
    // Kills every copy started that has not been waited for.
    void killAll();
    // The exit status (-1 when killed), or nothing when the copy still runs
    // after `timeout` or was waited for already.
    std::optional<int> waitForExit(Copy& copy, std::chrono::milliseconds timeout);
    bool isRunning(const Copy& copy);

private:
    TemporaryFolder folder_;
    std::filesystem::path root_;
    std::map<std::string, std::string> environment_;
    std::map<pid_t, ChildProcess> running_; // started and not yet waited for
    int started_ = 0;
};

// True once `pid` holds a whole-file lock (flock), as a copy does from the
// moment it knows it is the only one.
bool holdsFileLock(pid_t pid);
bool waitUntilHoldsFileLock(pid_t pid, std::chrono::milliseconds timeout);

std::string contentsOf(const std::filesystem::path& file);

} // namespace quorvale::test
