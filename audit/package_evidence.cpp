// SPDX-License-Identifier: MIT
#include "audit/package_evidence.h"

#include "audit/font_verdict.h"
#include "fontfiles/licence_of_faces.h"

#include <algorithm>

namespace quorvale {

// Joins font faces with what the packages that installed their files say. packagesOfFiles turns a
// list with repeats into one lookup and spreads the answers back by position; addPackageLicences
// and readFaceEvidence rely on that order to pair answers with faces. PackagesAskedEarly stands in
// for a lookup whose question can start ahead: ask() comes first, then the call operator collects.
// packageLicenceOf and licenceAnswerOf both reduce a font through faceLicencesOf.
std::vector<std::optional<PackageLicence>> packagesOfFiles(const std::vector<std::string>& files,
                                                           const PackageLicenceLookup& lookup) {
    std::vector<std::string> distinct = files;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.empty()) {
        return std::vector<std::optional<PackageLicence>>(files.size());
    }
    const std::vector<std::optional<PackageLicence>> licences = lookup(distinct);
    std::vector<std::optional<PackageLicence>> packages;
    packages.reserve(files.size());
    for (const std::string& file : files) {
        // Every entry of `files` is in `distinct`, so the search lands on it: for files b, a, b
        // the lookup is asked a, b and the answers come from positions 1, 0, 1. at() throws if the
        // lookup gave too few answers.
        const auto at = std::lower_bound(distinct.begin(), distinct.end(), file);
        packages.push_back(licences.at(static_cast<std::size_t>(at - distinct.begin())));
    }
    return packages;
}

void addPackageLicences(std::vector<ScannedFont>& fonts, const PackageLicenceLookup& lookup) {
    std::vector<std::string> files;
    for (const ScannedFont& font : fonts) {
        for (const FaceSource& face : font.faces) {
            files.push_back(face.file);
        }
    }
    const std::vector<std::optional<PackageLicence>> packages = packagesOfFiles(files, lookup);
    // The faces are walked in the same nesting as when `files` was filled, so a running index is
    // enough to pair them; the two loops must change together.
    std::size_t next = 0;
    for (ScannedFont& font : fonts) {
        for (FaceSource& face : font.faces) {
            face.package = packages[next++];
        }
    }
}

PackagesAskedEarly::PackagesAskedEarly(PackageLicenceLookup lookup) : lookup_(std::move(lookup)) {}

PackagesAskedEarly::~PackagesAskedEarly() {
    // The background task reads lookup_ and asked_ through `this`, so the object must outlast it.
    if (answers_.valid()) {
        answers_.wait();
    }
}

void PackagesAskedEarly::ask(std::vector<std::string> files) {
    if (answers_.valid() || answered_ || !lookup_) {
        return;
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    // Set before the thread starts and left alone while it runs, since the task reads it without a
    // lock. The sorted order is what the binary searches in operator() depend on.
    asked_ = std::move(files);
    answers_ = std::async(std::launch::async, [this] { return lookup_(asked_); });
}

std::vector<std::optional<PackageLicence>>
PackagesAskedEarly::operator()(const std::vector<std::string>& files) {
    // get() empties the future, so a later call skips this and uses the stored answers again.
    if (answers_.valid()) {
        answered_ = answers_.get(); // a failure to answer is the caller's, as if asked now
    }
    std::vector<std::string> unasked;
    for (const std::string& file : files) {
        if (!std::binary_search(asked_.begin(), asked_.end(), file)) {
            unasked.push_back(file);
        }
    }
    // `late` follows the order of `unasked`, repeats included, so nextLate steps through it in
    // line with `files`. With a, c asked early and c, b, a wanted, b alone is looked up and the
    // answers are early 1, late 0, early 0.
    const std::vector<std::optional<PackageLicence>> late =
        unasked.empty() ? std::vector<std::optional<PackageLicence>>() : lookup_(unasked);
    std::vector<std::optional<PackageLicence>> answers;
    answers.reserve(files.size());
    std::size_t nextLate = 0;
    for (const std::string& file : files) {
        const auto at = std::lower_bound(asked_.begin(), asked_.end(), file);
        if (at != asked_.end() && *at == file && answered_) {
            answers.push_back(answered_->at(static_cast<std::size_t>(at - asked_.begin())));
        } else {
            answers.push_back(late.at(nextLate++));
        }
    }
    return answers;
}

Result<std::vector<FaceLicences>> readFaceEvidence(const FontFamily& family,
                                                   const PackageLicenceLookup& packages) {
    Result<std::vector<FaceLicences>> licences = readFaceLicences(family);
    if (!licences) {
        return licences;
    }
    std::vector<std::string> files;
    files.reserve(family.faces.size());
    for (const FaceLocation& face : family.faces) {
        files.push_back(face.file);
    }
    const std::vector<std::optional<PackageLicence>> packaged = packagesOfFiles(files, packages);
    // Entry i of the licences belongs to face i of the family, as does entry i of `files`.
    for (std::size_t i = 0; i < files.size(); ++i) {
        (*licences)[i].package = packaged[i];
    }
    return licences;
}

std::optional<PackageLicence> packageLicenceOf(const ScannedFont& font) {
    return leastFreePackage(faceLicencesOf(font));
}

std::optional<LicenceAnswer> licenceAnswerOf(const ScannedFont& font) {
    return answerOf(faceLicencesOf(font), font.maker);
}

std::vector<FaceLicences> faceLicencesOf(const ScannedFont& font) {
    std::vector<FaceLicences> faces;
    for (const FaceSource& face : font.faces) {
        faces.push_back({face.licence, face.package, face.vendorId, face.manufacturer});
    }
    return faces;
}

} // namespace quorvale
