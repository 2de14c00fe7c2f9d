// SPDX-License-Identifier: MIT
#include "cli/rollup_command.h"

#include "base/translation.h"
#include "base/whole_file.h"
#include "cli/output_flags.h"
#include "cli/parsed_command_line.h"
#include "cli/problem_line.h"
#include "platform/font_families.h"
#include "platform/machine_identity.h"
#include "register/licence_register.h"
#include "register/reconciliation.h"
#include "reports/output_options.h"
#include "reports/rollup_report.h"
#include "rollup/report_files.h"
#include "text/csv_field.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace quorvale {
namespace {

using namespace rollup;

constexpr const char* kDescription =
    N_("Merges the JSON reports of many machines (quorvale-scan --format json) into one report\n"
       "for the whole office: first what to do (seats to buy, licences to renew, uses to bring\n"
       "into scope, reports to fix); per font, the machines and users that have it, the seats\n"
       "it needs against those the register owns and the shortfall; per machine, its problems.");

constexpr const char* kExitStatuses = N_(
    R"(Exit status: 0 every font is licensed with seats enough, 1 a seat is short or a machine
has a font that is not licensed, 2 usage error, a report skipped (it is named; whatever
else is short), or no report that could be read.)");

struct RollUpOptions {
    std::vector<std::string> reports;
    std::optional<std::string> since;
    std::optional<std::string> licencesFile;
    OutputOptions output;
};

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
                   tr("the firm's licence register (licences.toml, or its CSV import), the only "
                      "source of seats: how each licence counts them, how many it has and when it "
                      "starts and expires"))
        ->type_name("FILE");
    app.add_option("--since", options.since,
                   tr("also say what changed since an earlier roll-up (its JSON)"))
        ->type_name("OLD.json");
    addFormatFlag(app, options.output, kRollUpFormats, tr("json (default), csv or html"));
    addOutputFileFlag(app, options.output,
                      tr("write the roll-up to FILE, whole or not at all, instead of standard "
                         "output"));
    addCsvByteOrderMarkFlag(app, options.output,
                            tr("start a CSV roll-up without the UTF-8 byte-order mark that "
                               "spreadsheets need to read it as UTF-8 (for scripts)"));
    const Result<bool> parsed = parsedCommandLine(app, argc, argv);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    if (!*parsed) {
        return std::optional<RollUpOptions>{}; // --help or --version answered
    }
    return std::optional<RollUpOptions>{std::move(options)};
}

Result<EarlierRollUp> readSince(const std::string& file) {
    const Result<std::string> text =
        readWholeFile(file, {std::size_t{1} << 30, inEnglish("far too large for a roll-up"),
                             inEnglish("a folder")});
    if (!text) {
        return Failure{inEnglish("{0}: {1}", file, text.error())};
    }
    Result<EarlierRollUp> earlier = readEarlierRollUp(*text);
    if (!earlier) {
        return Failure{inEnglish("{0}: {1}", file, earlier.error())};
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

// The latest time a report may say it was made: the roll-up's clock (the
// end of QUORVALE_TODAY when that sets the day) and a day's skew between
// machines' clocks.
std::chrono::sys_seconds latestReportTime(const std::string& now, const std::string& today) {
    std::optional<std::chrono::sys_seconds> clock = parsedUtcTime(now);
    if (std::getenv("QUORVALE_TODAY") != nullptr) {
        clock = parsedUtcTime(today + "T23:59:59Z");
    }
    return clock.value_or(std::chrono::sys_seconds{}) + std::chrono::days{1};
}

ExitStatus rollUpWith(RollUpOptions options) {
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
        for (const std::string& problem : read->documentProblems) {
            reportProblem(problem);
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
    const Result<std::string> today = registerToday();
    if (!today) {
        reportProblem(today.error());
        return ExitStatus::Failure;
    }
    const std::string generated = currentTimeUtc();
    ReadReports read = readMachineReports(options.reports, latestReportTime(generated, *today));
    const bool someUnread = !read.skipped.empty();
    OfficeRollUp office =
        rollUp(std::move(read.reports), owned ? &*owned : nullptr, *today, std::move(read.skipped));
    office.generated = generated;
    for (const SkippedReport& skipped : office.skipped) {
        // The reason alone is formed in English: translated apart, so that
        // no shape of its own swallows the report's name.
        reportProblem(tr("{0}: skipped: {1}", skipped.report, translatedLine(skipped.reason)));
    }
    // An older report of a machine is named, but it is no fault.
    for (const SkippedReport& superseded : office.superseded) {
        reportProblem(
            tr("{0}: not merged: {1}", superseded.report, translatedLine(superseded.reason)));
    }
    if (office.machines.empty()) {
        reportProblem(tr("no machine report could be read; nothing to roll up"));
        return ExitStatus::Failure;
    }
    if (earlier) {
        office.changes = changesSince(*earlier, office);
    }
    options.output.inputs = options.reports;
    for (const auto& file : {options.licencesFile, options.since}) {
        if (file) {
            options.output.inputs.push_back(*file);
        }
    }
    const std::string text =
        formatRollUp(office, options.output.format, pageLanguageFor(userLanguage()));
    if (const Result<void> written = writeReport(options.output, text); !written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    // A report skipped is a machine not counted: whatever the rest says, the
    // roll-up is not whole, and a fleet's run waiting for 2 must see it.
    if (someUnread) {
        return ExitStatus::Failure;
    }
    return office.hasProblems() ? ExitStatus::LicenceNeeded : ExitStatus::NoLicenceNeeded;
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
