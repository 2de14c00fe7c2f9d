// SPDX-License-Identifier: MIT
#pragma once
// The files designers send, recognised by their content: Photoshop ("8BPS",
// version 1 for .psd, 2 for .psb), Illustrator's PostScript files, InDesign's
// binary documents (the GUID their database starts with) and IDML packages;
// and each read by its own reader. An Illustrator file with a PDF part is a
// PDF, told apart once read (illustrator_pdf.h).

#include "base/result.h"
#include "documents/designer_kind.h"
#include "documents/document_fonts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvale::documents {

// Idml for a zip archive at `path` that is an IDML package, else nothing.
std::optional<DocumentFormat> idmlKindOfFile(const std::string& path);

// Reads the file at `path`, of a format designerKindOf or idmlKindOfFile
// gave. A failure only when it cannot be opened; what cannot be read of it
// is in the result's problems.
Result<DocumentFonts> readDesignerDocument(const std::string& path, DocumentFormat format);

// The same from memory (the fuzzer's entry); an IDML package is read
// without a "Document fonts" folder.
DocumentFonts readDesignerDocumentFromMemory(std::string_view bytes, DocumentFormat format);

// Whether `format` is one readDesignerDocument reads.
bool isDesignerFormat(DocumentFormat format);

// The PDF's fonts, marked as an Illustrator file's when it is one (by its
// catalogue, or by the .ai name of a PDF that says nothing of its maker).
Result<DocumentFonts> readPdfOrIllustratorFonts(const std::string& path);

} // namespace quorvale::documents
