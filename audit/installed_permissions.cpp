// SPDX-License-Identifier: MIT
#include "audit/installed_permissions.h"

#include "audit/font_paths.h"
#include "catalogue/font_name_forms.h"
#include "fontfiles/face_reader.h"

#include <utility>

namespace quorvale {
namespace {

// A family's faces beyond this many are not read for its permission: a
// family of hundreds of files is a folder of fonts, not one font.
constexpr std::size_t kFacesRead = 16;

// How much an fsType forbids: restricted above preview and print above
// editable above installable, then no subsetting, then bitmaps only.
int restrictiveness(std::uint16_t fsType) {
    const bool restricted = (fsType & 0x0002) != 0 && (fsType & 0x000C) == 0;
    const int level = restricted ? 3 : (fsType & 0x0004) != 0 ? 2 : (fsType & 0x0008) != 0 ? 1 : 0;
    return level * 4 + ((fsType & 0x0100) != 0 ? 2 : 0) + ((fsType & 0x0200) != 0 ? 1 : 0);
}

bool namesMatch(const FontFamily& wanted, const std::vector<std::string>& names) {
    std::vector<std::string> given{wanted.name};
    given.insert(given.end(), wanted.otherNames.begin(), wanted.otherNames.end());
    for (const std::string& name : given) {
        for (const std::string& installed : names) {
            if (!name.empty() && !installed.empty() && namesOneFamily(name, installed)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

InstalledPermissions::InstalledPermissions(std::vector<std::string> fontPaths,
                                           InstalledFamilyList installed, const FaceReader& reader)
    : fontPaths_(std::move(fontPaths)), installed_(std::move(installed)), reader_(reader) {}

void InstalledPermissions::list() {
    listed_ = true;
    // The fonts of the folders given first, each file's faces by their names.
    for (const std::string& file : listFontFiles(fontPaths_).files) {
        for (const FontFace& face : reader_.readFile(file).faces) {
            Candidate candidate{face.familyNames, {file}};
            candidate.names.push_back(face.postScriptName);
            candidates_.push_back(std::move(candidate));
        }
    }
    // Then the installed families; a font system that cannot list them
    // leaves the permission unchecked, as for a font not installed.
    if (!installed_) {
        return;
    }
    const Result<std::vector<FontFamily>> installed = installed_();
    if (!installed) {
        return;
    }
    for (const FontFamily& family : *installed) {
        Candidate candidate;
        candidate.names.push_back(family.name);
        candidate.names.insert(candidate.names.end(), family.otherNames.begin(),
                               family.otherNames.end());
        for (const FaceLocation& face : family.faces) {
            if (candidate.files.size() < kFacesRead &&
                (candidate.files.empty() || candidate.files.back() != face.file)) {
                candidate.files.push_back(face.file);
            }
        }
        if (!candidate.files.empty()) {
            candidates_.push_back(std::move(candidate));
        }
    }
}

std::optional<InstalledPermission> InstalledPermissions::permissionIn(const Candidate& candidate) {
    std::optional<InstalledPermission> strictest;
    for (const std::string& file : candidate.files) {
        auto [known, added] = byFile_.try_emplace(file);
        if (added) {
            for (const FontFace& face : reader_.readFile(file).faces) {
                const std::optional<std::uint16_t> fsType = face.evidence.fsType;
                if (!fsType) {
                    // A Type 1 font states no permission, and so restricts
                    // nothing: the weakest of answers.
                    if (!known->second) {
                        known->second = InstalledPermission{0, file, false};
                    }
                } else if (!known->second || !known->second->stated ||
                           restrictiveness(*fsType) > restrictiveness(known->second->fsType)) {
                    known->second = InstalledPermission{*fsType, file, true};
                }
            }
        }
        const std::optional<InstalledPermission>& permission = known->second;
        if (permission &&
            (!strictest || (permission->stated && !strictest->stated) ||
             restrictiveness(permission->fsType) > restrictiveness(strictest->fsType))) {
            strictest = permission;
        }
    }
    return strictest;
}

std::optional<InstalledPermission> InstalledPermissions::find(const FontFamily& names) {
    if (!listed_) {
        list();
    }
    for (const Candidate& candidate : candidates_) {
        if (namesMatch(names, candidate.names)) {
            if (std::optional<InstalledPermission> permission = permissionIn(candidate)) {
                return permission;
            }
        }
    }
    return std::nullopt;
}

} // namespace quorvale
