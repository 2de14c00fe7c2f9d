// SPDX-License-Identifier: MIT
#pragma once
// Where a document without pages uses a font, and what it says of it (the
// layers and stories that set it, the status InDesign recorded, where its
// name was read, the file packed beside it), as each report gives it. Empty
// for a font of a format that says none of this, so the reports of other
// documents stay as they were.

#include "documents/document_fonts.h"

#include <nlohmann/json.hpp>
#include <string>

namespace quorvale {

// "; layers "Title", "Old title" (rasterised); recorded as installed" for
// the text report's details, each part after "; ".
std::string fontUseDetails(const documents::DocumentFont& font);

// The same as one CSV cell, its parts joined by "; ".
std::string fontUseCell(const documents::DocumentFont& font);

// Adds "uses", "recordedStatus", "nameSource", "packagedFile" and
// "neededToOpen" to a font's JSON where the document gives them.
void addFontUseMembers(nlohmann::ordered_json& out, const documents::DocumentFont& font);

} // namespace quorvale
