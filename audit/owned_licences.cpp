// SPDX-License-Identifier: MIT
#include "audit/owned_licences.h"

#include "text/text_encoding.h"

#include <algorithm>
#include <vector>

namespace quorvale {
namespace {

// Checks audited fonts against the register of licences a firm owns. For each font that needs a
// licence, reconcileFont() builds an identity from its names and, if the register covers fonts by
// hash, its file digests, then stores the resulting standing in the font's owned field. Reports
// use one list of needs for all their fonts, whereas documents derive the needs from how each font
// is used and then drop the problems that an owned licence answers. anyNotLicensed() reads the
// standings afterwards.
std::vector<std::string> filesOf(const ScannedFont& font) {
    std::vector<std::string> files = font.files;
    for (const FaceLocation& face : font.family.faces) {
        files.push_back(face.file);
    }
    // std::unique drops only neighbouring duplicates, hence the sort. Files b, a with a face in b
    // become a, b, so b is hashed once. Paths are compared as text: two spellings of one path both
    // stay.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

licences::FontIdentity identityOf(const ScannedFont& font, bool hashFiles,
                                  const FileHashLookup& hashOf) {
    licences::FontIdentity identity;
    // The names as the reports show them, which is how the register names them.
    identity.familyNames.push_back(asOneLineField(font.family.name));
    for (const std::string& other : font.family.otherNames) {
        identity.familyNames.push_back(asOneLineField(other));
    }
    for (const FaceSource& face : font.faces) {
        if (!face.postScriptName.empty()) {
            identity.postScriptNames.push_back(asOneLineField(face.postScriptName));
        }
    }
    // Digests are looked up only when the register can match by them, which spares the lookup for
    // every file otherwise.
    if (hashFiles) {
        for (const std::string& file : filesOf(font)) {
            // A file without a digest is left out, and the font can still be matched by its names.
            if (std::optional<std::string> digest = hashOf(file)) {
                identity.fileSha256s.push_back(std::move(*digest));
            }
        }
    }
    return identity;
}

OwnedStanding standingOf(const licences::Reconciliation& reconciled) {
    OwnedStanding standing;
    standing.state = reconciled.state;
    // Without a matching licence the pointer is null and the standing carries the state alone.
    if (const licences::OwnedLicence* licence = reconciled.licence) {
        standing.licence = licence->id;
        standing.expires = licence->expires;
        standing.seats = licence->seats;
        standing.counts = licence->counts;
        standing.holders = licence->holders;
    }
    return standing;
}

} // namespace

// Decides whether the register is asked at all. A font the database lists as licensed always needs
// it; an unlisted one goes by its own declarations. With an Unknown verdict it is asked only when
// unknownToo is set, with a Restricted one either way.
bool needsOwnedLicence(const AuditedFont& audited, bool unknownToo) {
    if (audited.place == Place::Licensed) {
        return true;
    }
    if (audited.place != Place::Unlisted) {
        return false; // the database says it is free: no register changes that
    }
    const LicenceVerdict verdict = declaredVerdict(audited.font);
    return verdict == LicenceVerdict::Restricted ||
           (unknownToo && verdict == LicenceVerdict::Unknown);
}

namespace {

void reconcileFont(AuditedFont& audited, const licences::LicenceRegister& owned,
                   const std::vector<licences::UseNeed>& needs,
                   const licences::AuditContext& context, bool unknownToo,
                   const FileHashLookup& hashOf) {
    // A font that needs no licence keeps owned unset, which is how later steps tell "not asked"
    // from "asked and not licensed".
    if (needsOwnedLicence(audited, unknownToo)) {
        const licences::FontIdentity identity =
            identityOf(audited.font, licences::coversByFileHash(owned), hashOf);
        audited.owned = standingOf(licences::reconcile(owned, identity, needs, context));
    }
}

// A licence the firm owns for the use the document makes of the font
// answers the licence question; the other problems stay.
void dropAnsweredProblems(AuditedDocumentFont& font) {
    if (!font.audited.owned || font.audited.owned->state != licences::OwnedState::Licensed) {
        return;
    }
    // Only these two codes are about lacking a licence, so any other problem of the font survives.
    std::erase_if(font.problems, [](const FontProblem& problem) {
        return problem.code == DocumentProblem::NeedsLicence ||
               problem.code == DocumentProblem::DeclaredRestricted;
    });
}

} // namespace

void reconcileWithRegister(AuditReport& report, const licences::LicenceRegister& owned,
                           const std::vector<licences::UseNeed>& needs,
                           const licences::AuditContext& context, bool unknownToo,
                           const FileHashLookup& hashOf) {
    for (AuditedFont& audited : report.fonts) {
        reconcileFont(audited, owned, needs, context, unknownToo, hashOf);
    }
    // Set even when no font needed a licence: it records that the register was consulted, not what
    // it said.
    report.reconciled = true;
}

void reconcileDocumentsWithRegister(std::vector<AuditedDocument>& documents,
                                    const licences::LicenceRegister& owned,
                                    const licences::AuditContext& context, bool unknownToo,
                                    const FileHashLookup& hashOf) {
    for (AuditedDocument& document : documents) {
        for (AuditedDocumentFont& font : document.fonts) {
            // The needs are worked out anew for each font, so one font can be licensed in one
            // document and not in another that uses it differently.
            reconcileFont(font.audited, owned,
                          licences::documentFontUse(font.font.webFont, font.font.embedded), context,
                          unknownToo, hashOf);
            // Must follow reconcileFont(), since it reads the standing stored there.
            dropAnsweredProblems(font);
        }
        document.reconciled = true;
    }
}

// Every state but Licensed counts. Fonts without a standing are passed over, so a report not yet
// reconciled gives false, as an empty one does.
bool anyNotLicensed(const AuditReport& report) {
    return std::any_of(report.fonts.begin(), report.fonts.end(), [](const AuditedFont& font) {
        return font.owned && font.owned->state != licences::OwnedState::Licensed;
    });
}

} // namespace quorvale
