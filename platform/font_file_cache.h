// SPDX-License-Identifier: MIT
#pragma once
// What was read of the installed font files at the last fetch, kept between
// fetches: each file's size and time of last writing, and its faces' family
// names. A file still as it was need not be opened again, which is what makes
// a fetch about as fast as the font system's own list.

#include "catalogue/font_family.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// One face of an installed file: where it is and its family names.
struct InstalledFace {
    FaceLocation location;
    std::vector<std::string> legacyFamilies; // the names GDI lists it under
    std::vector<std::string> otherFamilies;  // typographic and grouping names

    bool operator==(const InstalledFace&) const = default;
};

// A file as it was when read, in the system's own units.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t written = 0;

    bool operator==(const FileStamp&) const = default;
};

struct CachedFontFile {
    std::string path;
    FileStamp stamp;
    std::vector<InstalledFace> faces;

    bool operator==(const CachedFontFile&) const = default;
};

// A folder of installed files and when an entry was last added to it,
// removed or renamed there.
struct CachedFolder {
    std::string path;
    std::int64_t written = 0;

    bool operator==(const CachedFolder&) const = default;
};

struct FontFileCache {
    // When each list of installed files last changed: while they have not,
    // the files are those below.
    std::vector<std::int64_t> listsChanged;
    // The folders of the files: while none has changed either, and the font
    // system lists the same families as then (`listed`, a digest of their
    // names), the files need not be looked at one by one.
    std::vector<CachedFolder> folders;
    std::uint64_t listed = 0;
    std::vector<CachedFontFile> files;

    bool operator==(const FontFileCache&) const = default;
};

std::string serialisedFontFileCache(const FontFileCache& cache);

// Nothing when `text` is not a whole cache of this version (another
// version's, cut short, damaged): the files are then read again.
std::optional<FontFileCache> parsedFontFileCache(std::string_view text);

} // namespace quorvale
