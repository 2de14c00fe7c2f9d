// SPDX-License-Identifier: MIT
#pragma once
// One machine's JSON report (quorvale-scan --format json), read for the
// roll-up of a whole office: which machine, user and time it is from, and
// the fonts on it that need a licence, with the state its machine found
// against the firm's register. The report is a contract: each font carries
// the scan's answer (needsLicence), and the roll-up reads that answer
// rather than work it out again. Seats are never read from a report: the
// register alone says what the firm owns.

#include "base/result.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::rollup {

// The state of a font that was not checked against a register on its
// machine (its report has no "ownedLicence").
inline constexpr std::string_view kUncheckedState = "unchecked";

// What a report may hold before it is taken for something else: names and
// texts are cut to kLongestName bytes (at a character's boundary), a font
// keeps kMostOtherNames other names, and a report of more fonts, or a file
// larger than kLargestReport, is refused by name. A real machine has a few
// thousand families and a report of a few megabytes.
inline constexpr std::size_t kLongestName = 256;
inline constexpr std::size_t kMostOtherNames = 32;
inline constexpr std::size_t kMostFonts = 200'000;
inline constexpr std::size_t kLargestReport = std::size_t{64} << 20;

// What names a font, alike on every machine that has it: read once a
// thread and shared by every report that holds the font.
struct FontNames {
    std::string name;
    std::vector<std::string> otherNames;
    std::string record;  // the database record's name it matched; empty when none
    std::string foundry; // the font's maker or manufacturer; empty when it names none
    // Whether its answer comes from the licence database; otherwise from
    // its own files (a licence they declare).
    bool fromDatabase = false;
};

struct ReportedFont {
    std::shared_ptr<const FontNames> names;
    std::string state;   // "licensed", "unlicensed", "expired", ... or kUncheckedState
    std::string licence; // the id of the licence its machine found, empty for none

    const std::string& name() const { return names->name; }
};

struct MachineReport {
    std::string source; // the file it was read from, for messages
    int schema = 0;
    std::string machine;
    std::string user;
    std::string time;                // ISO 8601, UTC
    std::vector<ReportedFont> fonts; // only those that need a licence
};

// "2026-12-14T09:00:00Z" (a fraction of a second allowed), or nothing.
std::optional<std::chrono::sys_seconds> parsedUtcTime(std::string_view text);

// The report in `text`, or why it is not one to merge: not JSON, not a
// report of quorvale-scan, of a shape this program does not read, beyond a
// report's sane sizes, or made at a time that is not one or is later than
// `latest` (the roll-up's clock and a day's skew).
Result<MachineReport> readMachineReport(std::string_view text, std::chrono::sys_seconds latest);

// The parser reads a few bytes past a text's end: room it needs after it.
inline constexpr std::size_t kReportPadding = 64;

// Reports read one after another on one thread, sharing the parser's
// buffers and the names of the fonts between them: the roll-up's reading
// of a thousand reports. `text`'s capacity should hold kReportPadding bytes
// more than its size (else it is copied).
class ReportReading {
public:
    ReportReading();
    ~ReportReading();
    ReportReading(const ReportReading&) = delete;
    ReportReading& operator=(const ReportReading&) = delete;

    Result<MachineReport> read(const std::string& text, std::chrono::sys_seconds latest);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace quorvale::rollup
