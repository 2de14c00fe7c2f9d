// SPDX-License-Identifier: MIT
#include "quorvale_process.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, copy.stdoutFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, copy.stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> entries;
    for (const auto& [name, value] : environment_) {
        entries.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> words{QUORVALE_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const std::string& program = words.front();

    const int error =
        ::posix_spawn(&copy.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    running_.push_back(copy.pid);
    return copy;
}

void Session::killAll() {
    for (const pid_t pid : running_) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    running_.clear();
}

std::optional<int> Session::waitForExit(Copy& copy, std::chrono::milliseconds timeout) {
    int status = 0;
    const bool exited =
        waitFor([&] { return ::waitpid(copy.pid, &status, WNOHANG) == copy.pid; }, timeout);
    if (!exited) {
        return std::nullopt;
    }
    std::erase(running_, copy.pid);
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + WTERMSIG(status);
}

bool Session::isRunning(const Copy& copy) {
    if (std::find(running_.begin(), running_.end(), copy.pid) == running_.end()) {
        return false;
    }
    if (::waitpid(copy.pid, nullptr, WNOHANG) == 0) {
        return true;
    }
    std::erase(running_, copy.pid);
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
