// SPDX-License-Identifier: MIT
#pragma once
// dpkg's own database as a package licence source: which package installed
// each file (/var/lib/dpkg/info/*.list) and its machine-readable copyright
// file (/usr/share/doc/PKG/copyright).

#include "platform/package_licences.h"

#include <filesystem>
#include <optional>

namespace quorvale {

// `root` is "/" but for tests, which give a folder laid out like one; a file
// under it is looked up by its path below it. What was read is kept in
// `keptFile` for the next run (platform/package_licence_cache.h), and
// taken from it while the database is as it was; nothing: read it all.
std::unique_ptr<PackageLicenceSource>
dpkgPackageLicences(std::filesystem::path root,
                    std::optional<std::filesystem::path> keptFile = std::nullopt);

} // namespace quorvale
