// SPDX-License-Identifier: MIT
#pragma once
// The audit of the fonts a document uses: each font's names looked up in the
// licence database as an installed font's are, its embedded program read as
// a font file is, and the problems that stop the document going out clean.

#include "audit/audit_report.h"
#include "catalogue/licence_database.h"
#include "documents/document_fonts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

class FaceReader;

enum class DocumentProblem {
    NeedsLicence,        // the database says commercial use needs a licence
    DeclaredRestricted,  // the embedded program declares a restricted licence
    RestrictedEmbedding, // fsType forbids embedding (restricted), and it is embedded
    NoSubsetting,        // fsType forbids subsetting, and a subset is embedded
    BitmapOnly,          // fsType allows bitmaps only, and outlines are embedded
    PermissionUnknown,   // the embedded program has no fsType, and no installed font of its name
    NotEmbedded,         // the reader's machine must supply the font
    RecordedMissing,     // the document recorded the font as missing or substituted when saved
    Unreadable,          // the document or the font's program could not be read
};

// "needs-licence", "declared-restricted", ... as the JSON and CSV reports
// name the problems.
std::string_view problemCode(DocumentProblem problem);

struct FontProblem {
    DocumentProblem code;
    std::string reason; // why, for an unreadable document or program
};

// What a problem stands in the way of. A licence problem (a licence needed,
// a restriction declared, embedding forbidden, or what could not be checked)
// stops the document being sent; an output problem makes it come out wrong
// where it is opened or printed; a note stops nothing: a font not embedded
// in an editable document, whose reader installs the fonts it names.
enum class ProblemKind { Licence, Output, Note };

// "licence", "output", "note" as the JSON and CSV reports name the kinds.
std::string_view problemKindName(ProblemKind kind);

// Whether a document goes to print as it is, with its fonts inside it: a
// PDF, or an Illustrator file with its PDF part. Any other is edited further
// on the machine that opens it.
bool goesToPrint(std::optional<documents::DocumentFormat> format);

ProblemKind problemKind(DocumentProblem problem, std::optional<documents::DocumentFormat> format);

// The embedding permission of an installed font (or one of a --fonts
// folder), for an embedded program stripped of its own.
struct InstalledPermission {
    std::uint16_t fsType = 0;
    std::string file; // where it was read
    // False for a font whose format has no embedding permission (Type 1):
    // it restricts nothing, and fsType is 0.
    bool stated = true;
};

// The permission of the installed font the names are of, if one is found.
using PermissionLookup = std::function<std::optional<InstalledPermission>(const FontFamily&)>;

struct AuditedDocumentFont {
    // As the document states it; its program is dropped once read.
    documents::DocumentFont font;
    // The names tried, the database's word, what the program declares (its
    // evidence and licence) and the alternatives to it.
    AuditedFont audited;
    bool programRead = false;
    // The embedding permission, when the program has none, taken from the
    // installed font of its name.
    std::optional<InstalledPermission> installedPermission;
    // The name the document gives it, when its embedded program is another
    // font (the program's names are then its name and identity).
    std::optional<std::string> documentName;
    std::vector<FontProblem> problems;

    // The fsType that governs its embedding: its program's, else the
    // installed font's.
    std::optional<std::uint16_t> fsType() const;
};

struct AuditedDocument {
    std::string path;
    // Nothing for a file that could not be opened or is no document known.
    std::optional<documents::DocumentFormat> format;
    std::optional<int> pageCount;
    bool opened = false;     // false when nothing of the document could be read
    bool reconciled = false; // its fonts were reconciled with the licences owned
    std::vector<AuditedDocumentFont> fonts;
    std::vector<FontProblem> problems; // the document's own (unreadable)

    bool hasProblems() const;
    // The most pressing kind among the font's problems; nothing for a font
    // without any.
    std::optional<ProblemKind> worstKind(const AuditedDocumentFont& font) const;
};

// Whether a document can be sent as it is, counted by font: each font with
// a problem counts once, under its most pressing kind; each part of the
// document that could not be read is a licence problem (nothing in it is
// cleared).
struct SendAnswer {
    std::size_t licenceProblems = 0;
    std::size_t outputProblems = 0;
    std::size_t notes = 0;

    std::size_t toFix() const { return licenceProblems + outputProblems; }
};

SendAnswer sendAnswerOf(const AuditedDocument& document);

// The document that could not be opened at all, with the reason.
AuditedDocument unreadableDocument(const std::string& path, const std::string& reason);

// `read` is what the document's reader gave for `path`; `permissions`
// finds the permission of a font whose embedded program has none (without
// it, that permission could not be checked).
AuditedDocument auditDocument(const std::string& path, documents::DocumentFonts read,
                              const FaceReader& reader, const LicenceDatabase& database,
                              const PermissionLookup& permissions = {});

// Whether any document font the database does not know declares `verdict`
// or less free, for the strict CI gates.
bool anyUnlistedDocumentFontAtMost(const std::vector<AuditedDocument>& documents,
                                   LicenceVerdict verdict);

} // namespace quorvale
