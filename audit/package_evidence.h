// SPDX-License-Identifier: MIT
#pragma once
// The second source of licence evidence: what the packages that installed
// the font files say, beside what the files declare about themselves.

#include "audit/scanned_font.h"
#include "base/result.h"
#include "licensing/licence_answer.h"

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

// For each file, in order, its package's licence; nothing for a file no
// package owns (platform/package_licences.h gives the system's).
using PackageLicenceLookup =
    std::function<std::vector<std::optional<PackageLicence>>(const std::vector<std::string>&)>;

// Each file's package's word, in the order of `files`, asking `lookup` once
// for the files without repeats.
std::vector<std::optional<PackageLicence>> packagesOfFiles(const std::vector<std::string>& files,
                                                           const PackageLicenceLookup& lookup);

// Asks `lookup` once for every face's file and gives each face its package's
// word.
void addPackageLicences(std::vector<ScannedFont>& fonts, const PackageLicenceLookup& lookup);

// The packages of files asked for while the files are read: the question
// goes to `lookup` on a thread of its own as soon as the files are listed,
// and the answers wait there until the faces are known. Files not asked for
// beforehand are asked for when they are wanted.
class PackagesAskedEarly {
public:
    explicit PackagesAskedEarly(PackageLicenceLookup lookup);
    ~PackagesAskedEarly(); // waits for a question still being answered
    PackagesAskedEarly(const PackagesAskedEarly&) = delete;
    PackagesAskedEarly& operator=(const PackagesAskedEarly&) = delete;

    // Asks for `files` in the background; once only.
    void ask(std::vector<std::string> files);
    // The answers, as `lookup` would give them.
    std::vector<std::optional<PackageLicence>> operator()(const std::vector<std::string>& files);

private:
    PackageLicenceLookup lookup_;
    std::vector<std::string> asked_; // sorted, without repeats
    std::future<std::vector<std::optional<PackageLicence>>> answers_;
    std::optional<std::vector<std::optional<PackageLicence>>> answered_;
};

// The evidence of each face of `family`, in order, as the window asks for it
// when a tooltip is shown: what its file declares and who it says made it
// (fontfiles/licence_of_faces.h), and its package's word. A failure only
// when the files cannot be read at all.
Result<std::vector<FaceLicences>> readFaceEvidence(const FontFamily& family,
                                                   const PackageLicenceLookup& packages);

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
