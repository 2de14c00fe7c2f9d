// SPDX-License-Identifier: MIT
#include "run_scan.h"

#include "tests/fixtures/child_process.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quorvale::test {

std::string scanBinary() {
    return QUORVALE_SCAN_BINARY;
}

ScanResult runScan(const ScanRun& run) {
    std::vector<std::string> command = run.commandPrefix;
    command.push_back(scanBinary());
    command.insert(command.end(), run.args.begin(), run.args.end());
    // The machine's own packages are none of a test's business: a root with
    // no package database, unless the test gives one.
    ScanRun withoutPackages = run;
    withoutPackages.environment.insert(withoutPackages.environment.begin(),
                                       "QUORVALE_PACKAGE_ROOT=/nonexistent/quorvale-test-root");
    return runCommand(command, withoutPackages);
}

ScanResult runCommand(const std::vector<std::string>& command, const ScanRun& run) {
    const TemporaryFolder captures;
    const auto outPath = captures.path() / "out";
    const auto errPath = captures.path() / "err";
    ChildProcess child({.command = command,
                        .workingDirectory = run.workingDirectory,
                        .standardInput = run.standardInput,
                        .standardOutput = outPath,
                        .standardError = errPath,
                        .environment = run.environment});
    ScanResult result;
    result.exitStatus = child.wait();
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
