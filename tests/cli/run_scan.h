// SPDX-License-Identifier: MIT
#pragma once
// Runs the real quorvale-scan binary the way a shell would, and captures
// what it prints, for the process-level tests.

#include "tests/fixtures/temporary_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quorvale::test {

struct ScanRun {
    std::vector<std::string> args;
    std::filesystem::path workingDirectory;
    std::filesystem::path standardInput = "/dev/null"; // empty: closed, as with <&-
    std::vector<std::string> environment;              // NAME=value, added to the test's own
    std::vector<std::string> commandPrefix; // run through another program, such as setpriv
};

struct ScanResult {
    int exitStatus = -1; // -1 when the program did not exit normally (a crash)
    std::string out;
    std::string err;
};

ScanResult runScan(const ScanRun& run);
// Runs `command` instead of quorvale-scan, with the rest of `run`'s settings.
ScanResult runCommand(const std::vector<std::string>& command, const ScanRun& run);
// The path of the quorvale-scan under test.
std::string scanBinary();

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& contents);

} // namespace quorvale::test
