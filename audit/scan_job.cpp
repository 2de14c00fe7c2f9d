// SPDX-License-Identifier: MIT
#include "audit/scan_job.h"

#include "audit/audit_alternatives.h"
#include "audit/document_inputs.h"
#include "audit/owned_licences.h"
#include "audit/scan_inputs.h"
#include "base/sha256.h"
#include "base/translation.h"
#include "catalogue/alternatives.h"
#include "catalogue/licence_database.h"
#include "platform/font_families.h"
#include "platform/licence_answer_cache.h"
#include "platform/package_licences.h"
#include "register/licence_register.h"

#include <algorithm>
#include <map>
#include <memory>

namespace quorvale {
namespace {

// What a run audits: the fonts (named, read from files, or installed)
// unless it was given documents alone, and the documents.
struct ScanPlan {
    bool fonts = true;
    std::vector<std::string> fontPaths; // --fonts and the fonts among the paths
    SortedPaths paths;
};

Result<ScanPlan> planScan(const ScanJobOptions& options, const DocumentReaders& readers) {
    ScanPlan plan;
    plan.paths = sortScanPaths(options.paths, options.documentPaths, readers);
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

// The register and where the audit stands, read before any font: a
// register with a mistake audits nothing.
struct OwnedLicences {
    licences::LicenceRegister owned;
    licences::AuditContext context;
};

Result<std::optional<OwnedLicences>> readOwnedLicences(const ScanJobOptions& options,
                                                       std::vector<std::string>& problems) {
    if (!options.licencesFile) {
        return std::optional<OwnedLicences>();
    }
    Result<licences::LicenceRegister> owned = licences::readLicenceRegister(*options.licencesFile);
    if (!owned) {
        return Failure{owned.error()};
    }
    for (const std::string& problem : owned->documentProblems) {
        problems.push_back(problem);
    }
    Result<licences::AuditContext> context =
        licences::auditContextOfThisMachine(options.expiryWarningDays);
    if (!context) {
        return Failure{context.error()};
    }
    return std::optional<OwnedLicences>(OwnedLicences{std::move(*owned), std::move(*context)});
}

bool anyDocumentFontLicensed(const std::vector<AuditedDocument>& documents) {
    return std::any_of(documents.begin(), documents.end(), [](const AuditedDocument& document) {
        return std::any_of(
            document.fonts.begin(), document.fonts.end(),
            [](const AuditedDocumentFont& font) { return font.audited.place == Place::Licensed; });
    });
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

class Job {
public:
    Job(const ScanJobOptions& options, const ScanServices& services, ScanOutcome& out)
        : options_(options), services_(services), out_(out) {}

    ExitStatus run();

private:
    const ScanJobOptions& options_;
    const ScanServices& services_;
    ScanOutcome& out_;
    std::optional<OwnedLicences> owned_;
    ScanPlan plan_;

    void problem(std::string line) { out_.problems.push_back(std::move(line)); }
    bool documentsAsked() const {
        return !options_.paths.empty() || !options_.documentPaths.empty();
    }

    Result<ScanInput> readInput(const FilesFound& found) {
        if (options_.namesFile) {
            return readNameListInput(*options_.namesFile, LicenceDatabase::builtIn(),
                                     out_.problems);
        }
        if (!plan_.fontPaths.empty()) {
            return readFontFilesInput(plan_.fontPaths, out_.problems, services_.progress,
                                      services_.licenceAnswers, found);
        }
        return readInstalledFontsInput(services_.installedFamilies, out_.problems,
                                       services_.progress, services_.licenceAnswers, found);
    }

    // The families installed on this computer, for marking alternatives that
    // are installed: an audit of the installed fonts has them already.
    Result<std::vector<FontFamily>> installedFamilies() const {
        if (options_.namesFile || !options_.fontPaths.empty() || documentsAsked()) {
            return services_.installedFamilies();
        }
        std::vector<FontFamily> families;
        families.reserve(out_.fonts.fonts.size());
        for (const AuditedFont& audited : out_.fonts.fonts) {
            families.push_back(audited.font.family);
        }
        return families;
    }

    void addAlternatives() {
        if (out_.fonts.lists.licensed.empty() && !anyDocumentFontLicensed(out_.documents)) {
            return;
        }
        const Result<AlternativesTable>& table = builtInAlternatives();
        if (!table) {
            problem(table.error());
            return;
        }
        const Result<std::vector<FontFamily>> families = installedFamilies();
        if (!families) {
            problem(tr("installed fonts: {0}; whether the free alternatives are installed is "
                       "not known",
                       families.error()));
        }
        const std::optional<InstalledFamilies> installed =
            families ? std::optional<InstalledFamilies>(*families) : std::nullopt;
        offerAlternatives(out_.fonts, LicenceDatabase::builtIn(), *table,
                          installed ? &*installed : nullptr);
        for (AuditedDocument& document : out_.documents) {
            for (AuditedDocumentFont& font : document.fonts) {
                offerAlternatives(font.audited, LicenceDatabase::builtIn(), *table,
                                  installed ? &*installed : nullptr);
            }
        }
    }

    // Each file hashed once; one that cannot be read is said, and covers
    // nothing.
    FileHashLookup fileHashes() {
        auto known = std::make_shared<std::map<std::string, std::optional<std::string>>>();
        return [this, known](const std::string& file) -> std::optional<std::string> {
            if (const auto found = known->find(file); found != known->end()) {
                return found->second;
            }
            Result<std::string> digest = fileSha256(file);
            if (!digest) {
                problem(tr("{0}: {1}; the licences that cover fonts by file hash cannot cover it",
                           file, digest.error()));
            }
            return known->emplace(file, digest ? std::optional<std::string>(*digest) : std::nullopt)
                .first->second;
        };
    }

    void readDocuments() {
        const SortedPaths& paths = plan_.paths;
        const std::unique_ptr<Progress> progress =
            progressOf(services_.progress, tr("Reading documents"), paths.documents.size());
        // A font whose embedded program lost its permission takes it from the
        // fonts given, else from those installed.
        const PermissionSources permissions{plan_.fontPaths, services_.installedFamilies};
        out_.documents = auditDocuments(
            paths.documents, services_.documentReaders, LicenceDatabase::builtIn(),
            [&progress] { progress->advance(); }, paths.documentRoots, permissions);
        progress->clear();
        // What could not be read at all is said where errors go, too.
        for (const AuditedDocument& document : out_.documents) {
            for (const FontProblem& found : document.problems) {
                problem(tr("{0}: {1}", document.path, found.reason));
            }
        }
    }

    bool unknownNeedsLicence() const { return options_.failOn == LicenceVerdict::Unknown; }

    // Documents were to be read but their readers could not be had (the
    // module missing or broken): the installation is at fault, whatever the
    // fonts' verdicts, and each document says why.
    bool documentReadersMissing() const {
        return !plan_.paths.documents.empty() &&
               (!services_.documentReaders || !services_.documentReaders());
    }

    bool failsOnDocuments() const {
        return anyDocumentToFix(out_.documents, options_.failOnOutput) ||
               (options_.failOn && anyUnlistedDocumentFontAtMost(out_.documents, *options_.failOn));
    }

    // Each document font that needs a licence gets its standing with the
    // licences owned, for the use its document makes of it.
    void reconcileDocuments() {
        if (owned_) {
            reconcileDocumentsWithRegister(out_.documents, owned_->owned, owned_->context,
                                           unknownNeedsLicence(), fileHashes());
        }
    }

    ReportOrigin origin() const {
        const MachineIdentity identity = services_.machine();
        return {identity.machine, identity.user, services_.now()};
    }

    ExitStatus runDocuments();
    ExitStatus runFonts();
};

// A run given documents alone: no font of this computer is audited.
ExitStatus Job::runDocuments() {
    readDocuments();
    addAlternatives();
    reconcileDocuments();
    // A mistyped path is its error line alone, not an empty report.
    if (out_.documents.empty() && !plan_.paths.problems.empty()) {
        return ExitStatus::Failure;
    }
    out_.fonts.origin = origin();
    out_.documentsShown = true;
    out_.hasReport = true;
    // Nothing could be read: there is nothing to pass or fail.
    if (!anyDocumentOpened(out_.documents)) {
        if (out_.documents.empty()) {
            problem(tr("no document was found; documents are recognised by their content "
                       "(PDF, Office, OpenDocument, SVG, HTML, CSS, Illustrator, IDML, "
                       "Photoshop)"));
        }
        return ExitStatus::Failure;
    }
    if (failsOnDocuments()) {
        return ExitStatus::LicenceNeeded;
    }
    return plan_.paths.problems.empty() ? ExitStatus::NoLicenceNeeded : ExitStatus::Failure;
}

ExitStatus Job::runFonts() {
    // The packages are asked for beside the reading of the files.
    std::optional<PackagesAskedEarly> packages;
    if (options_.packageLicences && services_.packageLicences) {
        packages.emplace(services_.packageLicences());
    }
    Result<ScanInput> input = readInput([&packages](const std::vector<std::string>& files) {
        if (packages) {
            packages->ask(files);
        }
    });
    const bool inputFailed = !input;
    if (!input) {
        problem(input.error());
        if (!documentsAsked() || plan_.paths.documents.empty()) {
            return ExitStatus::Failure;
        }
        // The documents are still audited; the run cannot pass.
        input = ScanInput{{}, false, {}};
    }
    if (packages) {
        addPackageLicences(input->fonts, std::ref(*packages));
    }
    out_.fonts =
        auditFonts(std::move(input->fonts), LicenceDatabase::builtIn(), unknownNeedsLicence());
    out_.fonts.origin = origin();
    out_.fonts.unknownNeedsLicence = unknownNeedsLicence();
    out_.fonts.compact = options_.compact;
    readDocuments();
    addAlternatives();
    if (owned_) {
        // Installed fonts, folders and the names of installed fonts are all
        // used on the desktop.
        reconcileWithRegister(out_.fonts, owned_->owned, licences::desktopUse(), owned_->context,
                              unknownNeedsLicence(), fileHashes());
    }
    reconcileDocuments();
    // A folder given for its documents that holds no font adds no empty
    // font sections to their report.
    out_.fontsShown = !out_.fonts.fonts.empty() || !documentsAsked() || options_.namesFile ||
                      !options_.fontPaths.empty() || !input->complete;
    out_.documentsShown = documentsAsked();
    // Nothing was read, and what was named could not be: the error lines
    // are the whole answer, not an empty report after them.
    const bool inputProblems = inputFailed || !input->complete || !plan_.paths.problems.empty();
    out_.hasReport = !(inputProblems && out_.fonts.fonts.empty() &&
                       !anyDocumentOpened(out_.documents) && out_.documents.empty());
    if (!out_.hasReport) {
        return ExitStatus::Failure;
    }
    // With a register, what is licensed passes; everything else that needs
    // a licence (the --fail-on fonts among them) does not.
    const AuditReport& report = out_.fonts;
    const bool licenceNeeded =
        report.reconciled ? anyNotLicensed(report)
                          : !report.lists.licensed.empty() ||
                                (options_.failOn && anyUnlistedAtMost(report, *options_.failOn));
    if (documentReadersMissing()) {
        return ExitStatus::Failure;
    }
    if (licenceNeeded || failsOnDocuments()) {
        return ExitStatus::LicenceNeeded;
    }
    if (!input->complete || !plan_.paths.problems.empty()) {
        return ExitStatus::Failure; // what could not be read is named already
    }
    // An audit that audited nothing has not passed.
    if (report.fonts.empty() && !anyDocumentOpened(out_.documents)) {
        problem(documentsAsked() ? tr("no font and no document was read") : input->nothingFound);
        return ExitStatus::Failure;
    }
    return ExitStatus::NoLicenceNeeded;
}

ExitStatus Job::run() {
    Result<std::optional<OwnedLicences>> owned = readOwnedLicences(options_, out_.problems);
    if (!owned) {
        problem(owned.error());
        return ExitStatus::Failure;
    }
    owned_ = std::move(*owned);
    Result<ScanPlan> plan = planScan(options_, services_.documentReaders);
    if (!plan) {
        problem(plan.error());
        return ExitStatus::Failure;
    }
    plan_ = std::move(*plan);
    for (const std::string& found : plan_.paths.problems) {
        problem(found);
    }
    return plan_.fonts ? runFonts() : runDocuments();
}

} // namespace

ScanServices servicesOfThisComputer() {
    ScanServices services;
    services.installedFamilies = [] { return installedFontFamilies(); };
    services.packageLicences = [] {
        std::shared_ptr<const PackageLicenceSource> packages = systemPackageLicences();
        return PackageLicenceLookup([packages](const std::vector<std::string>& files) {
            return packages->licencesOf(files);
        });
    };
    services.machine = thisMachine;
    services.now = currentTimeUtc;
    services.licenceAnswers = licenceAnswersFile();
    services.documentReaders = programDocumentReaders();
    return services;
}

ScanReport ScanOutcome::report() const {
    return {fontsShown ? &fonts : nullptr, documentsShown ? &documents : nullptr, fonts.origin};
}

ScanOutcome runScanJob(const ScanJobOptions& options, const ScanServices& services) {
    ScanOutcome outcome;
    outcome.status = Job(options, services, outcome).run();
    return outcome;
}

} // namespace quorvale
