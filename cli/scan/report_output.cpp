#include "cli/scan/report_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorvale {
namespace {

std::string lastErrorText() {
    return std::strerror(errno);
}

// Writes everything or reports why not; write() may write less than asked.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkstemp creates files readable by the owner only; a report is an ordinary
// file and gets the permissions the user's umask gives new files.
void giveOrdinaryPermissions(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

} // namespace

// Devices and pipes (-o /dev/stdout, a FIFO) cannot be replaced, only written to.
std::string writeInPlace(const std::string& path, std::string_view contents) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return path + ": cannot open it: " + lastErrorText();
    }
    std::string problem;
    if (!writeAll(fd, contents)) {
        problem = path + ": cannot write the report: " + lastErrorText();
    }
    ::close(fd);
    return problem;
}

// Renaming over a symbolic link would replace the link; the report belongs
// where it points.
std::filesystem::path resolvedTarget(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error) {
            return resolved;
        }
    }
    return path;
}

std::string replaceFile(const std::string& path, std::string_view contents) {
    const std::filesystem::path target = resolvedTarget(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return path + ": cannot create a file in its folder: " + lastErrorText();
    }
    temporary = name.data();
    giveOrdinaryPermissions(fd);
    std::string problem;
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        problem = path + ": cannot write the report: " + lastErrorText();
    }
    if (::close(fd) != 0 && problem.empty()) {
        problem = path + ": cannot write the report: " + lastErrorText();
    }
    if (problem.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        problem = path + ": cannot put the report in place: " + lastErrorText();
    }
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
    }
    return problem;
}

std::string writeFileAtomically(const std::string& path, std::string_view contents) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return path + ": is a folder, not a file";
        }
        if (!S_ISREG(info.st_mode)) {
            return writeInPlace(path, contents);
        }
    }
    return replaceFile(path, contents);
}

std::string writeToStandardOutput(std::string_view contents) {
    if (!writeAll(STDOUT_FILENO, contents)) {
        return "standard output: cannot write the report: " + lastErrorText();
    }
    return {};
}

} // namespace quorvale
