// SPDX-License-Identifier: MIT
#pragma once
// The files designers send, recognised by their first bytes alone:
// Photoshop ("8BPS", version 1 for .psd, 2 for .psb), Illustrator's
// PostScript files and InDesign's binary documents (the GUID their database
// starts with). Needs none of the document libraries; an IDML package is a
// zip archive and needs its entries (designer_documents.h).

#include "documents/document_fonts.h"

#include <optional>
#include <string_view>

namespace quorvale::documents {

// The designer format of a file whose first bytes are `head`, or nothing.
std::optional<DocumentFormat> designerKindOf(std::string_view head);

// Whether `head`, a file's first bytes, is an Illustrator PostScript file:
// a PostScript header and Illustrator's own comments.
bool isIllustratorPostScript(std::string_view head);

} // namespace quorvale::documents
