// SPDX-License-Identifier: MIT
#include "cli/scan_options.h"

#include "base/translation.h"
#include "cli/command_line_words.h"
#include "cli/help_examples.h"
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

std::vector<std::string> formatNames() {
    std::vector<std::string> names;
    for (const NamedReportFormat& named : kReportFormats) {
        names.emplace_back(named.name);
    }
    return names;
}

// "report format: text (default), json or csv"
std::string formatHelp() {
    static_assert(kReportFormats.size() == 3);
    return tr("report format: {0} (default), {1} or {2}", kReportFormats[0].name,
              kReportFormats[1].name, kReportFormats[2].name);
}

// `name` has passed the --format check, which lowers its case.
ReportFormat formatNamed(std::string_view name) {
    for (const NamedReportFormat& named : kReportFormats) {
        if (named.name == name) {
            return named.format;
        }
    }
    return kReportFormats.front().format;
}

} // namespace

Result<std::optional<ScanOptions>> parseScanOptions(int argc, char** argv) {
    ScanOptions options;
    CLI::App app(tr(kDescription), "quorvale-scan");
    useTranslatedHelpWords(app);
    app.set_version_flag("--version", std::string("Quorvale ") + QUORVALE_VERSION,
                         tr("Display program version information and exit"));
    app.footer(tr(helpExamples()) + "\n\n" + tr(kExitStatuses));

    auto* names = app.add_option("--names", options.namesFile,
                                 tr("read font names from FILE, one per line (- for standard "
                                    "input)"))
                      ->type_name("FILE");
    app.add_option("--fonts", options.fontPaths,
                   tr("read font files and folders (searched recursively) with FreeType"))
        ->type_name("PATH...")
        ->excludes(names);
    app.add_option("--documents", options.documentPaths,
                   tr("audit the fonts of documents (PDF, Office, OpenDocument, SVG, HTML, "
                      "CSS, Illustrator, IDML, Photoshop), and of those in folders (searched "
                      "recursively)"))
        ->type_name("PATH...");
    app.add_option("PATH", options.paths,
                   tr("documents (recognised by content), font files, and folders searched for "
                      "both"))
        ->type_name("");
    std::string format(kReportFormats.front().name);
    app.add_option("--format", format, formatHelp())
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(formatNames(), CLI::ignore_case));
    std::vector<std::string> failOn;
    app.add_option("--fail-on", failOn,
                   tr("also end with status 1 when a font the database does not know declares a "
                      "restricted licence (restricted), or no licence recognised as free "
                      "(unknown), or when a document has an output problem (output: a font not "
                      "embedded in a PDF, a subset where only the whole font may be embedded); "
                      "may be repeated"))
        ->type_name("WHAT")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false)
        ->delimiter(',')
        ->transform(CLI::IsMember({"restricted", "unknown", "output"}, CLI::ignore_case));
    app.add_flag("--verbose", options.verbose,
                 tr("in the text report, quote in full what each font's files and packages "
                    "say"));
    bool noPackageLicences = false;
    app.add_flag("--no-package-licences", noPackageLicences,
                 tr("do not ask the packages that installed the font files for their licences"));
    auto* licences =
        app.add_option("--licences", options.licencesFile,
                       tr("reconcile the fonts that need a licence with the licences the firm "
                          "owns, listed in FILE (licences.toml, or the same columns as .csv)"))
            ->type_name("FILE");
    app.add_option("--expiry-warning", options.expiryWarningDays,
                   tr("with --licences, report a licence ending within DAYS days as expiring "
                      "(default 30)"))
        ->type_name("DAYS")
        ->check(CLI::Range(0, 36500).description(tr("INT in [0 - 36500]")))
        ->needs(licences);
    app.add_option("-o,--output", options.outputFile,
                   tr("write the report to FILE, whole or not at all, instead of standard output"))
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](const std::string& file) {
                return file.empty() ? tr("the file name is empty") : std::string();
            },
            ""));

    const Result<bool> parsed = parsedCommandLine(app, argc, argv);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    if (!*parsed) {
        return std::optional<ScanOptions>{}; // --help or --version answered
    }
    options.format = formatNamed(format);
    options.packageLicences = !noPackageLicences;
    // Unknown is the stricter gate: it fails the restricted fonts too.
    for (const std::string& what : failOn) {
        if (what == "output") {
            options.failOnOutput = true;
        } else if (what == "unknown" || !options.failOn) {
            options.failOn =
                what == "restricted" ? LicenceVerdict::Restricted : LicenceVerdict::Unknown;
        }
    }
    return std::optional<ScanOptions>{std::move(options)};
}

} // namespace quorvale
