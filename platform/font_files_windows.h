// SPDX-License-Identifier: MIT
#pragma once
// The font files Windows has installed and the family names of their faces,
// read from the files themselves: the list Windows keeps in the registry,
// then each file's name tables.

#include "catalogue/font_family.h"

#include <string>
#include <vector>

namespace quorvale {

// The installed font files, as full paths, each once: the machine's
// (HKEY_LOCAL_MACHINE) then the user's (HKEY_CURRENT_USER) entries under
// SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts. An entry holds a name
// in the Fonts folder or a full path.
std::vector<std::wstring> registeredFontFiles();

// One face of an installed file: where it is and its family names.
struct InstalledFace {
    FaceLocation location;
    std::vector<std::string> legacyFamilies; // the names GDI lists it under
    std::vector<std::string> otherFamilies;  // typographic and WWS names
};

// The faces of `file` that have family names; none when it cannot be read or
// is not plain sfnt (bitmap .fon files, which carry no other names).
std::vector<InstalledFace> installedFacesOf(const std::wstring& file);

} // namespace quorvale
