// SPDX-License-Identifier: MIT
#include "audit/document_inputs.h"

#include "audit/font_paths.h"
#include "base/path_status.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/document_kind.h"
#include "fontfiles/face_reader.h"

#include <algorithm>

namespace quorvale {
namespace {

bool isFolder(const std::string& path) {
    const Result<PathStatus> status = pathStatus(pathFromUtf8(path));
    return status && status->kind == PathStatus::Kind::Folder;
}

// Whether the file at `path` is a document by its content. Only a zip
// archive needs the readers; one they cannot tell is taken for a document.
bool isDocument(const std::string& path, const DocumentReaders& readers) {
    const documents::DocumentSignature signature = documents::documentSignatureOfFile(path);
    if (!signature.zipArchive) {
        return signature.format.has_value();
    }
    if (!readers) {
        return true;
    }
    const Result<const documents::DocumentModule*> module = readers();
    return !module || (*module)->zipDocumentKindOfFile(path).has_value();
}

// The documents among the files under `folders`, by content; files named
// like fonts are fonts and are not opened twice.
void addDocumentsIn(const std::vector<std::string>& folders, SortedPaths& sorted,
                    bool reportProblems, const DocumentReaders& readers) {
    for (const std::string& folder : folders) {
        const FoundFontFiles listing = listEveryFile({folder});
        if (reportProblems) {
            sorted.problems.insert(sorted.problems.end(), listing.problems.begin(),
                                   listing.problems.end());
        }
        for (const std::string& file : listing.files) {
            if (!hasFontFileExtension(file) && isDocument(file, readers)) {
                sorted.documents.push_back(file);
                sorted.documentRoots.emplace(file, folder);
            }
        }
    }
}

// The fonts of the document at `path`, by the readers, or why not.
Result<documents::DocumentFonts> documentFontsBy(const DocumentReaders& readers,
                                                 const std::string& path, const std::string& root,
                                                 documents::WebFiles& files) {
    if (!readers) {
        return Failure{inEnglish("cannot read documents: this program has no document readers")};
    }
    const Result<const documents::DocumentModule*> module = readers();
    if (!module) {
        return Failure{module.error()};
    }
    return (*module)->readDocumentFonts(path, root, &files);
}

} // namespace

SortedPaths sortScanPaths(const std::vector<std::string>& given,
                          const std::vector<std::string>& documents,
                          const DocumentReaders& readers) {
    SortedPaths sorted;
    std::vector<std::string> folders;
    for (const std::string& path : given) {
        if (isFolder(path)) {
            sorted.fontPaths.push_back(path);
            folders.push_back(path);
        } else if (isDocument(path, readers)) {
            sorted.documents.push_back(path);
        } else {
            // A font file, or a path that cannot be read, which the font
            // listing reports in its own words.
            sorted.fontPaths.push_back(path);
        }
    }
    // The font listing reports what cannot be read in these folders.
    addDocumentsIn(folders, sorted, false, readers);
    std::vector<std::string> documentFolders;
    for (const std::string& path : documents) {
        if (isFolder(path)) {
            documentFolders.push_back(path);
        } else {
            sorted.documents.push_back(path);
        }
    }
    addDocumentsIn(documentFolders, sorted, true, readers);
    // A document named twice, or in a folder given too, is audited once.
    std::vector<std::string> unique;
    for (std::string& path : sorted.documents) {
        if (std::find(unique.begin(), unique.end(), path) == unique.end()) {
            unique.push_back(std::move(path));
        }
    }
    sorted.documents = std::move(unique);
    return sorted;
}

std::vector<AuditedDocument> auditDocuments(const std::vector<std::string>& paths,
                                            const DocumentReaders& readers,
                                            const LicenceDatabase& database,
                                            const std::function<void()>& advance,
                                            const std::map<std::string, std::string>& roots,
                                            const PermissionSources& permissions) {
    std::vector<AuditedDocument> audited;
    audited.reserve(paths.size());
    Result<FaceReader> reader = FaceReader::start();
    std::optional<InstalledPermissions> installed;
    if (reader) {
        installed.emplace(permissions.fontPaths, permissions.installed, *reader);
    }
    const PermissionLookup lookup = [&installed](const FontFamily& names) {
        return installed ? installed->find(names) : std::nullopt;
    };
    // The style sheets and font files a site's pages share, read once.
    documents::WebFiles webFiles;
    for (const std::string& path : paths) {
        const auto root = roots.find(path);
        Result<documents::DocumentFonts> read = documentFontsBy(
            readers, path, root == roots.end() ? std::string() : root->second, webFiles);
        if (!read) {
            audited.push_back(unreadableDocument(path, read.error()));
        } else if (!reader) {
            audited.push_back(unreadableDocument(
                path, inEnglish("font programs cannot be read: {0}", reader.error())));
        } else {
            audited.push_back(auditDocument(path, std::move(*read), *reader, database, lookup));
        }
        advance();
    }
    return audited;
}

} // namespace quorvale
