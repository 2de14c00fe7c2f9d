// SPDX-License-Identifier: MIT
#include "audit/audit_report.h"

#include "audit/package_evidence.h"

#include <algorithm>

namespace quorvale {
// Each font is looked up once; the two lists are its result lines, as the
// window's query would give them.
AuditedFont auditFont(ScannedFont font, const LicenceDatabase& database, Classification& lists,
                      NameMatching matching, bool unknownNeedsLicence) {
    AuditedFont audited;
    audited.font = std::move(font);
    const FontVerdict verdict = decideFont(
        audited.font.family, database,
        [&audited]() -> Result<std::vector<FaceLicences>> { return faceLicencesOf(audited.font); },
        matching);
    if (!verdict.record) {
        audited.font.maker = verdict.maker;
        audited.needsLicence = needsOwnedLicence(audited, unknownNeedsLicence);
        return audited;
    }
    const LicenceRecord& record = database.record(verdict.record->row);
    addResultLine(lists, audited.font.family, record);
    audited.place = record.needsLicence ? Place::Licensed : Place::Free;
    audited.row = verdict.record->row;
    audited.status = record.status;
    audited.recordName = verdict.record->recordName;
    audited.needsLicence = needsOwnedLicence(audited, unknownNeedsLicence);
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

bool needsOwnedLicence(const AuditedFont& audited, bool unknownToo) {
    if (audited.place == Place::Licensed) {
        return true;
    }
    if (audited.place != Place::Unlisted) {
        return false; // the database says it is free: no file or register changes that
    }
    const LicenceVerdict verdict = declaredVerdict(audited.font);
    return verdict == LicenceVerdict::Restricted ||
           (unknownToo && verdict == LicenceVerdict::Unknown);
}

bool anyUnlistedAtMost(const AuditReport& report, LicenceVerdict verdict) {
    return std::any_of(report.fonts.begin(), report.fonts.end(), [&](const AuditedFont& font) {
        return font.place == Place::Unlisted && declaredVerdict(font.font) <= verdict;
    });
}

AuditReport auditFonts(std::vector<ScannedFont> fonts, const LicenceDatabase& database,
                       bool unknownNeedsLicence) {
    AuditReport report;
    report.fonts.reserve(fonts.size());
    for (ScannedFont& font : fonts) {
        report.fonts.push_back(auditFont(std::move(font), database, report.lists,
                                         NameMatching::Exact, unknownNeedsLicence));
    }
    return report;
}

} // namespace quorvale
