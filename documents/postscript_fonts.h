// SPDX-License-Identifier: MIT
#pragma once
// The fonts of an Illustrator file without a PDF part (Illustrator 8 and
// earlier, or a later one saved without PDF compatibility): PostScript,
// whose only word on fonts is its document structuring comments
// (%%DocumentFonts, %%DocumentNeededResources, %%DocumentSuppliedResources
// and their %%+ continuations, %%IncludeFont, %%BeginFont) and the names
// its code asks findfont for. Each font says which of these named it.

#include "documents/document_fonts.h"

#include <string_view>

namespace quorvale::documents {

// Never fails: what cannot be read is a problem of the document.
DocumentFonts readPostScriptFonts(std::string_view text);

} // namespace quorvale::documents
