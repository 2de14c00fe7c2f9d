// SPDX-License-Identifier: MIT
#pragma once
// The verdict on one font, decided one way for the window and for
// quorvale-scan: the licence database first, asked by the font's names as
// the reports show them; for a font it does not know, what its faces'
// files declare, what the packages that installed them say and who made it,
// together (licensing/licence_answer.h). The window's tooltip and the
// scan's audit both call decideFont(); nothing else looks a font up or
// weighs its faces.

#include "base/result.h"
#include "catalogue/font_family.h"
#include "catalogue/licence_database.h"
#include "catalogue/licence_query.h"
#include "licensing/licence_answer.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// The font's names as every comparison takes them (the licence database,
// the register): each as comparedName() (catalogue/family_grouping.h), the
// rule the grouping of faces follows too.
FontFamily comparedNames(const FontFamily& family);
// Its listed name, then its other names, compared so.
std::vector<std::string> comparedNameList(const FontFamily& family);

// Installed fonts and files by their family names as given; a document's
// names as producers write them (PostScript names, style suffixes).
enum class NameMatching { Exact, AsWritten };

struct DatabaseRecord {
    std::size_t row = 0;
    std::string_view recordName; // the record's name that the font matched; views the database
};

std::optional<DatabaseRecord> recordOf(const FontFamily& family, const LicenceDatabase& database,
                                       NameMatching matching = NameMatching::Exact);

// The window's query: each font's result line in the list its record puts
// it in; a font the database does not know gives no line.
Classification classifyFamilies(const std::vector<FontFamily>& fonts,
                                const LicenceDatabase& database);

// The least free of the faces' declarations, nothing when no face's file was
// read. A file changed since it was listed outranks a face as free as it,
// since it says why the others cannot be trusted.
std::optional<DeclaredLicence> leastFreeDeclared(const std::vector<FaceLicences>& faces);
// The same, one face at a time: the least free so far, and the next face's.
DeclaredLicence leastFreeWith(std::optional<DeclaredLicence> least, const DeclaredLicence& face);
// The least free of the faces' packages' words; nothing when no face has a
// package.
std::optional<PackageLicence> leastFreePackage(const std::vector<FaceLicences>& faces);

// The one answer from the faces and the maker; nothing for a font known by
// name alone whose maker the table of makers does not know.
std::optional<LicenceAnswer> answerOf(const std::vector<FaceLicences>& faces,
                                      const std::optional<FontMakerEvidence>& maker);

// What the faces of a font say, asked only when the database does not know
// the font; a failure when its files cannot be read at all.
using FaceLicenceSource = std::function<Result<std::vector<FaceLicences>>()>;

struct FontVerdict {
    std::optional<DatabaseRecord> record; // the database's, when it knows the font
    // For a font the database does not know:
    std::vector<FaceLicences> faces;       // what its faces say; none without a source
    std::optional<std::string> unreadable; // why they could not be read
    std::optional<FontMakerEvidence> maker;
    std::optional<LicenceAnswer> answer; // nothing when unreadable
};

// The database first; for a font it does not know, its faces (from `faces`,
// when there is a source) and its maker.
FontVerdict decideFont(const FontFamily& family, const LicenceDatabase& database,
                       const FaceLicenceSource& faces, NameMatching matching = NameMatching::Exact);

} // namespace quorvale
