// SPDX-License-Identifier: MIT
#include "base/whole_file.h"
#include "register/licence_register.h"

namespace quorvale::licences {
namespace {

// A register of thousands of licences is well under a megabyte.
const ExpectedFile kRegisterFile{64u << 20,
                                 "it is far larger than a licence register (over 64 MiB)",
                                 "it is a folder (expected a licences.toml or .csv file)"};

bool namesCsv(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    }
    return end == ".csv";
}

} // namespace

Result<LicenceRegister> readLicenceRegister(const std::string& path) {
    if (namesCsv(path)) {
        return readLicenceRegisterCsv(path);
    }
    const Result<std::string> text = readWholeFile(path, kRegisterFile);
    if (!text) {
        return Failure{path + ": " + text.error()};
    }
    return parseLicenceRegisterToml(*text, path);
}

Result<LicenceRegister> readLicenceRegisterCsv(const std::string& path) {
    const Result<std::string> text = readWholeFile(path, kRegisterFile);
    if (!text) {
        return Failure{path + ": " + text.error()};
    }
    return parseLicenceRegisterCsv(*text, path);
}

} // namespace quorvale::licences
