// SPDX-License-Identifier: MIT
#include "audit/audit_report.h"

#include "audit/package_evidence.h"
#include "licensing/font_maker_of.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

// The names the database is asked for, as the reports show them: a name
// read with a tab or a line break in it finds the record the name with a
// blank there would, as it did when names were made safe on reading.
FontFamily lookupNames(const FontFamily& family) {
    FontFamily names;
    names.name = asOneLineField(family.name);
    names.otherNames.reserve(family.otherNames.size());
    for (const std::string& other : family.otherNames) {
        names.otherNames.push_back(asOneLineField(other));
    }
    return names;
}

} // namespace

// Each font is looked up once; the two lists are its result lines, as the
// window's query would give them.
AuditedFont auditFont(ScannedFont font, const LicenceDatabase& database, Classification& lists,
                      NameMatching matching) {
    AuditedFont audited;
    audited.font = std::move(font);
    const FontFamily names = lookupNames(audited.font.family);
    const auto match = matching == NameMatching::AsWritten
                           ? findLicenceOfWrittenName(names, database)
                           : findLicence(names, database);
    if (!match) {
        std::vector<std::string> familyNames = {names.name};
        familyNames.insert(familyNames.end(), names.otherNames.begin(), names.otherNames.end());
        audited.font.maker = makerOf(faceLicencesOf(audited.font), familyNames);
        return audited;
    }
    const LicenceRecord& record = database.record(match->row);
    addResultLine(lists, audited.font.family, record);
    audited.place = record.needsLicence ? Place::Licensed : Place::Free;
    audited.row = match->row;
    audited.status = record.status;
    audited.recordName = match->recordName;
    return audited;
}

std::string_view placeName(Place place) {
    switch (place) {
    case Place::Licensed:
        return "licensed";
    case Place::Free:
        return "free";
    case Place::Unlisted:
        break;
    }
    return "unlisted";
}

std::size_t AuditReport::count(Place place) const {
    return static_cast<std::size_t>(std::count_if(
        fonts.begin(), fonts.end(), [&](const AuditedFont& font) { return font.place == place; }));
}

LicenceVerdict declaredVerdict(const ScannedFont& font) {
    const std::optional<LicenceAnswer> answer = licenceAnswerOf(font);
    return answer ? answer->verdict : LicenceVerdict::Unknown;
}

bool anyUnlistedAtMost(const AuditReport& report, LicenceVerdict verdict) {
    return std::any_of(report.fonts.begin(), report.fonts.end(), [&](const AuditedFont& font) {
        return font.place == Place::Unlisted && declaredVerdict(font.font) <= verdict;
    });
}

AuditReport auditFonts(std::vector<ScannedFont> fonts, const LicenceDatabase& database) {
    AuditReport report;
    report.fonts.reserve(fonts.size());
    for (ScannedFont& font : fonts) {
        report.fonts.push_back(auditFont(std::move(font), database, report.lists));
    }
    return report;
}

} // namespace quorvale
