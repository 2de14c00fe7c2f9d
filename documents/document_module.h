// SPDX-License-Identifier: MIT
#pragma once
// What the document readers give the program, the whole of what crosses
// between it and them: two functions over paths and plain data. On Linux
// the readers, and qpdf, libzip and pugixml with them, are a module the
// program loads the first time it reads a document, so that a scan of
// fonts never maps those libraries; elsewhere they are linked in. The
// module takes everything else (base/, text/, fontfiles/ and their
// run-wide memos) from the program that loads it, so there is one copy.

#include "base/result.h"
#include "documents/document_fonts.h"
#include "documents/web_files.h"

#include <optional>
#include <string>

namespace quorvale::documents {

// Changes whenever DocumentModule or the data it passes changes; a module
// of another interface is refused rather than called.
inline constexpr int kDocumentModuleInterface = 1;

struct DocumentModule {
    int interfaceVersion = kDocumentModuleInterface;
    // The format of the zip archive at `path` by its entries (DOCX, ODT,
    // IDML, ...); nothing for an archive that is none of them.
    std::optional<DocumentFormat> (*zipDocumentKindOfFile)(const std::string& path) = nullptr;
    // As readDocumentFonts (document_reader.h).
    Result<DocumentFonts> (*readDocumentFonts)(const std::string& path, const std::string& root,
                                               WebFiles* files) = nullptr;
};

// The name of the module's one exported function, of type
// DocumentModuleEntry, which gives its readers.
inline constexpr const char* kDocumentModuleEntry = "quorvale_document_module";
using DocumentModuleEntry = const DocumentModule* (*)();

} // namespace quorvale::documents
