// SPDX-License-Identifier: MIT
// quorvale-scan: audits fonts against Quorvale's licence database from the
// command line, for font folders, name lists, scripts and CI jobs.

#include "audit/audit_alternatives.h"
#include "audit/audit_report.h"
#include "audit/document_inputs.h"
#include "audit/owned_licences.h"
#include "audit/package_evidence.h"
#include "base/heap.h"
#include "base/report_output.h"
#include "base/sha256.h"
#include "base/standard_streams.h"
#include "base/translation.h"
#include "catalogue/alternatives.h"
#include "catalogue/licence_database.h"
#include "cli/exit_status.h"
#include "cli/progress_line.h"
#include "cli/rollup_command.h"
#include "cli/scan_inputs.h"
#include "cli/scan_options.h"
#include "platform/font_families.h"
#include "platform/machine_identity.h"
#include "platform/package_licences.h"
#include "register/licence_register.h"
#include "reports/font_report.h"
#include "reports/scan_report.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <map>
#include <memory>

namespace {

using namespace quorvale;

// What a run audits: the fonts (named, read from files, or installed)
// unless it was given documents alone, and the documents.
struct ScanPlan {
    bool fonts = true;
    std::vector<std::string> fontPaths; // --fonts and the fonts among the paths
    SortedPaths paths;
};

Result<ScanPlan> planScan(const ScanOptions& options) {
    ScanPlan plan;
    plan.paths = sortScanPaths(options.paths, options.documentPaths);
    plan.fontPaths = options.fontPaths;
    plan.fontPaths.insert(plan.fontPaths.end(), plan.paths.fontPaths.begin(),
                          plan.paths.fontPaths.end());
    if (options.namesFile && !plan.paths.fontPaths.empty()) {
        return Failure{tr("{0}: not a document; --names cannot be given with font files or folders",
                          plan.paths.fontPaths.front())};
    }
    const bool documentsGiven =
        !options.documentPaths.empty() || (!options.paths.empty() && plan.fontPaths.empty());
    plan.fonts = options.namesFile || !plan.fontPaths.empty() || !documentsGiven;
    return plan;
}

Result<ScanInput> readInput(const ScanOptions& options, const ScanPlan& plan) {
    if (options.namesFile) {
        return readNameListInput(*options.namesFile, LicenceDatabase::builtIn());
    }
    if (!plan.fontPaths.empty()) {
        return readFontFilesInput(plan.fontPaths);
    }
    return readInstalledFontsInput();
}

// The families installed on this computer, for marking alternatives that
// are installed: an audit of the installed fonts has them already.
Result<std::vector<FontFamily>> installedFamilies(const ScanOptions& options,
                                                  const AuditReport& report) {
    if (options.namesFile || !options.fontPaths.empty() || !options.paths.empty() ||
        !options.documentPaths.empty()) {
        return installedFontFamilies();
    }
    std::vector<FontFamily> families;
    families.reserve(report.fonts.size());
    for (const AuditedFont& audited : report.fonts) {
        families.push_back(audited.font.family);
    }
    return families;
}

bool anyDocumentFontLicensed(const std::vector<AuditedDocument>& documents) {
    return std::any_of(documents.begin(), documents.end(), [](const AuditedDocument& document) {
        return std::any_of(
            document.fonts.begin(), document.fonts.end(),
            [](const AuditedDocumentFont& font) { return font.audited.place == Place::Licensed; });
    });
}

void addAlternatives(const ScanOptions& options, AuditReport& report,
                     std::vector<AuditedDocument>& documents) {
    if (report.lists.licensed.empty() && !anyDocumentFontLicensed(documents)) {
        return;
    }
    const Result<AlternativesTable>& table = builtInAlternatives();
    if (!table) {
        reportProblem(table.error());
        return;
    }
    const Result<std::vector<FontFamily>> families = installedFamilies(options, report);
    if (!families) {
        reportProblem(tr("installed fonts: {0}; whether the free alternatives are installed is "
                         "not known",
                         families.error()));
    }
    const std::optional<InstalledFamilies> installed =
        families ? std::optional<InstalledFamilies>(*families) : std::nullopt;
    offerAlternatives(report, LicenceDatabase::builtIn(), *table,
                      installed ? &*installed : nullptr);
    for (AuditedDocument& document : documents) {
        for (AuditedDocumentFont& font : document.fonts) {
            offerAlternatives(font.audited, LicenceDatabase::builtIn(), *table,
                              installed ? &*installed : nullptr);
        }
    }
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
        Result<std::string> digest = fileSha256(file);
        if (!digest) {
            reportProblem(tr("{0}: {1}; the licences that cover fonts by file hash cannot cover it",
                             file, digest.error()));
        }
        return known->emplace(file, digest ? std::optional<std::string>(*digest) : std::nullopt)
            .first->second;
    };
}

std::vector<AuditedDocument> readDocuments(const ScanPlan& plan) {
    const SortedPaths& paths = plan.paths;
    ProgressLine progress(tr("Reading documents"), paths.documents.size());
    // A font whose embedded program lost its permission takes it from the
    // fonts given, else from those installed.
    const PermissionSources permissions{plan.fontPaths, [] { return installedFontFamilies(); }};
    std::vector<AuditedDocument> documents = auditDocuments(
        paths.documents, LicenceDatabase::builtIn(), [&progress] { progress.advance(); },
        paths.documentRoots, permissions);
    progress.clear();
    // What could not be read at all is said where errors go, too.
    for (const AuditedDocument& document : documents) {
        for (const FontProblem& problem : document.problems) {
            reportProblem(tr("{0}: {1}", document.path, problem.reason));
        }
    }
    return documents;
}

// A licence problem fails the run; an output problem only when asked to
// (--fail-on output); a note never.
bool anyDocumentToFix(const std::vector<AuditedDocument>& documents, bool outputToo) {
    return std::any_of(
        documents.begin(), documents.end(), [outputToo](const AuditedDocument& document) {
            const SendAnswer answer = sendAnswerOf(document);
            return answer.licenceProblems > 0 || (outputToo && answer.outputProblems > 0);
        });
}

bool anyDocumentOpened(const std::vector<AuditedDocument>& documents) {
    return std::any_of(documents.begin(), documents.end(),
                       [](const AuditedDocument& document) { return document.opened; });
}

Result<void> writeReport(const ScanOptions& options, const ScanReport& report) {
    // A person reading at a terminal gets the licences in a column; a file
    // or a pipe gets them behind a separator.
    const bool toTerminal =
        (!options.outputFile || *options.outputFile == "-") && standardOutputIsTerminal();
    const TextLayout layout = toTerminal ? TextLayout::Columns : TextLayout::Separated;
    const std::string text = formatScanReport(report, options.format, layout, options.verbose);
    if (options.outputFile && *options.outputFile != "-") {
        const Result<void> written = writeFileAtomically(*options.outputFile, text);
        // Whoever ran it at a terminal still sees how it came out; a
        // script's error stream stays for errors.
        if (written && standardErrorIsTerminal()) {
            std::cerr << withBreaksAndControlCharactersReplaced(
                             tr("quorvale-scan: report written to {0}. {1}", *options.outputFile,
                                scanSummary(report)))
                      << '\n';
        }
        return written;
    }
    return writeToStandardOutput(text);
}

bool failsOnDocuments(const ScanOptions& options, const std::vector<AuditedDocument>& documents) {
    return anyDocumentToFix(documents, options.failOnOutput) ||
           (options.failOn && anyUnlistedDocumentFontAtMost(documents, *options.failOn));
}

// A run given documents alone: no font of this computer is audited.
// Each document font that needs a licence gets its standing with the
// licences owned, for the use its document makes of it.
void reconcileDocuments(const ScanOptions& options, const std::optional<OwnedLicences>& owned,
                        std::vector<AuditedDocument>& documents) {
    if (owned) {
        reconcileDocumentsWithRegister(documents, owned->owned, owned->context,
                                       options.failOn == LicenceVerdict::Unknown, fileHashes());
    }
}

ExitStatus runDocuments(const ScanOptions& options, const ScanPlan& plan,
                        const std::optional<OwnedLicences>& owned) {
    AuditReport none;
    std::vector<AuditedDocument> documents = readDocuments(plan);
    addAlternatives(options, none, documents);
    reconcileDocuments(options, owned, documents);
    // A mistyped path is its error line alone, not an empty report.
    if (documents.empty() && !plan.paths.problems.empty()) {
        return ExitStatus::Failure;
    }
    const MachineIdentity identity = thisMachine();
    const ScanReport whole{
        nullptr, &documents, {identity.machine, identity.user, currentTimeUtc()}};
    if (const Result<void> written = writeReport(options, whole); !written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    // Nothing could be read: there is nothing to pass or fail.
    if (!anyDocumentOpened(documents)) {
        if (documents.empty()) {
            reportProblem(tr("no document was found; documents are recognised by their content "
                             "(PDF, Office, OpenDocument, SVG, HTML, CSS, Illustrator, IDML, "
                             "Photoshop)"));
        }
        return ExitStatus::Failure;
    }
    if (failsOnDocuments(options, documents)) {
        return ExitStatus::LicenceNeeded;
    }
    return plan.paths.problems.empty() ? ExitStatus::NoLicenceNeeded : ExitStatus::Failure;
}

ExitStatus run(const ScanOptions& options) {
    const Result<std::optional<OwnedLicences>> owned = readOwnedLicences(options);
    if (!owned) {
        reportProblem(owned.error());
        return ExitStatus::Failure;
    }
    const Result<ScanPlan> plan = planScan(options);
    if (!plan) {
        reportProblem(plan.error());
        return ExitStatus::Failure;
    }
    for (const std::string& problem : plan->paths.problems) {
        reportProblem(problem);
    }
    const bool documentsAsked = !options.paths.empty() || !options.documentPaths.empty();
    if (!plan->fonts) {
        return runDocuments(options, *plan, *owned);
    }
    Result<ScanInput> input = readInput(options, *plan);
    const bool inputFailed = !input;
    if (!input) {
        reportProblem(input.error());
        if (!documentsAsked || plan->paths.documents.empty()) {
            return ExitStatus::Failure;
        }
        // The documents are still audited; the run cannot pass.
        input = ScanInput{{}, false, {}};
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
    std::vector<AuditedDocument> documents = readDocuments(*plan);
    addAlternatives(options, report, documents);
    if (*owned) {
        // Installed fonts, folders and the names of installed fonts are all
        // used on the desktop.
        reconcileWithRegister(report, (*owned)->owned, licences::desktopUse(), (*owned)->context,
                              options.failOn == LicenceVerdict::Unknown, fileHashes());
    }
    reconcileDocuments(options, *owned, documents);
    // A folder given for its documents that holds no font adds no empty
    // font sections to their report.
    const bool fontsShown = !report.fonts.empty() || !documentsAsked || options.namesFile ||
                            !options.fontPaths.empty() || !input->complete;
    // Nothing was read, and what was named could not be: the error lines
    // are the whole answer, not an empty report after them.
    const bool inputProblems = inputFailed || !input->complete || !plan->paths.problems.empty();
    if (inputProblems && report.fonts.empty() && !anyDocumentOpened(documents) &&
        documents.empty()) {
        return ExitStatus::Failure;
    }
    ScanReport whole{fontsShown ? &report : nullptr, documentsAsked ? &documents : nullptr,
                     report.origin};
    if (const Result<void> written = writeReport(options, whole); !written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    // With a register, what is licensed passes; everything else that needs
    // a licence (the --fail-on fonts among them) does not.
    const bool licenceNeeded =
        report.reconciled ? anyNotLicensed(report)
                          : !report.lists.licensed.empty() ||
                                (options.failOn && anyUnlistedAtMost(report, *options.failOn));
    if (licenceNeeded || failsOnDocuments(options, documents)) {
        return ExitStatus::LicenceNeeded;
    }
    if (!input->complete || !plan->paths.problems.empty()) {
        return ExitStatus::Failure; // what could not be read is named already
    }
    // An audit that audited nothing has not passed.
    if (report.fonts.empty() && !anyDocumentOpened(documents)) {
        reportProblem(documentsAsked ? tr("no font and no document was read")
                                     : input->nothingFound);
        return ExitStatus::Failure;
    }
    return ExitStatus::NoLicenceNeeded;
}

} // namespace

int main(int argc, char** argv) {
    shareOneHeapAmongThreads();
    occupyClosedStandardStreams();
    useByteStandardStreams();
    setMessageLanguage(messageLanguageForTag(userLanguage()));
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
        std::cerr << tr(kSeeHelp) << '\n';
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
