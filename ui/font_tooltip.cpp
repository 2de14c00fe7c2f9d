// SPDX-License-Identifier: MIT
#include "ui/font_tooltip.h"

#include "audit/font_verdict.h"
#include "catalogue/licence_query.h"
#include "catalogue/typeface_class.h"
#include "licensing/font_maker_of.h"

#include <algorithm>
#include <optional>

namespace quorvale {
namespace {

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

// The free fonts of the class the faces' files give; none where they do
// not say plainly.
Alternatives alternativesOf(const FontFamily& font, const std::vector<FaceLicences>& faces,
                            const InstalledFamilies* installed) {
    std::vector<std::string> classes;
    for (const FaceLicences& face : faces) {
        classes.push_back(face.typefaceClass);
    }
    const std::string typefaceClass = typefaceClassOfFamily(classes, comparedNameList(font));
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
    return databaseToolTipText(record, makerOf({}, comparedNameList(font)), alternatives);
}

// Known by name alone, a font's files are not asked for: only its maker can
// say more.
FaceLicenceSource facesOf(const FontFamily& font, const LicenceReader& readLicence) {
    if (font.faces.empty() || !readLicence) {
        return {};
    }
    return [&font, &readLicence] { return readLicence(font); };
}

// What the tooltip says of a font the database does not know, from the one
// verdict the scan gives it too.
UnlistedFontFacts factsOf(const FontFamily& font, const FontVerdict& verdict,
                          const InstalledFamilies* installed) {
    UnlistedFontFacts facts;
    if (verdict.unreadable) {
        facts.answer.why = AnswerReason::FileUnreadable;
        return facts;
    }
    facts.declared = leastFreeDeclared(verdict.faces);
    facts.packages = packagesOf(verdict.faces);
    facts.answer = verdict.answer ? *verdict.answer : answerFor({}, verdict.maker);
    facts.alternatives = alternativesOf(font, verdict.faces, installed);
    return facts;
}

} // namespace

UnlistedFontFacts unlistedFontFacts(const FontFamily& font, const LicenceReader& readLicence,
                                    const InstalledFamilies* installed) {
    // Asked only of fonts the database does not know: an empty database
    // leaves the faces and the maker to decide.
    static const LicenceDatabase kNoRecords{std::vector<std::string>{}};
    return factsOf(font, decideFont(font, kNoRecords, facesOf(font, readLicence)), installed);
}

QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence, const InstalledFamilies* installed,
                    const ToolTipLayout& layout) {
    const FontVerdict verdict = decideFont(font, database, facesOf(font, readLicence));
    if (verdict.record) {
        return toolTipHtml(databaseText(font, database.record(verdict.record->row), installed),
                           layout);
    }
    return toolTipHtml(unlistedToolTipText(factsOf(font, verdict, installed)), layout);
}

} // namespace quorvale
