// SPDX-License-Identifier: MIT
#pragma once
// What the window is handed at start: the installed font families, as the
// platform layer lists them, the desktop's browser for web links, and the
// face reader for the licences font files declare. Kept
// here so the window itself depends on the catalogue and Qt alone.

#include "ui/Unit1.h"

namespace quorvale {

FontSource installedFontSource();
UrlOpener browserUrlOpener();
// Reads what a family's font files declare, with the face reader.
LicenceReader fontFileLicenceReader();

} // namespace quorvale
