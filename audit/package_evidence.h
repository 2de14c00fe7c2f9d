// SPDX-License-Identifier: MIT
#pragma once
// The second source of licence evidence: what the packages that installed
// the font files say, beside what the files declare about themselves.

#include "audit/scanned_font.h"
#include "licensing/licence_answer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

// For each file, in order, its package's licence; nothing for a file no
// package owns (platform/package_licences.h gives the system's).
using PackageLicenceLookup =
    std::function<std::vector<std::optional<PackageLicence>>(const std::vector<std::string>&)>;

// Asks `lookup` once for every face's file and gives each face its package's
// word.
void addPackageLicences(std::vector<ScannedFont>& fonts, const PackageLicenceLookup& lookup);

// The least free of the licences the font's faces' packages give; nothing
// when no face has a package.
std::optional<PackageLicence> packageLicenceOf(const ScannedFont& font);

// What is known of each face's licence, in order.
std::vector<FaceLicences> faceLicencesOf(const ScannedFont& font);

// The one verdict from the faces' declarations, their packages and the
// font's maker; nothing for a font known only by name whose maker the table
// of makers does not know.
std::optional<LicenceAnswer> licenceAnswerOf(const ScannedFont& font);

} // namespace quorvale
