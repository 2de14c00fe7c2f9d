#pragma once
// Runs the real quorvale-scan binary the way a shell would, and captures
// what it prints, for the process-level tests.

#include <filesystem>
#include <string>
#include <vector>

namespace quorvale::test {

struct ScanRun {
    std::vector<std::string> args;
    std::filesystem::path workingDirectory;
    std::filesystem::path standardInput = "/dev/null";
    std::vector<std::string> environment;   // NAME=value, added to the test's own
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

// A fresh, empty folder under the system's temporary folder, removed with
// the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace quorvale::test
