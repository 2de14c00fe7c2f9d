// SPDX-License-Identifier: MIT
// One record a line, its fields separated by tabs (platform/cache_lines.h):
//   quorvale-family-list 1
//   lists <time> <time>...
//   folder <written> <path>
//   shown <digest>
//   family <name>
//   other <name>
//   face <index> <path>
//   end

#include "platform/family_list_cache.h"

#include "platform/cache_lines.h"

namespace quorvale {
namespace {

constexpr cache_lines::Format kFormat{"quorvale-family-list 1", "shown"};

// Each family's records before its next; false for a line this version
// does not write.
bool addLine(const cache_lines::Fields& fields, KeptFamilyList& kept) {
    const std::string_view kind = fields.front();
    std::vector<FontFamily>& families = kept.families;
    if (kind == "family" && fields.size() == 2 && !fields[1].empty()) {
        families.push_back({std::string(fields[1]), {}, {}});
        return true;
    }
    if (families.empty()) {
        return false;
    }
    FontFamily& family = families.back();
    if (kind == "other" && fields.size() == 2 && !fields[1].empty()) {
        family.otherNames.emplace_back(fields[1]);
        return true;
    }
    if (kind == "face" && fields.size() == 3 && !fields[2].empty()) {
        const auto index = cache_lines::numberOf<long>(fields[1]);
        if (!index || *index < 0) {
            return false;
        }
        family.faces.push_back({std::string(fields[2]), *index});
        return true;
    }
    return false;
}

bool familyWritable(const FontFamily& family) {
    if (family.name.empty() || cache_lines::hasSeparator(family.name)) {
        return false;
    }
    for (const std::string& name : family.otherNames) {
        if (name.empty() || cache_lines::hasSeparator(name)) {
            return false;
        }
    }
    for (const FaceLocation& face : family.faces) {
        if (face.file.empty() || cache_lines::hasSeparator(face.file) || face.index < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> serialisedFamilyList(const FamilyListSource& source,
                                                const std::vector<FontFamily>& families) {
    std::string text;
    if (!cache_lines::appendHead(text, kFormat, source.listsChanged, source.folders,
                                 source.shown)) {
        return std::nullopt;
    }
    for (const FontFamily& family : families) {
        if (!familyWritable(family)) {
            return std::nullopt;
        }
        text += "family\t" + family.name + '\n';
        for (const std::string& name : family.otherNames) {
            text += "other\t" + name + '\n';
        }
        for (const FaceLocation& face : family.faces) {
            text += "face\t" + std::to_string(face.index) + '\t' + face.file + '\n';
        }
    }
    text += "end\n";
    return text;
}

std::optional<KeptFamilyList> parsedFamilyList(std::string_view text) {
    KeptFamilyList kept;
    FamilyListSource& source = kept.source;
    const bool whole = cache_lines::readRecords(
        text, kFormat, {&source.listsChanged, &source.folders, &source.shown},
        [&kept](const cache_lines::Fields& fields) { return addLine(fields, kept); });
    return whole ? std::optional(std::move(kept)) : std::nullopt;
}

} // namespace quorvale
