// SPDX-License-Identifier: MIT
#include "catalogue/alternatives.h"

#include "catalogue/licence_database.h"
#include "licensing/commercial_use.h"
#include "text/delimited_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace quorvale {
namespace {

constexpr std::array<std::string_view, 16> kClasses = {
    "宋/明", "黑",   "圆",        "楷",    "仿宋", "隶",   "魏碑",   "篆",
    "行/草", "手写", "美术/标题", "serif", "sans", "mono", "script", "display"};
constexpr std::size_t kMostChoices = 3;
constexpr std::string_view kMetricMark = "(metric-compatible)";

std::optional<std::size_t> parseRow(std::string_view text) {
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (error != std::errc() || end != text.data() + text.size() || row == 0) {
        return std::nullopt;
    }
    return row;
}

// Reads the table line by line; the first problem ends the reading.
class TableReader {
public:
    Result<void> readLine(std::string_view line) {
        const std::vector<std::string_view> fields = delimitedFields(line, '|');
        const std::string_view kind = fields.front();
        if (kind == "source") {
            return readSource(fields);
        }
        if (kind == "font") {
            return readFont(fields);
        }
        if (kind == "record") {
            return readRecord(fields);
        }
        if (kind == "class") {
            return readClass(fields);
        }
        return Failure{"\"" + std::string(kind) +
                       "\" is not a kind of line (source, font, record, class)"};
    }

    std::map<std::string, FreeFont, std::less<>> fonts;
    std::map<std::size_t, AlternativesEntry> entries;
    std::map<std::string, std::string, std::less<>> sources;
    std::map<std::string, std::vector<AlternativeChoice>, std::less<>> classChoices;

private:
    static Result<void> expectFields(const std::vector<std::string_view>& fields,
                                     std::size_t count) {
        if (fields.size() != count) {
            return Failure{"a " + std::string(fields.front()) + " line has " +
                           std::to_string(count) + " fields, this one " +
                           std::to_string(fields.size())};
        }
        if (std::any_of(fields.begin(), fields.begin() + 3,
                        [](std::string_view field) { return field.empty(); })) {
            return Failure{"its first three fields must not be empty"};
        }
        return {};
    }

    Result<void> readSource(const std::vector<std::string_view>& fields) {
        if (Result<void> shape = expectFields(fields, 3); !shape) {
            return shape;
        }
        if (!sources.emplace(fields[1], fields[2]).second) {
            return Failure{"the source \"" + std::string(fields[1]) + "\" is defined twice"};
        }
        return {};
    }

    Result<void> readFont(const std::vector<std::string_view>& fields) {
        if (Result<void> shape = expectFields(fields, 8); !shape) {
            return shape;
        }
        const auto orNone = [](std::string_view field) {
            return field == "-" ? std::string() : std::string(field);
        };
        FreeFont font{std::string(fields[1]), std::string(fields[2]), {},
                      std::string(fields[4]), orNone(fields[5]),      orNone(fields[6]),
                      orNone(fields[7])};
        for (const std::string_view name : delimitedFields(fields[3], ';')) {
            if (!name.empty()) {
                font.otherNames.emplace_back(name);
            }
        }
        if (!spdxAllowsCommercialUse(font.spdx)) {
            return Failure{"the licence \"" + font.spdx + "\" of " + font.id +
                           " is not one known to allow commercial use"};
        }
        if (fields[5].empty()) {
            return Failure{"the package of " + font.id + " is empty: write - where none ships it"};
        }
        if (Result<void> page = checkPage(fields[6], fields[7], font.id); !page) {
            return page;
        }
        if (fonts.contains(font.id)) {
            return Failure{"the font " + font.id + " is defined twice"};
        }
        fonts.emplace(font.id, std::move(font));
        return {};
    }

    // A page is a whole https address, given with the source that vouches
    // for it; with no page, no source.
    Result<void> checkPage(std::string_view page, std::string_view source,
                           const std::string& id) const {
        if (page.empty() || source.empty()) {
            return Failure{"the page of " + id + " or its source is empty: write - where none"};
        }
        if (page == "-") {
            if (source != "-") {
                return Failure{"the page of " + id + " is -, so its source must be - too"};
            }
            return {};
        }
        const bool address = page.starts_with("https://") && page.size() > 8 &&
                             page.find_first_of(" \t\"<>") == std::string_view::npos;
        if (!address) {
            return Failure{"the page of " + id + " is not an https address: \"" +
                           std::string(page) + "\""};
        }
        if (!sources.contains(source)) {
            return Failure{"the source \"" + std::string(source) + "\" of the page of " + id +
                           " is not defined above"};
        }
        return {};
    }

    Result<AlternativeChoice> readChoice(std::string_view text) const {
        AlternativeChoice choice;
        if (text.ends_with(kMetricMark)) {
            choice.metricCompatible = true;
            text = trimmedField(text.substr(0, text.size() - kMetricMark.size()));
        }
        choice.fontId = text;
        if (!fonts.contains(choice.fontId)) {
            return Failure{"the font \"" + choice.fontId + "\" is not defined above"};
        }
        return choice;
    }

    Result<void> readChoices(std::string_view text, AlternativesEntry& entry) const {
        if (text == "none") {
            return {};
        }
        for (const std::string_view piece : delimitedFields(text, ',')) {
            Result<AlternativeChoice> choice = readChoice(piece);
            if (!choice) {
                return Failure{choice.error()};
            }
            const bool repeated = std::any_of(
                entry.choices.begin(), entry.choices.end(),
                [&](const AlternativeChoice& other) { return other.fontId == choice->fontId; });
            if (repeated) {
                return Failure{"the font " + choice->fontId + " is offered twice"};
            }
            entry.choices.push_back(std::move(*choice));
        }
        if (entry.choices.size() > kMostChoices) {
            return Failure{"at most " + std::to_string(kMostChoices) +
                           " alternatives, or none, per record"};
        }
        return {};
    }

    Result<void> readEntrySources(std::string_view text, AlternativesEntry& entry) const {
        for (const std::string_view piece : delimitedFields(text, ' ')) {
            const std::size_t equals = piece.find('=');
            const std::string_view key = piece.substr(0, equals);
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
            if (!sources.contains(value)) {
                return Failure{"\"" + std::string(piece) + "\" names no source defined above"};
            }
            if (key == "class") {
                entry.classSource = value;
            } else if (key == "metrics") {
                entry.metricsSource = value;
            } else {
                return Failure{"\"" + std::string(piece) + "\" is neither class= nor metrics="};
            }
        }
        if (entry.classSource.empty()) {
            return Failure{"the source of the class (class=...) is missing"};
        }
        const bool metric =
            std::any_of(entry.choices.begin(), entry.choices.end(),
                        [](const AlternativeChoice& choice) { return choice.metricCompatible; });
        if (metric != !entry.metricsSource.empty()) {
            return Failure{metric ? "a metric-compatible font needs its source (metrics=...)"
                                  : "metrics= is given but no font is metric-compatible"};
        }
        return {};
    }

    Result<void> readRecord(const std::vector<std::string_view>& fields) {
        if (Result<void> shape = expectFields(fields, 6); !shape) {
            return shape;
        }
        AlternativesEntry entry;
        const std::optional<std::size_t> row = parseRow(fields[1]);
        if (!row) {
            return Failure{"\"" + std::string(fields[1]) + "\" is not a record row"};
        }
        entry.row = *row;
        entry.recordName = fields[2];
        entry.typefaceClass = fields[3];
        if (!isTypefaceClass(entry.typefaceClass)) {
            return Failure{"\"" + entry.typefaceClass + "\" is not a class"};
        }
        if (fields[4].empty()) {
            return Failure{"no alternatives given: list them or write none"};
        }
        if (Result<void> choices = readChoices(fields[4], entry); !choices) {
            return choices;
        }
        if (Result<void> known = readEntrySources(fields[5], entry); !known) {
            return known;
        }
        if (entries.contains(entry.row)) {
            return Failure{"row " + std::to_string(entry.row) + " has two entries"};
        }
        entries.emplace(entry.row, std::move(entry));
        return {};
    }

    Result<void> readClass(const std::vector<std::string_view>& fields) {
        if (Result<void> shape = expectFields(fields, 4); !shape) {
            return shape;
        }
        const std::string typefaceClass(fields[1]);
        if (!isTypefaceClass(typefaceClass)) {
            return Failure{"\"" + typefaceClass + "\" is not a class"};
        }
        AlternativesEntry entry;
        if (Result<void> choices = readChoices(fields[2], entry); !choices) {
            return choices;
        }
        if (std::any_of(entry.choices.begin(), entry.choices.end(),
                        [](const AlternativeChoice& choice) { return choice.metricCompatible; })) {
            return Failure{"metric compatibility is a record's, not a class's"};
        }
        if (!sources.contains(fields[3])) {
            return Failure{"the source \"" + std::string(fields[3]) + "\" is not defined above"};
        }
        if (!classChoices.emplace(typefaceClass, std::move(entry.choices)).second) {
            return Failure{"the class " + typefaceClass + " has two class lines"};
        }
        return {};
    }
};

bool isComment(std::string_view line) {
    const std::string_view text = trimmedField(line);
    return text.empty() || text.front() == '#';
}

} // namespace

bool isTypefaceClass(std::string_view typefaceClass) {
    return std::find(kClasses.begin(), kClasses.end(), typefaceClass) != kClasses.end();
}

Result<AlternativesTable> AlternativesTable::fromText(std::string_view text) {
    TableReader reader;
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isComment(lines[i])) {
            continue;
        }
        if (Result<void> read = reader.readLine(lines[i]); !read) {
            return Failure{"line " + std::to_string(i + 1) + ": " + read.error()};
        }
    }
    AlternativesTable table;
    table.fonts_ = std::move(reader.fonts);
    table.entries_ = std::move(reader.entries);
    table.sources_ = std::move(reader.sources);
    table.classChoices_ = std::move(reader.classChoices);
    return table;
}

const AlternativesEntry* AlternativesTable::entryFor(const LicenceRecord& record) const {
    const auto found = entries_.find(record.row);
    if (found == entries_.end() || found->second.recordName != record.firstName) {
        return nullptr;
    }
    return &found->second;
}

const std::vector<AlternativeChoice>*
AlternativesTable::choicesForClass(std::string_view typefaceClass) const {
    const auto found = classChoices_.find(typefaceClass);
    return found == classChoices_.end() ? nullptr : &found->second;
}

} // namespace quorvale
