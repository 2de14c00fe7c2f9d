// SPDX-License-Identifier: MIT
// quorvale-scan: audits fonts against Quorvale's licence database from the
// command line, for font folders, name lists, scripts and CI jobs.

#include "base/report_output.h"
#include "base/standard_streams.h"
#include "catalogue/alternatives.h"
#include "catalogue/licence_database.h"
#include "cli/exit_status.h"
#include "cli/rollup_command.h"
#include "cli/scan/audit_alternatives.h"
#include "cli/scan/audit_report.h"
#include "cli/scan/owned_licences.h"
#include "cli/scan/package_evidence.h"
#include "cli/scan/report_formats.h"
#include "cli/scan_inputs.h"
#include "cli/scan_options.h"
#include "platform/font_families.h"
#include "platform/machine_identity.h"
#include "platform/package_licences.h"
#include "register/licence_register.h"
#include "register/sha256.h"

#include <exception>
#include <iostream>
#include <map>
#include <memory>

namespace {

using namespace quorvale;

Result<ScanInput> readInput(const ScanOptions& options) {
    if (options.namesFile) {
        return readNameListInput(*options.namesFile, LicenceDatabase::builtIn());
    }
    if (!options.fontPaths.empty()) {
        return readFontFilesInput(options.fontPaths);
    }
    return readInstalledFontsInput();
}

// The families installed on this computer, for marking alternatives that
// are installed: an audit of the installed fonts has them already.
Result<std::vector<FontFamily>> installedFamilies(const ScanOptions& options,
                                                  const AuditReport& report) {
    if (options.namesFile || !options.fontPaths.empty()) {
        return installedFontFamilies();
    }
    std::vector<FontFamily> families;
    families.reserve(report.fonts.size());
    for (const AuditedFont& audited : report.fonts) {
        families.push_back(audited.font.family);
    }
    return families;
}

void addAlternatives(const ScanOptions& options, AuditReport& report) {
    if (report.lists.licensed.empty()) {
        return;
    }
    const Result<AlternativesTable>& table = builtInAlternatives();
    if (!table) {
        reportProblem(table.error());
        return;
    }
    const Result<std::vector<FontFamily>> families = installedFamilies(options, report);
    if (!families) {
        reportProblem("installed fonts: " + families.error() +
                      "; whether the free alternatives are installed is not known");
    }
    const std::optional<InstalledFamilies> installed =
        families ? std::optional<InstalledFamilies>(*families) : std::nullopt;
    offerAlternatives(report, LicenceDatabase::builtIn(), *table,
                      installed ? &*installed : nullptr);
}

// The register and where the audit stands, read before any font: a
// register with a mistake audits nothing.
struct OwnedLicences {
    licences::LicenceRegister owned;
    licences::AuditContext context;
};

Result<std::optional<OwnedLicences>> readOwnedLicences(const ScanOptions& options) {
    if (!options.licencesFile) {
        return std::optional<OwnedLicences>();
    }
    Result<licences::LicenceRegister> owned = licences::readLicenceRegister(*options.licencesFile);
    if (!owned) {
        return Failure{owned.error()};
    }
    Result<licences::AuditContext> context =
        licences::auditContextOfThisMachine(options.expiryWarningDays);
    if (!context) {
        return Failure{context.error()};
    }
    return std::optional<OwnedLicences>(OwnedLicences{std::move(*owned), std::move(*context)});
}

// Each file hashed once; one that cannot be read is said, and covers nothing.
FileHashLookup fileHashes() {
    auto known = std::make_shared<std::map<std::string, std::optional<std::string>>>();
    return [known](const std::string& file) -> std::optional<std::string> {
        if (const auto found = known->find(file); found != known->end()) {
            return found->second;
        }
        Result<std::string> digest = licences::fileSha256(file);
        if (!digest) {
            reportProblem(file + ": " + digest.error() +
                          "; the licences that cover fonts by file hash cannot cover it");
        }
        return known->emplace(file, digest ? std::optional<std::string>(*digest) : std::nullopt)
            .first->second;
    };
}

Result<void> writeReport(const ScanOptions& options, const std::string& report) {
    if (options.outputFile && *options.outputFile != "-") {
        return writeFileAtomically(*options.outputFile, report);
    }
    return writeToStandardOutput(report);
}

ExitStatus run(const ScanOptions& options) {
    const Result<std::optional<OwnedLicences>> owned = readOwnedLicences(options);
    if (!owned) {
        reportProblem(owned.error());
        return ExitStatus::Failure;
    }
    Result<ScanInput> input = readInput(options);
    if (!input) {
        reportProblem(input.error());
        return ExitStatus::Failure;
    }
    if (options.packageLicences) {
        const std::unique_ptr<PackageLicenceSource> packages = systemPackageLicences();
        addPackageLicences(input->fonts, [&packages](const std::vector<std::string>& files) {
            return packages->licencesOf(files);
        });
    }
    AuditReport report = auditFonts(std::move(input->fonts), LicenceDatabase::builtIn());
    const MachineIdentity identity = thisMachine();
    report.origin = {identity.machine, identity.user, currentTimeUtc()};
    addAlternatives(options, report);
    if (*owned) {
        // Installed fonts, folders and the names of installed fonts are all
        // used on the desktop.
        reconcileWithRegister(report, (*owned)->owned, licences::desktopUse(), (*owned)->context,
                              options.failOn == LicenceVerdict::Unknown, fileHashes());
    }
    // A person reading at a terminal gets the licences in a column; a file
    // or a pipe gets them behind a separator.
    const bool toTerminal =
        (!options.outputFile || *options.outputFile == "-") && standardOutputIsTerminal();
    const TextLayout layout = toTerminal ? TextLayout::Columns : TextLayout::Separated;
    if (const Result<void> written =
            writeReport(options, formatReport(report, options.format, layout));
        !written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    // With a register, what is licensed passes; everything else that needs
    // a licence (the --fail-on fonts among them) does not.
    const bool licenceNeeded =
        report.reconciled ? anyNotLicensed(report)
                          : !report.lists.licensed.empty() ||
                                (options.failOn && anyUnlistedAtMost(report, *options.failOn));
    if (licenceNeeded) {
        return ExitStatus::LicenceNeeded;
    }
    if (!input->complete) {
        return ExitStatus::Failure; // what could not be read is named already
    }
    // An audit that audited nothing has not passed.
    if (report.fonts.empty()) {
        reportProblem(input->nothingFound);
        return ExitStatus::Failure;
    }
    return ExitStatus::NoLicenceNeeded;
}

} // namespace

int main(int argc, char** argv) {
    occupyClosedStandardStreams();
    useByteStandardStreams();
    // Failures come back as results; what still throws is the unforeseen
    // (memory running out), which ends the run with a message, not a crash.
    if (asksForRollUp(argc, argv)) {
        try {
            return static_cast<int>(runRollUp(argc - 1, argv + 1));
        } catch (const std::exception& error) {
            reportProblem(error.what());
            return static_cast<int>(ExitStatus::Failure);
        }
    }
    const Result<std::optional<ScanOptions>> parsed = parseScanOptions(argc, argv);
    if (!parsed) {
        reportProblem(parsed.error());
        std::cerr << kSeeHelp << '\n';
        return static_cast<int>(ExitStatus::Failure);
    }
    if (!*parsed) {
        return static_cast<int>(ExitStatus::NoLicenceNeeded); // --help or --version answered
    }
    try {
        return static_cast<int>(run(**parsed));
    } catch (const std::exception& error) {
        reportProblem(error.what());
        return static_cast<int>(ExitStatus::Failure);
    }
}
