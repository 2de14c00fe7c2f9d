// SPDX-License-Identifier: MIT
#pragma once
// A folder's entries as the folder itself tells them. A walk over thousands
// of font files need not look at each one: on POSIX a folder's entry says
// what it is (a file, a folder, a link) and which file it names, so only
// links, and entries a file system leaves untyped, need a stat(). One file
// per system behind this header.

#include "base/path_status.h"
#include "base/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quorvale {

struct FolderEntry {
    // Unknown: the entry does not say; look at the path (pathStatus).
    enum class Kind { Folder, File, Link, Other, Unknown };
    std::filesystem::path path; // the folder's path joined with the entry's name
    Kind kind = Kind::Unknown;
    // For a File: which file it is, on the folder's device. A folder can be
    // a mount point, whose entry names the folder beneath, so none is given.
    std::optional<FileIdentity> identity;
};

struct FolderContents {
    FileIdentity identity; // of the folder as it was opened
    std::vector<FolderEntry> entries;
};

// The entries but "." and "..", in the order the folder gives them. A
// failure, the system's reason in one line, when the folder cannot be
// opened or read.
Result<FolderContents> readFolder(const std::filesystem::path& folder);

} // namespace quorvale
