// SPDX-License-Identifier: MIT
#include "cli/scan_options.h"

#include "base/translation.h"
#include "cli/command_line_words.h"
#include "cli/help_examples.h"
#include "cli/output_flags.h"
#include "cli/parsed_command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvale {
namespace {

constexpr const char* kDescription =
    N_("Tells which fonts may be used commercially, from Quorvale's database of font licences.\n"
       "Reads the installed fonts, a list of font names, or font files and folders, and audits\n"
       "the fonts that documents (PDF, Office, OpenDocument, SVG, HTML, CSS, Illustrator, IDML,\n"
       "Photoshop) use and embed.\n"
       "quorvale-scan rollup REPORT.json... merges the JSON reports of many machines into one\n"
       "for the whole office (quorvale-scan rollup --help).");

constexpr const char* kExitStatuses = N_(
    R"(Exit status: 0 no font needs a licence (with --licences: each that does is
licensed) and every document can be sent as it is, 1 at least one font needs a
licence (or, with --fail-on restricted or unknown, a font the database does not
know is declared restricted, or unknown), or a document has a licence problem
(a font that needs a licence, may not be embedded as it is, or cannot be
checked), or, with --fail-on output, an output problem (a font not embedded in
a PDF, a subset where only the whole font may be embedded), 2 usage error, a
licence register with a mistake, no document that could be read, input that
could not be read (fonts that were read are still reported), or nothing to
audit (an empty list, a folder without font files, no installed fonts).)");

} // namespace

Result<std::optional<ScanOptions>> parseScanOptions(int argc, char** argv) {
    ScanOptions options;
    CLI::App app(tr(kDescription), "quorvale-scan");
    useTranslatedHelpWords(app);
    app.set_version_flag("--version", std::string("Quorvale ") + QUORVALE_VERSION,
                         tr("Display program version information and exit"));
    app.footer(tr(helpExamples()) + "\n\n" + tr(kExitStatuses));

    // Options in groups by what they are about; a conflict said in words in
    // the option's own text (option_text keeps CLI11's "Excludes:" and
    // "Needs:" out of the help).
    const std::string kInputs = tr("What to audit");
    const std::string kDocuments = tr("Documents");
    const std::string kOutput = tr("The report");
    const std::string kRegister = tr("Licences the firm owns");
    const std::string kGates = tr("Exit status");
    auto* names = app.add_option("--names", options.job.namesFile,
                                 tr("read font names from FILE, one per line (- for standard "
                                    "input); cannot be used with --fonts"))
                      ->option_text("FILE")
                      ->group(kInputs);
    app.add_option("--fonts", options.job.fontPaths,
                   tr("read font files and folders (searched recursively) with FreeType; cannot be "
                      "used with --names"))
        ->option_text("PATH...")
        ->group(kInputs)
        ->excludes(names);
    app.add_option("--documents", options.job.documentPaths,
                   tr("audit the fonts of documents (PDF, Office, OpenDocument, SVG, HTML, "
                      "CSS, Illustrator, IDML, Photoshop), and of those in folders (searched "
                      "recursively)"))
        ->option_text("PATH...")
        ->group(kDocuments);
    app.add_option(
           "PATH", options.job.paths,
           tr("documents (recognised by content), font files, and folders searched for both"))
        ->type_name("")
        ->group(kInputs);
    addFormatFlag(app, options.output, kScanReportFormats,
                  tr("report format: text (default), json or csv"))
        ->group(kOutput);
    std::vector<std::string> failOn;
    app.add_option("--fail-on", failOn,
                   tr("also end with status 1 when a font the database does not know declares a "
                      "restricted licence (restricted), or no licence recognised as free "
                      "(unknown), or when a document has an output problem (output: a font not "
                      "embedded in a PDF, a subset where only the whole font may be embedded); "
                      "may be repeated"))
        ->type_name("WHAT")
        ->group(kGates)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false)
        ->delimiter(',')
        ->transform(CLI::IsMember({"restricted", "unknown", "output"}, CLI::ignore_case));
    addCsvByteOrderMarkFlag(app, options.output,
                            tr("start a CSV report without the UTF-8 byte-order mark that "
                               "spreadsheets need to read it as UTF-8 (for scripts)"))
        ->group(kOutput);
    app.add_flag("--verbose", options.verbose,
                 tr("in the text report, quote in full what each font's files and packages say"))
        ->group(kOutput);
    bool noPackageLicences = false;
    app.add_flag("--no-package-licences", noPackageLicences,
                 tr("do not ask the packages that installed the font files for their licences"))
        ->group(kInputs);
    auto* licences =
        app.add_option(
               "--licences", options.job.licencesFile,
               tr("reconcile the fonts that need a licence with the licences the firm owns, "
                  "listed in FILE (licences.toml, or the same columns as .csv)"))
            ->type_name("FILE")
            ->group(kRegister);
    app.add_option("--expiry-warning", options.job.expiryWarningDays,
                   tr("report a licence ending within DAYS days (0 to 36500) as expiring "
                      "(default 30); needs --licences"))
        ->option_text("DAYS")
        ->group(kRegister)
        ->check(CLI::Range(0, 36500))
        ->needs(licences);
    app.add_flag("--compact", options.job.compact,
                 tr("with --format json, the form a fleet collects for the roll-up: each font on "
                    "one line with its answer, the evidence only for fonts that need a licence"))
        ->group(kOutput);
    addOutputFileFlag(app, options.output,
                      tr("write the report to FILE, whole or not at all, instead of standard "
                         "output"))
        ->group(kOutput);

    const Result<bool> parsed = parsedCommandLine(app, argc, argv);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    if (!*parsed) {
        return std::optional<ScanOptions>{}; // --help or --version answered
    }
    options.job.packageLicences = !noPackageLicences;
    // Unknown is the stricter gate: it fails the restricted fonts too.
    for (const std::string& what : failOn) {
        if (what == "output") {
            options.job.failOnOutput = true;
        } else if (what == "unknown" || !options.job.failOn) {
            options.job.failOn =
                what == "restricted" ? LicenceVerdict::Restricted : LicenceVerdict::Unknown;
        }
    }
    return std::optional<ScanOptions>{std::move(options)};
}

} // namespace quorvale
