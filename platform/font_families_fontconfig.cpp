#include "catalogue/family_listing.h"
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

} // namespace

std::vector<FontFamily> installedFontFamilies(std::string_view language) {
    // Re-read the configuration and font directories every time: waiting for
    // fontconfig's own rescan would miss a font installed moments ago.
    FcInitReinitialize();

    const std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
    if (!all || !objects) {
        return {};
    }
    const std::unique_ptr<FcFontSet, FontSetDeleter> faces(
        FcFontList(nullptr, all.get(), objects.get()));
    if (!faces) {
        return {};
    }
    std::vector<FaceNames> names;
    names.reserve(static_cast<std::size_t>(faces->nfont));
    for (int i = 0; i < faces->nfont; ++i) {
        names.push_back(faceNames(faces->fonts[i]));
    }
    return familiesFromFaces(names, language, userCollation());
}

} // namespace quorvale
