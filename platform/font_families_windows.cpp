// SPDX-License-Identifier: MIT
// GDI lists the families as Windows shows them to every program, each under
// its name in Windows' display language (宋体 on a Chinese desktop, SimSun on
// an English one). DirectWrite knows every name each font carries, in every
// language; those are the other names the query tries when the listed one
// is unknown.

#include "base/wide_text_windows.h"
#include "catalogue/name_folding.h"
#include "platform/com_ptr_windows.h"
#include "platform/family_names.h"
#include "platform/font_families.h"
#include "platform/font_files_windows.h"

#include <dwrite.h>
#include <map>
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

void addNames(IDWriteLocalizedStrings* strings, FaceNames& names) {
    for (UINT32 i = 0; i < strings->GetCount(); ++i) {
        UINT32 textLength = 0;
        UINT32 localeLength = 0;
        if (FAILED(strings->GetStringLength(i, &textLength)) ||
            FAILED(strings->GetLocaleNameLength(i, &localeLength))) {
            continue;
        }
        std::wstring text(textLength + 1, L'\0');
        std::wstring locale(localeLength + 1, L'\0');
        if (SUCCEEDED(strings->GetString(i, text.data(), textLength + 1)) &&
            SUCCEEDED(strings->GetLocaleName(i, locale.data(), localeLength + 1))) {
            text.resize(textLength);
            locale.resize(localeLength);
            names.push_back({utf8FromWide(text), foldAsciiCase(utf8FromWide(locale))});
        }
    }
}

// A font's GDI family names in every language it has them.
FaceNames gdiFamilyNames(IDWriteFont* font) {
    FaceNames names;
    IDWriteLocalizedStrings* strings = nullptr;
    BOOL exists = FALSE;
    if (SUCCEEDED(font->GetInformationalStrings(DWRITE_INFORMATIONAL_STRING_WIN32_FAMILY_NAMES,
                                                &strings, &exists)) &&
        strings != nullptr) {
        const ComPtr<IDWriteLocalizedStrings> owned(strings);
        addNames(strings, names);
    }
    return names;
}

FaceNames familyNames(IDWriteFontFamily* family) {
    FaceNames names;
    IDWriteLocalizedStrings* strings = nullptr;
    if (SUCCEEDED(family->GetFamilyNames(&strings))) {
        const ComPtr<IDWriteLocalizedStrings> owned(strings);
        addNames(strings, names);
    }
    return names;
}

// What DirectWrite knows of the fonts GDI lists under one family name:
// their GDI names in every language, then the typographic family names
// DirectWrite groups them under; and where their faces are.
struct KnownFaces {
    FaceNames names;
    std::vector<FaceLocation> locations;
};
// Keyed by the GDI family name, folded.
using NamesByFaceName = std::map<std::string, KnownFaces>;

void addFamily(IDWriteFontFamily* family, NamesByFaceName& index) {
    const FaceNames typographic = familyNames(family);
    for (UINT32 i = 0; i < family->GetFontCount(); ++i) {
        IDWriteFont* font = nullptr;
        if (FAILED(family->GetFont(i, &font))) {
            continue;
        }
        const ComPtr<IDWriteFont> owned(font);
        const FaceNames gdiNames = gdiFamilyNames(font);
        const std::vector<FaceLocation> locations = fontFileLocations(font);
        for (const LocalizedName& key : gdiNames) {
            KnownFaces& known = index[foldAsciiCase(key.text)];
            known.names.insert(known.names.end(), gdiNames.begin(), gdiNames.end());
            known.names.insert(known.names.end(), typographic.begin(), typographic.end());
            known.locations.insert(known.locations.end(), locations.begin(), locations.end());
        }
    }
}

// Without them the query would miss every font known to the records by a
// name other than the one GDI lists: that is a failure, not a shorter list.
constexpr const char* kNoOtherNames = "DirectWrite cannot tell the installed fonts' names";

Result<NamesByFaceName> namesOfInstalledFonts() {
    NamesByFaceName index;
    IUnknown* created = nullptr;
    // An isolated factory of its own each time, so fonts installed since the
    // last fetch are seen.
    if (FAILED(::DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory),
                                     &created))) {
        return Failure{kNoOtherNames};
    }
    const ComPtr<IDWriteFactory> factory(static_cast<IDWriteFactory*>(created));
    IDWriteFontCollection* collection = nullptr;
    if (FAILED(factory->GetSystemFontCollection(&collection, TRUE))) {
        return Failure{kNoOtherNames};
    }
    const ComPtr<IDWriteFontCollection> ownedCollection(collection);
    for (UINT32 i = 0; i < collection->GetFontFamilyCount(); ++i) {
        IDWriteFontFamily* family = nullptr;
        if (SUCCEEDED(collection->GetFontFamily(i, &family))) {
            const ComPtr<IDWriteFontFamily> owned(family);
            addFamily(family, index);
        }
    }
    return index;
}

} // namespace

// The listed name is the one GDI reports, whatever the language asked for:
// Windows has chosen it for the user already.
Result<std::vector<FontFamily>> installedFontFamilies(std::string_view /*language*/) {
    const Result<NamesByFaceName> otherNames = namesOfInstalledFonts();
    if (!otherNames) {
        return Failure{otherNames.error()};
    }
    const Result<std::vector<std::wstring>> faceNames = screenFaceNames();
    if (!faceNames) {
        return Failure{faceNames.error()};
    }
    std::vector<FaceNames> faces;
    for (const std::wstring& faceName : *faceNames) {
        FaceNames names{{utf8FromWide(faceName), {}}};
        // "@宋体" has no names of its own: it is listed, and matches only a
        // record of that very name, while 宋体 beside it carries the family's.
        if (const auto found = otherNames->find(foldAsciiCase(names.front().text));
            found != otherNames->end()) {
            names.insert(names.end(), found->second.names.begin(), found->second.names.end());
        }
        faces.push_back(std::move(names));
    }
    // No language: each family keeps the name GDI gave it.
    std::vector<FontFamily> families = familiesFromFaces(faces, {});
    for (FontFamily& family : families) {
        if (const auto found = otherNames->find(foldAsciiCase(family.name));
            found != otherNames->end()) {
            addFaces(family, found->second.locations);
        }
    }
    return families;
}

} // namespace quorvale
