// SPDX-License-Identifier: MIT
#include "base/translation.h"
#include "platform/family_names.h"
#include "platform/font_families.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace quorvale {
namespace {

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};

std::string stringAt(FcPattern* pattern, const char* object, int index) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

FaceLocation faceLocation(FcPattern* face) {
    int index = 0;
    if (FcPatternGetInteger(face, FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    // fontconfig keeps a variable font's named instances in the index's
    // upper 16 bits; the face itself is in the lower ones.
    return {stringAt(face, FC_FILE, 0), static_cast<long>(index & 0xFFFF)};
}

FaceNames faceNames(FcPattern* face) {
    FaceNames names;
    for (int i = 0;; ++i) {
        std::string family = stringAt(face, FC_FAMILY, i);
        if (family.empty()) {
            return names;
        }
        names.push_back({std::move(family), stringAt(face, FC_FAMILYLANG, i)});
    }
}

// Whether the current configuration came from fontconfig's configuration
// file (FONTCONFIG_FILE, else its fonts.conf). When that cannot be read,
// fontconfig says why on standard error and falls back to a built-in
// configuration over its default font folders: a list from that is not the
// fonts the user has set up, so it must not pass for them.
bool readFromItsFile() {
    FcChar8* const file = FcConfigGetFilename(nullptr, nullptr);
    if (file == nullptr) {
        return false;
    }
    bool found = false;
    FcStrList* const files = FcConfigGetConfigFiles(nullptr);
    if (files == nullptr) {
        FcStrFree(file);
        return false;
    }
    for (FcChar8* read = nullptr; !found && (read = FcStrListNext(files)) != nullptr;) {
        found = FcStrCmp(read, file) == 0;
    }
    FcStrListDone(files);
    FcStrFree(file);
    return found;
}

constexpr const char* kCannotList = NE_("fontconfig cannot list the installed fonts");

} // namespace

Result<std::vector<FontFamily>> installedFontFamilies(std::string_view language) {
    // Re-read the configuration and font directories every time: waiting for
    // fontconfig's own rescan would miss a font installed moments ago.
    if (FcInitReinitialize() != FcTrue) {
        return Failure{kCannotList};
    }
    if (!readFromItsFile()) {
        return Failure{inEnglish("fontconfig cannot read its configuration, so the installed "
                                 "fonts cannot be listed")};
    }
    const std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, nullptr));
    if (!all || !objects) {
        return Failure{kCannotList};
    }
    const std::unique_ptr<FcFontSet, FontSetDeleter> faces(
        FcFontList(nullptr, all.get(), objects.get()));
    if (!faces) {
        return Failure{kCannotList};
    }
    std::vector<FaceNames> names;
    std::vector<FaceLocation> locations;
    names.reserve(static_cast<std::size_t>(faces->nfont));
    locations.reserve(static_cast<std::size_t>(faces->nfont));
    for (int i = 0; i < faces->nfont; ++i) {
        names.push_back(faceNames(faces->fonts[i]));
        locations.push_back(faceLocation(faces->fonts[i]));
    }
    return familiesFromFaces(names, language, locations);
}

} // namespace quorvale
