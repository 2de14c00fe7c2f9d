// SPDX-License-Identifier: MIT
#include "audit/document_audit.h"

#include "audit/document_packaged.h"
#include "audit/package_evidence.h"
#include "base/translation.h"
#include "catalogue/family_grouping.h"
#include "catalogue/font_name_forms.h"
#include "catalogue/licence_query.h"
#include "fontfiles/face_reader.h"

#include <algorithm>
#include <map>

namespace quorvale {
namespace {

// fsType bits (OpenType OS/2): bits 1-3 are the embedding level, the least
// restrictive of those set governing; 8 and 9 qualify it.
constexpr std::uint16_t kRestrictedLicenceEmbedding = 0x0002;
constexpr std::uint16_t kLessRestrictiveLevels = 0x0004 | 0x0008;
constexpr std::uint16_t kNoSubsetting = 0x0100;
constexpr std::uint16_t kBitmapEmbeddingOnly = 0x0200;

// Where a name stops naming the family: "Arial,Bold" and "Arial-BoldMT" are
// Arial as PDF producers write a face's name.
void addFamilyPart(FontFamily& family, FamilyNames& names, const std::string& name) {
    for (const char separator : {',', '-'}) {
        const std::size_t at = name.find(separator);
        if (at != std::string::npos && at > 0) {
            names.addTo(family, std::string_view(name).substr(0, at));
        }
    }
}

// The font's names as the database is asked for them: the document's
// names first (not a placeholder, a subset tag or resource key), then the
// family names inside its program.
ScannedFont scannedFontOf(const documents::DocumentFont& font) {
    ScannedFont scanned;
    FamilyNames names;
    if (!font.placeholderName) {
        names.addTo(scanned.family, font.name);
    }
    for (const std::string& other : font.otherNames) {
        names.addTo(scanned.family, other);
    }
    if (!font.placeholderName) {
        addFamilyPart(scanned.family, names, font.name);
    }
    for (const std::string& other : font.otherNames) {
        addFamilyPart(scanned.family, names, other);
    }
    return scanned;
}

std::vector<std::string> programNames(const FontFileReading& reading) {
    std::vector<std::string> names;
    for (const FontFace& face : reading.faces) {
        names.insert(names.end(), face.familyNames.begin(), face.familyNames.end());
        for (const std::string* name : {&face.fullName, &face.postScriptName}) {
            if (!name->empty()) {
                names.push_back(*name);
            }
        }
    }
    return names;
}

// Whether the program is another font than the document names: it has
// names, and none of them names the family of any name the document gives
// (a PDF that calls SimSun's program Arial).
bool programIsAnotherFont(const documents::DocumentFont& font, const FontFileReading& reading,
                          const LicenceDatabase& database) {
    const std::vector<std::string> inProgram = programNames(reading);
    std::vector<std::string> inDocument = font.otherNames;
    if (!font.placeholderName) {
        inDocument.push_back(font.name);
    }
    if (inProgram.empty() || inDocument.empty()) {
        return false;
    }
    for (const std::string& given : inDocument) {
        for (const std::string& own : inProgram) {
            if (namesOneFamily(given, own)) {
                return false;
            }
        }
    }
    // Names in two languages of one font (宋体 and SimSun) are one record.
    const auto rowOf = [&database](const std::vector<std::string>& names) -> std::size_t {
        for (const std::string& name : names) {
            if (const auto record =
                    recordOf(FontFamily{name, {}}, database, NameMatching::AsWritten)) {
                return record->row;
            }
        }
        return 0;
    };
    const std::size_t documentRow = rowOf(inDocument);
    return documentRow == 0 || documentRow != rowOf(inProgram);
}

std::optional<std::string> firstFamilyName(const FontFileReading& reading) {
    for (const FontFace& face : reading.faces) {
        if (!face.familyNames.empty() && !face.familyNames.front().empty()) {
            return face.familyNames.front();
        }
    }
    return std::nullopt;
}

// Whose font the embedded program is: when it is another font than the
// document names, its names become the font's (the document's is kept to
// be said); a placeholder name gives way to the program's family.
void takeProgramIdentity(AuditedDocumentFont& audited, const FontFileReading& reading,
                         const LicenceDatabase& database) {
    const std::optional<std::string> family = firstFamilyName(reading);
    if (programIsAnotherFont(audited.font, reading, database)) {
        audited.documentName = audited.font.name;
        audited.audited.font = ScannedFont{};
    }
    if (family && (audited.documentName || audited.font.placeholderName)) {
        audited.font.name = *family;
    }
}

// What an embedded program tells: its faces' names join the font's and
// their evidence and licence become the font's. A font embedded as several
// files (its styles) has each read so: the least free of them governs.
bool addProgram(AuditedDocumentFont& audited, const std::string& path,
                const FontFileReading& reading) {
    ScannedFont& scanned = audited.audited.font;
    FamilyNames names(scanned.family);
    for (const FontFace& face : reading.faces) {
        addFaceToFont(scanned, names, path, face);
    }
    for (const std::string& problem : reading.problems) {
        audited.problems.push_back(
            {DocumentProblem::Unreadable,
             inEnglish("its embedded program cannot be read: {0}", problem)});
    }
    if (reading.faces.empty() && reading.problems.empty()) {
        audited.problems.push_back(
            {DocumentProblem::Unreadable,
             inEnglish("its embedded program holds no font the reader knows")});
    }
    return !reading.faces.empty();
}

// A program without an OS/2 table (cairo's and LibreOffice's subsets) has
// lost its maker's embedding permission; the installed font of its name
// still has it, else the permission could not be checked.
void findMissingPermission(AuditedDocumentFont& audited, const PermissionLookup& permissions) {
    const std::optional<FaceEvidence>& evidence = audited.audited.font.evidence;
    // A Type 1 program (a PDF's /FontFile) never had a permission to lose;
    // a packed file is not embedded: its maker's word on embedding is not asked.
    if (!audited.programRead || (evidence && evidence->fsType) || audited.font.type == "Type 1" ||
        audited.font.packagedFile) {
        return;
    }
    if (permissions) {
        audited.installedPermission = permissions(audited.audited.font.family);
    }
    if (!audited.installedPermission) {
        audited.problems.push_back({DocumentProblem::PermissionUnknown, {}});
    }
}

void addEmbeddingProblems(AuditedDocumentFont& audited) {
    const std::optional<std::uint16_t> governing = audited.fsType();
    // A packed file is not embedded: its maker's word on embedding is not asked.
    if (!governing || audited.font.packagedFile) {
        return;
    }
    const std::uint16_t fsType = *governing;
    if ((fsType & kRestrictedLicenceEmbedding) != 0 && (fsType & kLessRestrictiveLevels) == 0) {
        audited.problems.push_back({DocumentProblem::RestrictedEmbedding, {}});
    }
    if ((fsType & kNoSubsetting) != 0 && audited.font.subset) {
        audited.problems.push_back({DocumentProblem::NoSubsetting, {}});
    }
    // Every program a document embeds is outlines (TrueType or CFF).
    if ((fsType & kBitmapEmbeddingOnly) != 0) {
        audited.problems.push_back({DocumentProblem::BitmapOnly, {}});
    }
}

AuditedDocumentFont auditDocumentFont(documents::DocumentFont font, const std::string& path,
                                      const FaceReader& reader, const LicenceDatabase& database,
                                      const PermissionLookup& permissions,
                                      const FontFileReading* sharedProgram,
                                      FontFileReading* keepReading) {
    AuditedDocumentFont audited;
    audited.font = std::move(font);
    audited.audited.font = scannedFontOf(audited.font);
    for (const std::string& problem : audited.font.problems) {
        audited.problems.push_back({DocumentProblem::Unreadable, problem});
    }
    if (audited.font.program || sharedProgram) {
        const FontFileReading reading =
            sharedProgram ? *sharedProgram : reader.readEmbeddedProgram(*audited.font.program);
        // A packed file's name is its file's, not one the document gives a
        // font: its program's names are never another font's.
        if (!audited.font.packagedFile) {
            takeProgramIdentity(audited, reading, database);
        }
        audited.programRead = addProgram(audited, path, reading);
        for (const std::string& program : audited.font.morePrograms) {
            audited.programRead = addProgram(audited, path, reader.readEmbeddedProgram(program)) ||
                                  audited.programRead;
        }
        // read: the bytes are no longer needed
        audited.font.program.reset();
        audited.font.morePrograms.clear();
        if (keepReading) {
            *keepReading = reading;
        }
    }
    findMissingPermission(audited, permissions);
    Classification lists;
    audited.audited =
        auditFont(std::move(audited.audited.font), database, lists, NameMatching::AsWritten);
    if (audited.audited.place == Place::Licensed) {
        audited.problems.push_back({DocumentProblem::NeedsLicence, {}});
    } else if (const std::optional<LicenceAnswer> answer = licenceAnswerOf(audited.audited.font);
               answer && answer->why == AnswerReason::CommercialFoundry) {
        // Not in the database, but from a foundry whose fonts need a licence.
        audited.problems.push_back({DocumentProblem::NeedsLicence, answer->reason});
    }
    const std::optional<DeclaredLicence>& declared = audited.audited.font.declaredLicence;
    if (audited.programRead && declared && declared->verdict == LicenceVerdict::Restricted) {
        audited.problems.push_back({DocumentProblem::DeclaredRestricted, {}});
    }
    addEmbeddingProblems(audited);
    if (!audited.font.embedded && !audited.font.webFont && !audited.font.packagedFile &&
        audited.font.neededToOpen) {
        audited.problems.push_back({DocumentProblem::NotEmbedded, {}});
    }
    if (audited.font.recordedStatus == "missing" || audited.font.recordedStatus == "substituted") {
        audited.problems.push_back({DocumentProblem::RecordedMissing, {}});
    }
    // The most pressing first, in the order of the codes.
    std::stable_sort(audited.problems.begin(), audited.problems.end(),
                     [](const FontProblem& a, const FontProblem& b) { return a.code < b.code; });
    return audited;
}

} // namespace

std::string_view problemCode(DocumentProblem problem) {
    switch (problem) {
    case DocumentProblem::NeedsLicence:
        return "needs-licence";
    case DocumentProblem::DeclaredRestricted:
        return "declared-restricted";
    case DocumentProblem::RestrictedEmbedding:
        return "restricted-embedding";
    case DocumentProblem::NoSubsetting:
        return "no-subsetting";
    case DocumentProblem::BitmapOnly:
        return "bitmap-only";
    case DocumentProblem::PermissionUnknown:
        return "permission-unchecked";
    case DocumentProblem::NotEmbedded:
        return "not-embedded";
    case DocumentProblem::RecordedMissing:
        return "missing";
    case DocumentProblem::Unreadable:
        break;
    }
    return "unreadable";
}

std::string_view problemKindName(ProblemKind kind) {
    switch (kind) {
    case ProblemKind::Licence:
        return "licence";
    case ProblemKind::Output:
        return "output";
    case ProblemKind::Note:
        break;
    }
    return "note";
}

bool goesToPrint(std::optional<documents::DocumentFormat> format) {
    return format == documents::DocumentFormat::Pdf ||
           format == documents::DocumentFormat::Illustrator;
}

ProblemKind problemKind(DocumentProblem problem, std::optional<documents::DocumentFormat> format) {
    switch (problem) {
    case DocumentProblem::NoSubsetting:
    case DocumentProblem::RecordedMissing:
        return ProblemKind::Output;
    case DocumentProblem::NotEmbedded:
        return goesToPrint(format) ? ProblemKind::Output : ProblemKind::Note;
    case DocumentProblem::NeedsLicence:
    case DocumentProblem::DeclaredRestricted:
    case DocumentProblem::RestrictedEmbedding:
    case DocumentProblem::BitmapOnly:
    case DocumentProblem::PermissionUnknown:
    case DocumentProblem::Unreadable:
        break;
    }
    // Whatever may not be used or embedded as it is, or could not be
    // checked, is never let through as a matter of output.
    return ProblemKind::Licence;
}

std::optional<ProblemKind> AuditedDocument::worstKind(const AuditedDocumentFont& font) const {
    std::optional<ProblemKind> worst;
    for (const FontProblem& problem : font.problems) {
        const ProblemKind kind = problemKind(problem.code, format);
        if (!worst || kind < *worst) {
            worst = kind;
        }
    }
    return worst;
}

SendAnswer sendAnswerOf(const AuditedDocument& document) {
    SendAnswer answer;
    answer.licenceProblems = document.problems.size();
    for (const AuditedDocumentFont& font : document.fonts) {
        if (const std::optional<ProblemKind> kind = document.worstKind(font)) {
            ++(*kind == ProblemKind::Licence  ? answer.licenceProblems
               : *kind == ProblemKind::Output ? answer.outputProblems
                                              : answer.notes);
        }
    }
    return answer;
}

bool AuditedDocument::hasProblems() const {
    return !problems.empty() ||
           std::any_of(fonts.begin(), fonts.end(),
                       [](const AuditedDocumentFont& font) { return !font.problems.empty(); });
}

AuditedDocument unreadableDocument(const std::string& path, const std::string& reason) {
    AuditedDocument document;
    document.path = path;
    document.problems.push_back({DocumentProblem::Unreadable, reason});
    return document;
}

std::optional<std::uint16_t> AuditedDocumentFont::fsType() const {
    const std::optional<FaceEvidence>& evidence = audited.font.evidence;
    if (programRead && evidence && evidence->fsType) {
        return evidence->fsType;
    }
    if (installedPermission) {
        return installedPermission->fsType;
    }
    return std::nullopt;
}

AuditedDocument auditDocument(const std::string& path, documents::DocumentFonts read,
                              const FaceReader& reader, const LicenceDatabase& database,
                              const PermissionLookup& permissions) {
    AuditedDocument document;
    document.path = path;
    document.format = read.format;
    document.pageCount = read.pageCount;
    document.opened = read.contentRead && (read.pageCount.has_value() || !read.fonts.empty());
    for (const std::string& problem : read.problems) {
        document.problems.push_back({DocumentProblem::Unreadable, problem});
    }
    // A program several fonts share is read once, for the first of them.
    std::map<std::size_t, FontFileReading> shared;
    for (const documents::DocumentFont& font : read.fonts) {
        if (font.sharesProgramWith && *font.sharesProgramWith < read.fonts.size()) {
            shared.emplace(*font.sharesProgramWith, FontFileReading{});
        }
    }
    document.fonts.reserve(read.fonts.size());
    for (std::size_t i = 0; i < read.fonts.size(); ++i) {
        documents::DocumentFont& font = read.fonts[i];
        const std::optional<std::size_t> from = font.sharesProgramWith;
        const auto first = from && *from < i ? shared.find(*from) : shared.end();
        const auto kept = shared.find(i);
        const FontFileReading* sharedProgram = first != shared.end() ? &first->second : nullptr;
        FontFileReading* keepReading = kept != shared.end() ? &kept->second : nullptr;
        document.fonts.push_back(auditDocumentFont(std::move(font), document.path, reader, database,
                                                   permissions, sharedProgram, keepReading));
    }
    matchPackagedFonts(document);
    return document;
}

bool anyUnlistedDocumentFontAtMost(const std::vector<AuditedDocument>& documents,
                                   LicenceVerdict verdict) {
    return std::any_of(documents.begin(), documents.end(), [&](const AuditedDocument& document) {
        return std::any_of(document.fonts.begin(), document.fonts.end(),
                           [&](const AuditedDocumentFont& font) {
                               return font.audited.place == Place::Unlisted &&
                                      declaredVerdict(font.audited.font) <= verdict;
                           });
    });
}

} // namespace quorvale
