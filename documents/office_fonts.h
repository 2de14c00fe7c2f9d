// SPDX-License-Identifier: MIT
#pragma once
// The fonts of an Office Open XML package (word processing, presentation,
// spreadsheet): the font table with its alternative names, the theme's
// major and minor fonts per script where the document refers to them, the
// fonts run properties and drawing text name, the spreadsheet's cell fonts,
// and the embedded fonts, de-obfuscated or unwrapped for the face reader.

#include "documents/document_fonts.h"
#include "documents/zip_archive.h"

#include <optional>

namespace quorvale::documents {

// Docx, Pptx or Xlsx when the archive is an Office Open XML package (it has
// [Content_Types].xml and its main part), else nothing.
std::optional<DocumentFormat> officeFormatOf(const ZipArchive& archive);

// Never fails: a part that cannot be read is a problem of the document, an
// embedded font that cannot be revealed a problem of that font.
DocumentFonts readOfficeFonts(const ZipArchive& archive, DocumentFormat format);

} // namespace quorvale::documents
