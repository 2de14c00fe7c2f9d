// SPDX-License-Identifier: MIT
#include "quorvale_process.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorvale::test {

namespace {

using namespace std::chrono_literals;

std::string inherited(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

template <typename Condition> bool waitFor(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

} // namespace

Session::Session() : root_(folder_.path()) {
    std::filesystem::create_directory(root_ / "runtime");
    std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all);
    environment_ = {
        {"PATH", inherited("PATH", "/usr/bin:/bin")},
        {"HOME", inherited("HOME", "/tmp")},
        {"LANG", "C.UTF-8"},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
    };
}

Session::~Session() {
    killAll();
}

Copy Session::start(const std::vector<std::string>& arguments) {
    Copy copy;
    const std::string index = std::to_string(started_++);
    copy.stdoutFile = root_ / ("stdout-" + index);
    copy.stderrFile = root_ / ("stderr-" + index);
    ProcessLaunch launch{.command = {QUORVALE_BINARY},
                         .standardOutput = copy.stdoutFile,
                         .standardError = copy.stderrFile,
                         .onlyTheEnvironmentGiven = true};
    launch.command.insert(launch.command.end(), arguments.begin(), arguments.end());
    for (const auto& [name, value] : environment_) {
        launch.environment.push_back(name + "=" + value);
    }
    ChildProcess child(launch);
    copy.pid = child.id();
    running_.emplace(copy.pid, std::move(child));
    return copy;
}

void Session::killAll() {
    running_.clear(); // each kills its process as it goes
}

std::optional<int> Session::waitForExit(Copy& copy, std::chrono::milliseconds timeout) {
    const auto child = running_.find(copy.pid);
    if (child == running_.end()) {
        return std::nullopt;
    }
    const std::optional<int> status = child->second.waitForExit(timeout);
    if (status) {
        running_.erase(child);
    }
    return status;
}

bool Session::isRunning(const Copy& copy) {
    const auto child = running_.find(copy.pid);
    if (child == running_.end()) {
        return false;
    }
    if (child->second.isRunning()) {
        return true;
    }
    running_.erase(child);
    return false;
}

bool holdsFileLock(pid_t pid) {
    // Lines read "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF".
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access;
        pid_t owner = 0;
        if (fields >> number >> kind >> mode >> access >> owner && kind == "FLOCK" &&
            owner == pid) {
            return true;
        }
    }
    return false;
}

bool waitUntilHoldsFileLock(pid_t pid, std::chrono::milliseconds timeout) {
    return waitFor([pid] { return holdsFileLock(pid); }, timeout);
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quorvale::test
