// SPDX-License-Identifier: MIT
#pragma once
// Which of the paths on the command line are documents and which are fonts,
// and the audit of the documents. A file is a document by its content; a
// folder given without an option holds both kinds, and its documents are
// found by content too.

#include "audit/document_audit.h"
#include "audit/document_readers.h"
#include "audit/installed_permissions.h"
#include "catalogue/licence_database.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvale {

struct SortedPaths {
    std::vector<std::string> documents;
    std::vector<std::string> fontPaths; // font files and folders, read as --fonts reads them
    std::vector<std::string> problems;  // "<path>: <what is wrong>"
    // The folder each document found in a folder was found in: a web
    // document's fonts are read from no file outside it.
    std::map<std::string, std::string> documentRoots;
};

// `given` are the paths without an option: a document goes to the
// documents, anything else to the fonts, and a folder to both. `documents`
// are the paths of --documents: files are documents whatever they hold,
// folders are searched for documents alone. `readers` are asked only for a
// zip archive, whose entries say whether it is a document; an archive they
// cannot tell (they cannot be had) is taken for one, so that reading it
// says why not.
SortedPaths sortScanPaths(const std::vector<std::string>& given,
                          const std::vector<std::string>& documents,
                          const DocumentReaders& readers);

// Each document read by `readers` and audited in turn; `advance` is called
// after each. Readers that cannot be had leave each document unread, with
// their reason.
// A document without a root in `roots` has its own folder as its root.
// An embedded program without a permission of its own takes it from the
// fonts of `fontPaths` or the installed ones (`installed`), by name.
struct PermissionSources {
    std::vector<std::string> fontPaths;
    InstalledFamilyList installed;
};
std::vector<AuditedDocument> auditDocuments(const std::vector<std::string>& paths,
                                            const DocumentReaders& readers,
                                            const LicenceDatabase& database,
                                            const std::function<void()>& advance,
                                            const std::map<std::string, std::string>& roots = {},
                                            const PermissionSources& permissions = {});

} // namespace quorvale
