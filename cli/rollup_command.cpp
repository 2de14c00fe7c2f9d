// SPDX-License-Identifier: MIT
#include "cli/rollup_command.h"

#include "base/report_output.h"
#include "base/translation.h"
#include "base/whole_file.h"
#include "cli/parsed_command_line.h"
#include "cli/scan_inputs.h"
#include "platform/font_families.h"
#include "platform/machine_identity.h"
#include "register/licence_register.h"
#include "register/reconciliation.h"
#include "reports/rollup_report.h"
#include "rollup/report_files.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace quorvale {
namespace {

using namespace rollup;

constexpr const char* kDescription =
    N_("Merges the JSON reports of many machines (quorvale-scan --format json) into one report\n"
       "for the whole office: per font, the machines and users that have it, the seats it needs\n"
       "against those owned and the shortfall; per machine, its problems.");

constexpr const char* kExitStatuses = N_(
    R"(Exit status: 0 every font is licensed with seats enough, 1 a seat is short or a machine
has a font that is not licensed, 2 usage error, a report skipped (it is named), or no
report that could be read.)");

struct RollUpOptions {
    std::vector<std::string> reports;
    std::optional<std::string> since;
    std::optional<std::string> licencesFile;
    RollUpFormat format = RollUpFormat::Json;
    std::optional<std::string> outputFile;
};

std::vector<std::string> formatNames() {
    std::vector<std::string> names;
    for (const NamedRollUpFormat& named : kRollUpFormats) {
        names.emplace_back(named.name);
    }
    return names;
}

RollUpFormat formatNamed(std::string_view name) {
    for (const NamedRollUpFormat& named : kRollUpFormats) {
        if (named.name == name) {
            return named.format;
        }
    }
    return RollUpFormat::Json;
}

Result<std::optional<RollUpOptions>> parseRollUpOptions(int argc, char** argv) {
    RollUpOptions options;
    CLI::App app(tr(kDescription), "quorvale-scan rollup");
    useTranslatedHelpWords(app);
    app.footer(tr(kExitStatuses));
    app.add_option("REPORT", options.reports,
                   tr("the machines' JSON reports (quorvale-scan --format json)"))
        ->type_name("")
        ->required();
    app.add_option("--licences", options.licencesFile,
                   tr("the firm's licence register (licences.toml, or its CSV import): how each "
                      "licence counts its seats, how many it has and when it expires"))
        ->type_name("FILE");
    app.add_option("--since", options.since,
                   tr("also say what changed since an earlier roll-up (its JSON)"))
        ->type_name("OLD.json");
    std::string format = "json";
    app.add_option("--format", format, tr("json (default), csv or html"))
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(formatNames(), CLI::ignore_case));
    app.add_option("-o,--output", options.outputFile,
                   tr("write the roll-up to FILE, whole or not at all, instead of standard "
                      "output"))
        ->type_name("FILE");
    const Result<bool> parsed = parsedCommandLine(app, argc, argv);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    if (!*parsed) {
        return std::optional<RollUpOptions>{}; // --help or --version answered
    }
    options.format = formatNamed(format);
    return std::optional<RollUpOptions>{std::move(options)};
}

Result<EarlierRollUp> readSince(const std::string& file) {
    const Result<std::string> text = readWholeFile(
        file, {std::size_t{1} << 30, tr("far too large for a roll-up"), tr("a folder")});
    if (!text) {
        return Failure{tr("{0}: {1}", file, text.error())};
    }
    Result<EarlierRollUp> earlier = readEarlierRollUp(*text);
    if (!earlier) {
        return Failure{tr("{0}: {1}", file, earlier.error())};
    }
    return earlier;
}

// Today as the register's reader has it (QUORVALE_TODAY may set it), for
// which of its licences have expired: YYYY-MM-DD.
Result<std::string> registerToday() {
    const Result<licences::AuditContext> context = licences::auditContextOfThisMachine(0);
    if (!context) {
        return Failure{context.error()};
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(context->today.year()),
                  static_cast<unsigned>(context->today.month()),
                  static_cast<unsigned>(context->today.day()));
    return std::string(text);
}

ExitStatus rollUpWith(const RollUpOptions& options) {
    // A register with a mistake rolls nothing up: seats counted from part of
    // it would be wrong.
    std::optional<licences::LicenceRegister> owned;
    if (options.licencesFile) {
        Result<licences::LicenceRegister> read =
            licences::readLicenceRegister(*options.licencesFile);
        if (!read) {
            reportProblem(read.error());
            return ExitStatus::Failure;
        }
        owned = std::move(*read);
    }
    std::optional<EarlierRollUp> earlier;
    if (options.since) {
        Result<EarlierRollUp> read = readSince(*options.since);
        if (!read) {
            reportProblem(read.error());
            return ExitStatus::Failure;
        }
        earlier = std::move(*read);
    }
    ReadReports read = readMachineReports(options.reports);
    const bool someUnread = !read.skipped.empty();
    const Result<std::string> today = registerToday();
    if (!today) {
        reportProblem(today.error());
        return ExitStatus::Failure;
    }
    OfficeRollUp office = rollUp(std::move(read.reports), owned ? &*owned : nullptr, *today);
    const std::string generated = currentTimeUtc();
    office.generated = generated;
    office.skipped.insert(office.skipped.begin(), read.skipped.begin(), read.skipped.end());
    for (const SkippedReport& skipped : office.skipped) {
        reportProblem(tr("{0}: skipped: {1}", skipped.report, skipped.reason));
    }
    if (office.machines.empty()) {
        reportProblem(tr("no machine report could be read; nothing to roll up"));
        return ExitStatus::Failure;
    }
    if (earlier) {
        office.changes = changesSince(*earlier, office);
    }
    const std::string text = formatRollUp(office, options.format, pageLanguageFor(userLanguage()));
    const Result<void> written = options.outputFile && *options.outputFile != "-"
                                     ? writeFileAtomically(*options.outputFile, text)
                                     : writeToStandardOutput(text);
    if (!written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    if (office.hasProblems()) {
        return ExitStatus::LicenceNeeded;
    }
    return someUnread ? ExitStatus::Failure : ExitStatus::NoLicenceNeeded;
}

} // namespace

bool asksForRollUp(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == "rollup";
}

ExitStatus runRollUp(int argc, char** argv) {
    const Result<std::optional<RollUpOptions>> parsed = parseRollUpOptions(argc, argv);
    if (!parsed) {
        reportProblem(parsed.error());
        std::cerr << tr("Run quorvale-scan rollup --help for the options.") << '\n';
        return ExitStatus::Failure;
    }
    if (!*parsed) {
        return ExitStatus::NoLicenceNeeded;
    }
    return rollUpWith(**parsed);
}

} // namespace quorvale
