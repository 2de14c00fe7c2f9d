// SPDX-License-Identifier: MIT
#pragma once
// The fonts a PDF uses, read with qpdf: those of every page's resources, of
// the form XObjects they draw (each once, however often it is drawn), of
// annotations' appearance streams and of Type 3 glyph procedures. Each font
// keeps the pages it is used on and its embedded program (FontFile,
// FontFile2 or FontFile3) as bytes for the face reader.

#include "base/result.h"
#include "documents/document_fonts.h"

#include <string>
#include <string_view>

namespace quorvale::documents {

// A failure only when the file cannot be opened at all; a damaged or
// encrypted PDF gives its reason in the result's problems.
Result<DocumentFonts> readPdfFonts(const std::string& path);
// The same for a PDF held in memory (the fuzzer's entry).
DocumentFonts readPdfFontsFromMemory(std::string_view bytes);

// The name a font is known by from a PDF name as stored (the "#xx"
// escapes already undone by the parser): its subset tag removed and its
// bytes read as UTF-8, else as GBK, Big5 or Shift JIS, whichever reads
// them whole (GBK first where the bytes are all GB2312 characters, last
// otherwise), else as Latin-1. `subset` is set when a tag was removed.
std::string fontNameOfPdfName(std::string_view name, bool* subset = nullptr);

} // namespace quorvale::documents
