// SPDX-License-Identifier: MIT
// GDI lists the families as Windows shows them to every program, each under
// its name in Windows' display language (宋体 on a Chinese desktop, SimSun on
// an English one). DirectWrite knows every name each font carries, in every
// language; those are the other names the query tries when the listed one
// is unknown.

#include "base/wide_text_windows.h"
#include "catalogue/name_folding.h"
#include "platform/family_names.h"
#include "platform/font_families.h"
#include "platform/font_files_windows.h"

#include <future>
#include <map>
#include <set>
#include <windows.h>

namespace quorvale {
namespace {

bool equalIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                             static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                             nullptr, nullptr, 0) == CSTR_EQUAL;
}

int CALLBACK addFaceName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    auto& names = *reinterpret_cast<std::vector<std::wstring>*>(list);
    const std::wstring_view name(font->lfFaceName, ::wcsnlen(font->lfFaceName, LF_FACESIZE));
    // GDI reports a family once per character set; one entry is enough.
    if (names.empty() || !equalIgnoringCase(names.back(), name)) {
        names.emplace_back(name);
    }
    return 1;
}

// The screen's font families, in the order GDI reports them. Vertical-writing
// families ("@宋体") are among them.
Result<std::vector<std::wstring>> screenFaceNames() {
    std::vector<std::wstring> names;
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return Failure{"Windows cannot list the installed fonts"};
    }
    LOGFONTW everyFamily{};
    everyFamily.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(screen, &everyFamily, addFaceName, reinterpret_cast<LPARAM>(&names), 0);
    ::ReleaseDC(nullptr, screen);
    return names;
}

// What the installed files say of the fonts GDI lists under one family
// name: their GDI names in every language, then their typographic and WWS
// family names; and where their faces are.
struct KnownFaces {
    FaceNames names; // each once: a family's faces mostly share them
    std::set<std::string> folded;
    std::vector<FaceLocation> locations;
};
// Keyed by the GDI family name, folded.
using NamesByFaceName = std::map<std::string, KnownFaces>;

void addFace(const InstalledFace& face, NamesByFaceName& index) {
    for (const std::string& key : face.legacyFamilies) {
        KnownFaces& known = index[foldAsciiCase(key)];
        for (const auto* names : {&face.legacyFamilies, &face.otherFamilies}) {
            for (const std::string& name : *names) {
                if (known.folded.insert(foldAsciiCase(name)).second) {
                    known.names.push_back({name, {}});
                }
            }
        }
        known.locations.push_back(face.location);
    }
}

NamesByFaceName namesOfInstalledFonts() {
    NamesByFaceName index;
    for (const InstalledFace& face : installedFaces()) {
        addFace(face, index);
    }
    return index;
}

} // namespace

// The listed name is the one GDI reports, whatever the language asked for:
// Windows has chosen it for the user already.
Result<std::vector<FontFamily>> installedFontFamilies(std::string_view /*language*/) {
    // The files are looked at while GDI enumerates: neither waits on the
    // other, and the fetch takes little longer than the slower of the two.
    std::future<NamesByFaceName> reading = std::async(std::launch::async, namesOfInstalledFonts);
    const Result<std::vector<std::wstring>> faceNames = screenFaceNames();
    const NamesByFaceName otherNames = reading.get();
    if (!faceNames) {
        return Failure{faceNames.error()};
    }
    std::vector<FaceNames> faces;
    for (const std::wstring& faceName : *faceNames) {
        FaceNames names{{utf8FromWide(faceName), {}}};
        // "@宋体" has no names of its own: it is listed, and matches only a
        // record of that very name, while 宋体 beside it carries the family's.
        if (const auto found = otherNames.find(foldAsciiCase(names.front().text));
            found != otherNames.end()) {
            names.insert(names.end(), found->second.names.begin(), found->second.names.end());
        }
        faces.push_back(std::move(names));
    }
    // No language: each family keeps the name GDI gave it.
    std::vector<FontFamily> families = familiesFromFaces(faces, {});
    for (FontFamily& family : families) {
        if (const auto found = otherNames.find(foldAsciiCase(family.name));
            found != otherNames.end()) {
            addFaces(family, found->second.locations);
        }
    }
    return families;
}

} // namespace quorvale
