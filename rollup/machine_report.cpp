// SPDX-License-Identifier: MIT
#include "rollup/machine_report.h"

#include "audit/machine_report_schema.h"
#include "base/translation.h"

#include <simdjson.h>
#include <unordered_map>

namespace quorvale::rollup {
namespace {

// The DOM parser: its two passes are chosen at run time for the processor
// (AVX2 and beyond), where the on-demand API is compiled for the oldest.
namespace dom = simdjson::dom;

// A parser's buffers grow to the largest report it read: beyond this they
// are given back.
constexpr std::size_t kKeptBuffer = std::size_t{8} << 20;

// The first schema whose fonts carry the scan's answer, needsLicence.
constexpr int kSchemaWithAnswers = 2;

// `text` cut to at most `longest` bytes, never inside a UTF-8 sequence.
std::string bounded(std::string_view text, std::size_t longest = kLongestName) {
    if (text.size() <= longest) {
        return std::string(text);
    }
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

// A font as its report has it, before the answer is taken: views into the
// parser's copy of the report, made strings only for the few fonts kept. A
// report of the first schema has no needsLicence, and its answer is what
// that schema meant by one (listed as needing a licence, held against the
// register, or declaring a restricted licence).
struct FontFields {
    std::string_view name;
    std::string_view record;
    std::string_view place;
    std::string_view verdict;
    std::string_view maker;
    std::string_view manufacturer;
    std::string_view state;
    std::string_view licence;
    dom::element otherNames; // only when hasOtherNames
    bool hasOtherNames = false;
    std::optional<bool> needsLicence;
    bool ownedLicence = false;
};

} // namespace

// What one thread keeps between the reports it reads: the parser's
// buffers, and the names of the fonts read, shared between reports. Owned
// by the thread's work rather than kept as thread-local objects, whose
// destruction at a thread's end Windows' runtime does not always survive.
struct ReportReading::State {
    dom::parser parser;
    std::unordered_map<std::string, std::shared_ptr<const FontNames>> names;
    std::string key;
};

namespace {

class ReportReader {
public:
    ReportReader(std::chrono::sys_seconds latest, ReportReading::State& state)
        : latest_(latest), state_(state) {}

    Result<MachineReport> read(dom::element document) {
        dom::object top;
        if (document.get_object().get(top) != simdjson::SUCCESS) {
            return notOurs();
        }
        std::optional<int64_t> schema;
        bool fontsSeen = false;
        std::string time;
        bool timeSeen = false;
        for (const dom::key_value_pair member : top) {
            const std::string_view key = member.key;
            const dom::element value = member.value;
            if (key == "schema") {
                int64_t number = 0;
                if (value.get_int64().get(number) != simdjson::SUCCESS) {
                    return notOurs();
                }
                schema = number;
            } else if (key == "machine") {
                report_.machine = textOf(value);
            } else if (key == "user") {
                report_.user = textOf(value);
            } else if (key == "generated") {
                timeSeen = true;
                time = textOf(value, 64);
            } else if (key == "fonts") {
                fontsSeen = true;
                if (Result<void> fonts = readFonts(value); !fonts) {
                    return Failure{fonts.error()};
                }
            }
        }
        if (!schema || !fontsSeen) {
            return notOurs();
        }
        if (*schema > kMachineReportSchema || *schema < 1) {
            return Failure{inEnglish(
                "a report of schema {0}, which this roll-up does not read (it reads 1 to {1})",
                *schema, kMachineReportSchema)};
        }
        report_.schema = static_cast<int>(*schema);
        if (report_.machine.empty()) {
            return Failure{inEnglish("the report names no machine")};
        }
        if (Result<void> checked = checkTime(time, timeSeen); !checked) {
            return Failure{checked.error()};
        }
        report_.time = std::move(time);
        for (const FontFields& font : fonts_) {
            ReportedFont kept;
            if (answer(font, kept)) {
                report_.fonts.push_back(std::move(kept));
            }
        }
        return std::move(report_);
    }

private:
    static Result<MachineReport> notOurs() {
        return Failure{inEnglish("not a machine report of quorvale-scan --format json")};
    }

    // The text of a string; nothing for any other value.
    static std::string textOf(dom::element value, std::size_t longest = kLongestName) {
        return bounded(viewOf(value), longest);
    }

    static std::string_view viewOf(dom::element value) {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS) {
            return {};
        }
        return text;
    }

    Result<void> checkTime(const std::string& time, bool seen) const {
        if (!seen || time.empty()) {
            return Failure{
                inEnglish("the report says no time it was made (expected \"generated\")")};
        }
        const std::optional<std::chrono::sys_seconds> made = parsedUtcTime(time);
        if (!made) {
            return Failure{
                inEnglish("generated \"{0}\" is not a time (expected ISO 8601 in UTC, such "
                          "as 2026-12-14T09:00:00Z)",
                          time)};
        }
        if (*made > latest_) {
            return Failure{
                inEnglish("generated \"{0}\" is later than the roll-up's clock by more than "
                          "a day (expected a report already made)",
                          time)};
        }
        return {};
    }

    Result<void> readFonts(dom::element value) {
        dom::array fonts;
        if (value.get_array().get(fonts) != simdjson::SUCCESS) {
            return Failure{inEnglish("not a machine report of quorvale-scan --format json")};
        }
        if (fonts.size() > kMostFonts) {
            return Failure{
                inEnglish("more than {0} fonts (expected one machine's report)", kMostFonts)};
        }
        fonts_.reserve(fonts.size());
        for (const dom::element entry : fonts) {
            FontFields& font = fonts_.emplace_back();
            readFont(entry, font);
            if (font.name.empty()) {
                return Failure{inEnglish("font {0} has no name", fonts_.size())};
            }
        }
        return {};
    }

    static void readFont(dom::element entry, FontFields& font) {
        dom::object object;
        if (entry.get_object().get(object) != simdjson::SUCCESS) {
            return; // a value where a font should be: a font without a name
        }
        for (const dom::key_value_pair member : object) {
            const std::string_view key = member.key;
            const dom::element value = member.value;
            if (key == "name") {
                font.name = viewOf(value);
            } else if (key == "otherNames") {
                font.otherNames = value;
                font.hasOtherNames = true;
            } else if (key == "record") {
                font.record = viewOf(value);
            } else if (key == "place") {
                font.place = viewOf(value);
            } else if (key == "needsLicence") {
                bool needs = false;
                if (value.get_bool().get(needs) == simdjson::SUCCESS) {
                    font.needsLicence = needs;
                }
            } else if (key == "maker") {
                font.maker = viewOf(value);
            } else if (key == "foundry") {
                font.manufacturer = viewOf(value);
            } else if (key == "evidence") {
                font.manufacturer = memberView(value, "manufacturer");
            } else if (key == "licence") {
                font.verdict = memberView(value, "verdict");
            } else if (key == "ownedLicence" && value.is_object()) {
                // null: not held against a register
                font.ownedLicence = true;
                font.state = memberView(value, "state");
                font.licence = memberView(value, "licence");
            }
        }
    }

    static std::vector<std::string> namesOf(dom::element value) {
        std::vector<std::string> out;
        dom::array names;
        if (value.get_array().get(names) != simdjson::SUCCESS) {
            return out;
        }
        for (const dom::element name : names) {
            std::string text = textOf(name);
            if (!text.empty() && out.size() < kMostOtherNames) {
                out.push_back(std::move(text));
            }
        }
        return out;
    }

    // One string member of an object; nothing for null or any other value.
    static std::string_view memberView(dom::element value, std::string_view wanted) {
        dom::object object;
        dom::element inner;
        if (value.get_object().get(object) != simdjson::SUCCESS ||
            object.at_key(wanted).get(inner) != simdjson::SUCCESS) {
            return {};
        }
        return viewOf(inner);
    }

    // Whether the font needs a licence, by its report's answer; the font is
    // made into what the roll-up keeps when it does.
    bool answer(const FontFields& font, ReportedFont& out) const {
        const bool needs =
            report_.schema >= kSchemaWithAnswers
                ? font.needsLicence.value_or(false)
                : font.place == "licensed" || font.ownedLicence || font.verdict == "restricted";
        if (!needs) {
            return false;
        }
        out.names = sharedNames(font);
        const bool checked = font.ownedLicence && !font.state.empty();
        out.state = checked ? bounded(font.state) : std::string(kUncheckedState);
        out.licence = checked ? bounded(font.licence) : std::string();
        return true;
    }

    // The font's names, shared with every report this thread read that
    // has the font as this one has it.
    std::shared_ptr<const FontNames> sharedNames(const FontFields& font) const {
        // Enough for every font of a large office; beyond, it starts again.
        constexpr std::size_t kMostKept = 100'000;
        auto& kept = state_.names;
        std::string& key = state_.key;
        const std::string_view foundry = !font.maker.empty() ? font.maker : font.manufacturer;
        const bool fromDatabase = font.place == "licensed";
        key.clear();
        key.append(font.name).append(1, '\x1f').append(font.record).append(1, '\x1f');
        key.append(foundry).append(fromDatabase ? "\x1f"
                                                  "d\x1f"
                                                : "\x1f"
                                                  "f\x1f");
        dom::array others;
        if (font.hasOtherNames && font.otherNames.get_array().get(others) == simdjson::SUCCESS) {
            for (const dom::element other : others) {
                key.append(viewOf(other)).append(1, '\x1e');
            }
        }
        if (const auto found = kept.find(key); found != kept.end()) {
            return found->second;
        }
        auto names = std::make_shared<FontNames>();
        names->name = bounded(font.name);
        if (font.hasOtherNames) {
            names->otherNames = namesOf(font.otherNames);
        }
        names->record = bounded(font.record);
        names->foundry = bounded(foundry);
        names->fromDatabase = fromDatabase;
        if (kept.size() >= kMostKept) {
            kept.clear();
        }
        kept.emplace(key, names);
        return names;
    }

    std::chrono::sys_seconds latest_;
    ReportReading::State& state_;
    MachineReport report_;
    std::vector<FontFields> fonts_;
};

bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<std::chrono::sys_seconds> parsedUtcTime(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text.back() != 'Z' || !digitsAt(text, 0, 4, year) ||
        !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day) ||
        !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute) ||
        !digitsAt(text, 17, 2, second)) {
        return std::nullopt;
    }
    // A fraction of a second: ".123Z".
    const std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        int ignored = 0;
        if (rest[0] != '.' || rest.size() < 2 || !digitsAt(rest, 1, rest.size() - 1, ignored)) {
            return std::nullopt;
        }
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

ReportReading::ReportReading() : state_(std::make_unique<State>()) {}
ReportReading::~ReportReading() = default;

Result<MachineReport> ReportReading::read(const std::string& text,
                                          std::chrono::sys_seconds latest) {
    static_assert(kReportPadding >= simdjson::SIMDJSON_PADDING);
    if (text.size() > kLargestReport) {
        return Failure{
            inEnglish("larger than any machine's report (over {0} MiB)", kLargestReport >> 20)};
    }
    if (text.capacity() < text.size() + simdjson::SIMDJSON_PADDING) {
        std::string padded;
        padded.reserve(text.size() + kReportPadding);
        padded.assign(text);
        return read(padded, latest);
    }
    dom::element document;
    if (const simdjson::error_code e =
            state_->parser.parse(text.data(), text.size(), false).get(document)) {
        if (e == simdjson::EMPTY) {
            return Failure{inEnglish("not JSON: the file is empty")};
        }
        return Failure{inEnglish("not JSON: {0}", simdjson::error_message(e))};
    }
    ReportReader reader(latest, *state_);
    Result<MachineReport> report = reader.read(document);
    // A large report's buffers are not kept for the small ones after it.
    if (text.size() > kKeptBuffer) {
        state_->parser = dom::parser();
    }
    return report;
}

Result<MachineReport> readMachineReport(std::string_view text, std::chrono::sys_seconds latest) {
    // The parser reads past the text's end by a few bytes: a copy with room
    // for them.
    std::string padded;
    padded.reserve(text.size() + kReportPadding);
    padded.assign(text);
    return ReportReading().read(padded, latest);
}

} // namespace quorvale::rollup
