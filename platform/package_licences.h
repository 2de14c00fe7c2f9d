// SPDX-License-Identifier: MIT
#pragma once
// Where the system's package manager says the installed font files came
// from, and the licence each package gives its files: a second source of
// licence evidence beside what a file declares about itself. One file per
// system behind this header: dpkg's database on Debian and its derivatives,
// nothing on Windows. Another package manager joins with a file of its own
// that fills the same answer (an RPM database, say, from each package's SPDX
// `License` tag).

#include "licensing/package_licence.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

class PackageLicenceSource {
public:
    virtual ~PackageLicenceSource() = default;
    // For each of `files`, in order, the licence the package that installed
    // it gives it; nothing for a file no installed package owns. The
    // package database is read once per call, and only for these files.
    virtual std::vector<std::optional<PackageLicence>>
    licencesOf(const std::vector<std::string>& files) const = 0;
};

// This system's package manager. On Linux the environment variable
// QUORVALE_PACKAGE_ROOT, set by tests alone, names another root under which
// the package database and the files it lists are looked for; what is read
// of it is kept in the user's cache folder for the next run
// (base/user_cache_folder.h).
std::unique_ptr<PackageLicenceSource> systemPackageLicences();

} // namespace quorvale
