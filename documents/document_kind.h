// SPDX-License-Identifier: MIT
#pragma once
// Recognises a document by its first bytes, not by its name: a PDF saved
// as "report.bin" is still a PDF, and a font named ".pdf" is still a font.
// What the bytes alone tell needs none of the document libraries; a zip
// archive's kind needs its entries (documentKindOfFile, document_reader.h).

#include "documents/document_fonts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvale::documents {

// How many bytes from the start a document's signature is looked for in.
inline constexpr std::size_t kSignatureWindow = 1024;

// The format of a document whose first bytes are `head` (at most
// kSignatureWindow of them are looked at); nothing for anything else.
std::optional<DocumentFormat> documentKindOf(std::string_view head);

// What a file's own bytes say of it: a document's format, or that it is a
// zip archive, which is a document only if its entries say so. Neither
// when it is no document or cannot be opened (whoever reads it says why).
struct DocumentSignature {
    std::optional<DocumentFormat> format;
    bool zipArchive = false;
};
DocumentSignature documentSignatureOfFile(const std::string& path);

// "PDF", "DOCX", ... as reports name the formats.
std::string_view formatName(DocumentFormat format);

} // namespace quorvale::documents
