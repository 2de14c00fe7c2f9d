// SPDX-License-Identifier: MIT
#include "app/window_services.h"

#include "audit/package_evidence.h"
#include "fontfiles/licence_of_faces.h"
#include "platform/font_families.h"
#include "platform/package_licences.h"

#include <QDesktopServices>

namespace quorvale {

FontSource installedFontSource() {
    return [] { return installedFontFamilies(); };
}

UrlOpener browserUrlOpener() {
    // A browser that fails to open goes unreported: the window stays as it was.
    return [](const QUrl& url) { static_cast<void>(QDesktopServices::openUrl(url)); };
}

LicenceReader fontFileDeclarationReader() {
    return [](const FontFamily& family) { return readFaceLicences(family); };
}

LicenceReader fontFileLicenceReader() {
    // One package source for the window's life; it reads dpkg's database
    // only when a tooltip asks, and only for that font's files.
    std::shared_ptr<const PackageLicenceSource> packages = systemPackageLicences();
    return [packages](const FontFamily& family) {
        return readFaceEvidence(family, [&packages](const std::vector<std::string>& files) {
            return packages->licencesOf(files);
        });
    };
}

} // namespace quorvale
