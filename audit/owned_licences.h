// SPDX-License-Identifier: MIT
#pragma once
// Reconciles an audit with the licences the firm owns: every font that needs
// a licence gets its standing (register/reconciliation.h decides it).

#include "audit/audit_report.h"
#include "audit/document_audit.h"
#include "register/reconciliation.h"

#include <functional>
#include <optional>
#include <string>

namespace quorvale {

// Whether the font needs a licence the firm must own: the database says so,
// or, for a font it does not know, the files declare a restricted licence;
// with `unknownToo` (--fail-on unknown) also one whose licence is unknown.
bool needsOwnedLicence(const AuditedFont& audited, bool unknownToo);

// The SHA-256 of a font file, or nothing when it cannot be read (the lookup
// says why to the user).
using FileHashLookup = std::function<std::optional<std::string>(const std::string& file)>;

// Gives each font that needs a licence its standing, for the uses in
// `needs`. Files are hashed, through `hashOf`, only when the register covers
// fonts by file hash.
void reconcileWithRegister(AuditReport& report, const licences::LicenceRegister& owned,
                           const std::vector<licences::UseNeed>& needs,
                           const licences::AuditContext& context, bool unknownToo,
                           const FileHashLookup& hashOf);

// The same for the fonts documents use, each for the use its document makes
// of it (served as a web font, embedded, or set on the reader's machine). A
// licence owned for that use answers the font's licence problems.
void reconcileDocumentsWithRegister(std::vector<AuditedDocument>& documents,
                                    const licences::LicenceRegister& owned,
                                    const licences::AuditContext& context, bool unknownToo,
                                    const FileHashLookup& hashOf);

// Whether any reconciled font stands anywhere but licensed.
bool anyNotLicensed(const AuditReport& report);

} // namespace quorvale
