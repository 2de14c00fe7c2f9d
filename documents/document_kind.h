// SPDX-License-Identifier: MIT
#pragma once
// Recognises a document by its first bytes, not by its name: a PDF saved
// as "report.bin" is still a PDF, and a font named ".pdf" is still a font.

#include "base/result.h"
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

// The format of the document at `path`; nothing when it is not a document
// or cannot be opened (whoever reads it then says why).
std::optional<DocumentFormat> documentKindOfFile(const std::string& path);

// "PDF", "DOCX", ... as reports name the formats.
std::string_view formatName(DocumentFormat format);

} // namespace quorvale::documents
