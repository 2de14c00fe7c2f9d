// SPDX-License-Identifier: MIT
#pragma once
// What a path names, and which file it is however it was reached: a file
// named twice, or reached through a link, has one identity. One file per
// system behind this header.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace quorvale {

// The device (or volume) and the file's number on it.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

struct PathStatus {
    enum class Kind { Missing, Folder, File, Other };
    Kind kind = Kind::Missing;
    FileIdentity identity;
    std::string problem; // why it could not be looked at, when Missing
};

// Follows symbolic links.
PathStatus pathStatus(const std::filesystem::path& path);

} // namespace quorvale
