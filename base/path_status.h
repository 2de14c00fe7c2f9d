// SPDX-License-Identifier: MIT
#pragma once
// What a path names, and which file it is however it was reached: a file
// named twice, or reached through a link, has one identity. One file per
// system behind this header.

#include "base/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quorvale {

// The device (or volume) and the file's number on it.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

struct PathStatus {
    enum class Kind { Folder, File, Other };
    Kind kind = Kind::Other;
    FileIdentity identity;
    std::uint64_t size = 0;
    // When its contents (a folder's: its entries) last changed, in the
    // system's own units: for telling whether it changed, not for showing.
    std::int64_t written = 0;
};

// Follows symbolic links. A failure says why the path could not be looked
// at: it names nothing, or nothing reachable.
Result<PathStatus> pathStatus(const std::filesystem::path& path);

// Whether the user running may open the existing file `path` for writing:
// a report never replaces a file the user could not have written (renaming
// over it needs only the folder's permission).
bool userMayWrite(const std::filesystem::path& path);

// The folders that belong to the system rather than to files (on Linux,
// /proc holds a link to every file system the machine has): a search for
// files never enters them. None on Windows.
std::vector<std::filesystem::path> systemOwnFolders();

} // namespace quorvale
