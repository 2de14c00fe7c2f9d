// SPDX-License-Identifier: MIT
#include "base/sha256.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "base/whole_file.h"
#include "register/licence_register.h"

namespace quorvale::licences {
namespace {

// A register of thousands of licences is well under a megabyte.
// In the reader's words, so asked for once the language is set.
ExpectedFile registerFile() {
    return {64u << 20, tr("it is far larger than a licence register (over 64 MiB)"),
            tr("it is a folder (expected a licences.toml or .csv file)")};
}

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
        const Result<std::string> digest = fileSha256(utf8FromPath(document));
        if (!digest) {
            read->documentProblems.push_back(
                inEnglish("{0}: licence \"{1}\": its document {2} cannot be read: {3}",
                          licence.source, licence.id, licence.documentPath, digest.error()));
        } else if (!licence.documentSha256.empty() && *digest != licence.documentSha256) {
            read->documentProblems.push_back(tr(
                "{0}: licence \"{1}\": its document {2} has SHA-256 {3} (expected {4}, as the "
                "register says)",
                licence.source, licence.id, licence.documentPath, *digest, licence.documentSha256));
        }
    }
    return read;
}

} // namespace

Result<LicenceRegister> readLicenceRegister(const std::string& path) {
    if (namesCsv(path)) {
        return readLicenceRegisterCsv(path);
    }
    const Result<std::string> text = readWholeFile(path, registerFile());
    if (!text) {
        return Failure{tr("{0}: {1}", path, text.error())};
    }
    return withDocumentsChecked(parseLicenceRegisterToml(*text, path), path);
}

Result<LicenceRegister> readLicenceRegisterCsv(const std::string& path) {
    const Result<std::string> text = readWholeFile(path, registerFile());
    if (!text) {
        return Failure{tr("{0}: {1}", path, text.error())};
    }
    return withDocumentsChecked(parseLicenceRegisterCsv(*text, path), path);
}

} // namespace quorvale::licences
