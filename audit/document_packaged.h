// SPDX-License-Identifier: MIT
#pragma once
// A font the designer packed beside the document for its printer (the
// "Document fonts" folder of an InDesign package) travels with it: the font
// the document names is then not missing on the printer's machine. The
// packed file is matched to the fonts the document names by the names its
// faces give.

#include "audit/document_audit.h"

namespace quorvale {

// Marks each font of `document` that a packed file supplies with that
// file, and drops its not-embedded problem.
void matchPackagedFonts(AuditedDocument& document);

} // namespace quorvale
