// SPDX-License-Identifier: MIT
#include "run_scan.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvale::test {
namespace {

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// In the child only: set up its files and folder, then become the program.
[[noreturn]] void becomeScan(const ScanRun& run, std::vector<std::string> command, int out,
                             int err) {
    const bool closeInput = run.standardInput.empty();
    const int in = closeInput ? -1 : ::open(run.standardInput.c_str(), O_RDONLY);
    if ((!closeInput && (in < 0 || ::dup2(in, 0) < 0)) || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(run.workingDirectory.c_str()) != 0) {
        ::_exit(127);
    }
    if (closeInput) {
        ::close(0);
    }
    for (const std::string& variable : run.environment) {
        const std::size_t equals = variable.find('=');
        ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    std::vector<char*> argv = pointersTo(command);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

} // namespace

std::string scanBinary() {
    return QUORVALE_SCAN_BINARY;
}

ScanResult runScan(const ScanRun& run) {
    std::vector<std::string> command = run.commandPrefix;
    command.push_back(scanBinary());
    command.insert(command.end(), run.args.begin(), run.args.end());
    return runCommand(command, run);
}

ScanResult runCommand(const std::vector<std::string>& command, const ScanRun& run) {
    const TemporaryFolder captures;
    const auto outPath = captures.path() / "out";
    const auto errPath = captures.path() / "err";
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t child = ::fork();
    if (child == 0) {
        becomeScan(run, command, out, err);
    }
    ::close(out);
    ::close(err);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        throw std::runtime_error("cannot run quorvale-scan");
    }
    ScanResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace quorvale::test
