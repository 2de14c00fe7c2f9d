// SPDX-License-Identifier: MIT
#include "audit/font_verdict.h"

#include "catalogue/family_grouping.h"
#include "licensing/font_maker_of.h"

namespace quorvale {

// Decides what is known of a font's licence. decideFont() asks the database through recordOf() and
// stops there on a match; otherwise it gathers the faces' declarations and packages, looks for a
// maker, and lets answerOf() weigh them together. Names go through comparedName() before they are
// looked up, so both paths compare them in one form. The leastFree helpers fold many faces into
// one result, and classifyFamilies() runs the same database lookup over a whole list.
FontFamily comparedNames(const FontFamily& family) {
    FontFamily names;
    names.name = comparedName(family.name);
    names.otherNames.reserve(family.otherNames.size());
    for (const std::string& other : family.otherNames) {
        names.otherNames.push_back(comparedName(other));
    }
    return names;
}

std::vector<std::string> comparedNameList(const FontFamily& family) {
    FontFamily names = comparedNames(family);
    std::vector<std::string> list = {std::move(names.name)};
    list.insert(list.end(), std::make_move_iterator(names.otherNames.begin()),
                std::make_move_iterator(names.otherNames.end()));
    return list;
}

std::optional<DatabaseRecord> recordOf(const FontFamily& family, const LicenceDatabase& database,
                                       NameMatching matching) {
    const FontFamily names = comparedNames(family);
    const std::optional<LicenceMatch> match = matching == NameMatching::AsWritten
                                                  ? findLicenceOfWrittenName(names, database)
                                                  : findLicence(names, database);
    if (!match) {
        return std::nullopt;
    }
    // The compared names die with this call, while recordName views the database: the database
    // must outlive the record.
    return DatabaseRecord{match->row, match->recordName};
}

DeclaredLicence leastFreeWith(std::optional<DeclaredLicence> least, const DeclaredLicence& face) {
    if (!least) {
        return face;
    }
    // Argument order settles a tie: a changed file goes first, where the least so far otherwise
    // stands, so it is kept over an equally free face.
    if (face.source == LicenceSource::FileChanged) {
        return leastFree(face, *least);
    }
    return leastFree(*least, face);
}

Classification classifyFamilies(const std::vector<FontFamily>& fonts,
                                const LicenceDatabase& database) {
    Classification lists;
    for (const FontFamily& font : fonts) {
        if (const std::optional<DatabaseRecord> record = recordOf(font, database)) {
            // The line gets the font with its names as given; the compared forms serve the lookup
            // alone.
            addResultLine(lists, font, database.record(record->row));
        }
    }
    return lists;
}

std::optional<DeclaredLicence> leastFreeDeclared(const std::vector<FaceLicences>& faces) {
    std::optional<DeclaredLicence> least;
    for (const FaceLicences& face : faces) {
        if (face.declared) {
            least = leastFreeWith(std::move(least), *face.declared);
        }
    }
    return least;
}

std::optional<PackageLicence> leastFreePackage(const std::vector<FaceLicences>& faces) {
    std::optional<PackageLicence> least;
    for (const FaceLicences& face : faces) {
        if (face.package) {
            least = least ? leastFree(*least, *face.package) : *face.package;
        }
    }
    return least;
}

std::optional<LicenceAnswer> answerOf(const std::vector<FaceLicences>& faces,
                                      const std::optional<FontMakerEvidence>& maker) {
    // Faces that declare nothing still go on to be weighed; nothing comes back only when there are
    // no faces and no maker.
    if (faces.empty() && !maker) {
        return std::nullopt;
    }
    return answerFor(faces, maker);
}

FontVerdict decideFont(const FontFamily& family, const LicenceDatabase& database,
                       const FaceLicenceSource& faces, NameMatching matching) {
    FontVerdict verdict;
    verdict.record = recordOf(family, database, matching);
    if (verdict.record) {
        return verdict;
    }
    // An empty source is allowed, and calling it would throw. The font is then judged by its names
    // alone.
    if (faces) {
        Result<std::vector<FaceLicences>> read = faces();
        if (!read) {
            verdict.unreadable = read.error();
            // Returning here leaves maker and answer empty, so files that could not be read are
            // not taken for a font without faces.
            return verdict;
        }
        verdict.faces = std::move(*read);
    }
    verdict.maker = makerOf(verdict.faces, comparedNameList(family));
    verdict.answer = answerOf(verdict.faces, verdict.maker);
    return verdict;
}

} // namespace quorvale
