// SPDX-License-Identifier: MIT
#pragma once
// Reads the fonts of a document of any format it recognises by content.

#include "base/result.h"
#include "documents/document_fonts.h"
#include "documents/document_module.h"
#include "documents/web_files.h"

#include <optional>
#include <string>

namespace quorvale::documents {

// A failure, in one line without the path, when the file is no document
// this reader knows or cannot be opened; a document that opens but is damaged gives its
// problems in the result instead. A web document reads font files only
// inside `root` (empty: its own folder), through `files` when the documents
// of one audit share them (none: its own).
Result<DocumentFonts> readDocumentFonts(const std::string& path, const std::string& root = {},
                                        WebFiles* files = nullptr);

// The format of the document at `path`, a zip archive's by its entries;
// nothing when it is not a document or cannot be opened (whoever reads it
// then says why).
std::optional<DocumentFormat> documentKindOfFile(const std::string& path);

// The format of the zip archive at `path` by its entries: an IDML package,
// an Office or OpenDocument file; nothing for any other archive.
std::optional<DocumentFormat> zipDocumentKindOfFile(const std::string& path);

// These readers, linked into the program that calls them (the tests, the
// Windows build); the module gives the same from its entry.
const DocumentModule& linkedDocumentModule();

} // namespace quorvale::documents
