// SPDX-License-Identifier: MIT
#include "base/sha256.h"
#include "base/utf8_path.h"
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

// Each licence's document, found beside the register when its path is
// relative, is read and its digest compared with the register's.
Result<LicenceRegister> withDocumentsChecked(Result<LicenceRegister> read,
                                             const std::string& path) {
    if (!read) {
        return read;
    }
    const std::filesystem::path folder = pathFromUtf8(path).parent_path();
    for (const OwnedLicence& licence : read->licences) {
        if (licence.documentPath.empty()) {
            continue;
        }
        const std::filesystem::path document = folder / pathFromUtf8(licence.documentPath);
        const std::string which = licence.source + ": licence \"" + licence.id +
                                  "\": its document " + licence.documentPath;
        const Result<std::string> digest = fileSha256(utf8FromPath(document));
        if (!digest) {
            read->documentProblems.push_back(which + " cannot be read: " + digest.error());
        } else if (!licence.documentSha256.empty() && *digest != licence.documentSha256) {
            read->documentProblems.push_back(which + " has SHA-256 " + *digest + " (expected " +
                                             licence.documentSha256 + ", as the register says)");
        }
    }
    return read;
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
    return withDocumentsChecked(parseLicenceRegisterToml(*text, path), path);
}

Result<LicenceRegister> readLicenceRegisterCsv(const std::string& path) {
    const Result<std::string> text = readWholeFile(path, kRegisterFile);
    if (!text) {
        return Failure{path + ": " + text.error()};
    }
    return withDocumentsChecked(parseLicenceRegisterCsv(*text, path), path);
}

} // namespace quorvale::licences
