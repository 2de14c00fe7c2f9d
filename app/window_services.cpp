// SPDX-License-Identifier: MIT
#include "app/window_services.h"

#include "fontfiles/licence_of_faces.h"
#include "platform/font_families.h"

#include <QDesktopServices>

namespace quorvale {

FontSource installedFontSource() {
    return [] { return installedFontFamilies(); };
}

UrlOpener browserUrlOpener() {
    // A browser that fails to open goes unreported: the window stays as it was.
    return [](const QUrl& url) { static_cast<void>(QDesktopServices::openUrl(url)); };
}

LicenceReader fontFileLicenceReader() {
    return [](const FontFamily& family) { return readDeclaredLicence(family); };
}

} // namespace quorvale
