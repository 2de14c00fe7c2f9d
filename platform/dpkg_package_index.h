// SPDX-License-Identifier: MIT
#pragma once
// The font files dpkg's lists name and the package of each, brought up to
// date from what was kept of them: a list is read again only when it is no
// longer the file it was, and the status file only when it changed, so the
// run after a package's upgrade reads that package's list alone.

#include "platform/package_licence_cache.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvale {

// Brings `kept` (packages, sections, and the answers of packages whose list
// changed) up to date with the database under `root`. True when anything
// in it changed.
bool refreshPackageIndex(const std::filesystem::path& root, KeptPackageLicences& kept);

// The package of each font file the lists name ("fonts-noto-core", without
// an architecture); the first package by name when two lists name one file.
std::unordered_map<std::string_view, std::string_view>
fontFileOwners(const KeptPackageLicences& kept);

// "fonts-noto-core.list" and "libfoo1:amd64.list" name the packages
// fonts-noto-core and libfoo1; nothing for a file that is not a list.
std::optional<std::string> packageOfList(const std::filesystem::path& list);

} // namespace quorvale
