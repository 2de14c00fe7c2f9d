// SPDX-License-Identifier: MIT
#pragma once
// One run of the audit, as quorvale-scan asks for it: options in; the
// report, the problems met on the way and the exit status out. It writes
// nothing: the program writes the report (reports/scan_report.h) and the
// problems, and ends with the status.

#include "audit/audit_report.h"
#include "audit/document_audit.h"
#include "audit/document_readers.h"
#include "audit/exit_status.h"
#include "audit/installed_permissions.h"
#include "audit/package_evidence.h"
#include "audit/progress.h"
#include "licensing/declared_licence.h"
#include "platform/machine_identity.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

struct ScanJobOptions {
    std::optional<std::string> namesFile; // "-" for standard input
    std::vector<std::string> fontPaths;
    // Paths without an option: documents by content, fonts and folders
    // otherwise (audit/document_inputs.h).
    std::vector<std::string> paths;
    std::vector<std::string> documentPaths; // --documents: files and folders of documents
    // Also end with status 1 when a font the database does not know is
    // declared this or less free: restricted, or unknown (and restricted).
    std::optional<LicenceVerdict> failOn;
    // Also end with status 1 when a document has an output problem (a font
    // not embedded in a file going to print, a subset where only the whole
    // font may be embedded): --fail-on output.
    bool failOnOutput = false;
    // Also read what the packages that installed the font files say of
    // their licences (Linux: dpkg's database and copyright files).
    bool packageLicences = true;
    // The firm's licence register (licences.toml, or .csv): reconcile every
    // font that needs a licence with the licences it owns.
    std::optional<std::string> licencesFile;
    // A licence ending within this many days is reported as expiring.
    int expiryWarningDays = 30;
    // With --format json, the fleet's form of the report (--compact).
    bool compact = false;
};

// What the job asks of the computer it runs on; this computer's unless a
// test gives its own.
struct ScanServices {
    InstalledFamilyList installedFamilies;
    // For each file its package's licence (platform/package_licences.h).
    std::function<PackageLicenceLookup()> packageLicences;
    std::function<MachineIdentity()> machine;
    std::function<std::string()> now; // ISO 8601, UTC
    ProgressOf progress;              // none shows no progress
    // Where the licence recogniser's answers are kept between runs
    // (platform/licence_answer_cache.h); none keeps none.
    std::optional<std::filesystem::path> licenceAnswers;
    // Asked only when a document, or a zip archive that may be one, is met.
    DocumentReaders documentReaders;
};
ScanServices servicesOfThisComputer();

// What one run audited: fonts, documents, or both. A part not asked for is
// null and leaves no trace in the report, so a run without documents
// reports exactly as before.
struct ScanReport {
    const AuditReport* fonts = nullptr;
    const std::vector<AuditedDocument>* documents = nullptr;
    ReportOrigin origin; // which machine, user and time it is from
};

struct ScanOutcome {
    AuditReport fonts;
    std::vector<AuditedDocument> documents;
    bool fontsShown = false;
    bool documentsShown = false;
    // One line each, naming the input, in the order met.
    std::vector<std::string> problems;
    // The status once the report is written; writing it may still fail.
    ExitStatus status = ExitStatus::Failure;
    // Whether there is a report to write at all.
    bool hasReport = false;

    ScanReport report() const;
};

ScanOutcome runScanJob(const ScanJobOptions& options, const ScanServices& services);

} // namespace quorvale
