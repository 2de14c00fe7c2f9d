#pragma once
// What the window is handed at start: the installed font families, as the
// platform layer lists them, and the desktop's browser for web links. Kept
// here so the window itself depends on the catalogue and Qt alone.

#include "ui/Unit1.h"

namespace quorvale {

FontSource installedFontSource();
UrlOpener browserUrlOpener();

} // namespace quorvale
