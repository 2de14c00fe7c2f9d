// SPDX-License-Identifier: MIT
#pragma once
// The embedding permissions (fsType) of the fonts installed on this computer
// and of those in the folders given with --fonts, found by family name: for
// a document font whose embedded program lost its own (cairo's and
// LibreOffice's subsets drop the OS/2 table). Nothing is listed or read
// until a document needs it; each file is read once.

#include "audit/document_audit.h"
#include "base/result.h"
#include "catalogue/font_family.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

class FaceReader;

// The installed families with where their faces are (platform/font_families.h).
using InstalledFamilyList = std::function<Result<std::vector<FontFamily>>()>;

class InstalledPermissions {
public:
    // `fontPaths` are the --fonts files and folders, looked in first.
    InstalledPermissions(std::vector<std::string> fontPaths, InstalledFamilyList installed,
                         const FaceReader& reader);

    // The permission of the font one of `names` names (by the name rule of
    // catalogue/font_name_forms.h), the most restrictive of its faces'.
    std::optional<InstalledPermission> find(const FontFamily& names);

private:
    struct Candidate {
        std::vector<std::string> names;
        std::vector<std::string> files;
    };
    void list();
    std::optional<InstalledPermission> permissionIn(const Candidate& candidate);

    std::vector<std::string> fontPaths_;
    InstalledFamilyList installed_;
    const FaceReader& reader_;
    bool listed_ = false;
    std::vector<Candidate> candidates_;
    std::map<std::string, std::optional<InstalledPermission>> byFile_;
};

} // namespace quorvale
