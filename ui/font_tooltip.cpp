// SPDX-License-Identifier: MIT
#include "ui/font_tooltip.h"

#include "catalogue/licence_query.h"
#include "catalogue/typeface_class.h"
#include "licensing/font_maker_of.h"

#include <algorithm>
#include <optional>

namespace quorvale {
namespace {

// The least free of the faces' declarations; nothing when no file was read.
std::optional<DeclaredLicence> leastFreeDeclared(const std::vector<FaceLicences>& faces) {
    std::optional<DeclaredLicence> least;
    for (const FaceLicences& face : faces) {
        if (face.declared) {
            least = least ? leastFree(*least, *face.declared) : *face.declared;
        }
    }
    return least;
}

// Each different word of the faces' packages.
std::vector<PackageLicence> packagesOf(const std::vector<FaceLicences>& faces) {
    std::vector<PackageLicence> said;
    for (const FaceLicences& face : faces) {
        if (face.package && std::find(said.begin(), said.end(), *face.package) == said.end()) {
            said.push_back(*face.package);
        }
    }
    return said;
}

std::vector<std::string> namesOf(const FontFamily& font) {
    std::vector<std::string> names = {font.name};
    names.insert(names.end(), font.otherNames.begin(), font.otherNames.end());
    return names;
}

// The free fonts of the class the faces' files give; none where they do
// not say plainly.
Alternatives alternativesOf(const FontFamily& font, const std::vector<FaceLicences>& faces,
                            const InstalledFamilies* installed) {
    std::vector<std::string> classes;
    for (const FaceLicences& face : faces) {
        classes.push_back(face.typefaceClass);
    }
    const std::string typefaceClass = typefaceClassOfFamily(classes, namesOf(font));
    const Result<AlternativesTable>& table = builtInAlternatives();
    if (typefaceClass.empty() || !table) {
        return {};
    }
    return alternativesForClass(typefaceClass, *table, installed);
}

ToolTipText databaseText(const FontFamily& font, const LicenceRecord& record,
                         const InstalledFamilies* installed) {
    const Result<AlternativesTable>& table = builtInAlternatives();
    const Alternatives alternatives =
        record.needsLicence && table ? alternativesFor(record, *table, installed) : Alternatives{};
    return databaseToolTipText(record, makerOf({}, namesOf(font)), alternatives);
}

} // namespace

UnlistedFontFacts unlistedFontFacts(const FontFamily& font, const LicenceReader& readLicence,
                                    const InstalledFamilies* installed) {
    UnlistedFontFacts facts;
    if (font.faces.empty() || !readLicence) {
        // Known by name alone: only its maker can say more.
        facts.answer = answerFor({}, makerOf({}, namesOf(font)));
        return facts;
    }
    const Result<std::vector<FaceLicences>> read = readLicence(font);
    if (!read) {
        facts.answer.why = AnswerReason::FileUnreadable;
        return facts;
    }
    const std::vector<FaceLicences>& faces = *read;
    facts.declared = leastFreeDeclared(faces);
    facts.packages = packagesOf(faces);
    facts.answer = answerFor(faces, makerOf(faces, namesOf(font)));
    facts.alternatives = alternativesOf(font, faces, installed);
    return facts;
}

QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence, const InstalledFamilies* installed,
                    const ToolTipLayout& layout) {
    if (const std::optional<LicenceMatch> match = findLicence(font, database)) {
        return toolTipHtml(databaseText(font, database.record(match->row), installed), layout);
    }
    return toolTipHtml(unlistedToolTipText(unlistedFontFacts(font, readLicence, installed)),
                       layout);
}

} // namespace quorvale
