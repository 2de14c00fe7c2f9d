// SPDX-License-Identifier: MIT
#pragma once
// What the window is handed at start: the installed font families, as the
// platform layer lists them, the desktop's browser for web links, and the
// face reader and package database for the licences of font files. Kept
// here so the window itself depends on the catalogue and Qt alone.

#include "ui/Unit1.h"

namespace quorvale {

FontSource installedFontSource();
UrlOpener browserUrlOpener();
// Reads what a family's font files declare, with the face reader, and what
// the packages that installed them say.
LicenceReader fontFileLicenceReader();
// Reads only what a family's font files declare, without asking the
// packages: for counting many families at once.
LicenceReader fontFileDeclarationReader();

} // namespace quorvale
