// SPDX-License-Identifier: MIT
#include "licensing/licence_patterns.h"

#include "licensing/rule_lines.h"
#include "licensing/use_rules.h"

#include <algorithm>
#include <set>

namespace quorvale {
namespace {

// Reads the table line by line; the first problem ends the reading.
class PatternReader {
public:
    Result<void> readLine(const std::vector<std::string_view>& fields) {
        const std::string_view kind = fields.front();
        if (kind == "source") {
            return readSource(fields);
        }
        if (kind == "pattern") {
            return readPattern(fields);
        }
        if (kind == "url" || kind == "sentence" || kind == "also-needs") {
            return readEntry(kind, fields);
        }
        return Failure{"\"" + std::string(kind) +
                       "\" is not a kind of line (source, pattern, url, sentence, also-needs)"};
    }

    LicencePatterns table;

private:
    static Result<void> expectFields(const std::vector<std::string_view>& fields, std::size_t count,
                                     std::string_view shape) {
        if (fields.size() != count || std::any_of(fields.begin(), fields.end(),
                                                  [](std::string_view f) { return f.empty(); })) {
            return Failure{"a " + std::string(fields.front()) + " line is: " + std::string(shape) +
                           " (no field empty)"};
        }
        return {};
    }

    Result<void> expectSource(std::string_view key) const {
        if (!sources_.contains(key)) {
            return Failure{"the source \"" + std::string(key) + "\" is not defined above"};
        }
        return {};
    }

    Result<void> readSource(const std::vector<std::string_view>& fields) {
        if (Result<void> shape = expectFields(fields, 3, "source | KEY | what it stands for");
            !shape) {
            return shape;
        }
        if (!sources_.emplace(fields[1]).second) {
            return Failure{"the source \"" + std::string(fields[1]) + "\" is defined twice"};
        }
        return {};
    }

    Result<void> readPattern(const std::vector<std::string_view>& fields) {
        if (Result<void> shape =
                expectFields(fields, 7,
                             "pattern | NAME | SPDX id or - | title | free or restricted | "
                             "version or - | source KEY");
            !shape) {
            return shape;
        }
        if (Result<void> source = expectSource(fields[6]); !source) {
            return source;
        }
        if (!names_.emplace(fields[1]).second) {
            return Failure{"the pattern \"" + std::string(fields[1]) + "\" is named twice"};
        }
        LicencePattern pattern;
        pattern.name = fields[1];
        pattern.spdx = fields[2] == "-" ? std::string() : std::string(fields[2]);
        pattern.title = fields[3];
        pattern.version = fields[5] == "-" ? std::string() : std::string(fields[5]);
        if (fields[4] == "free") {
            pattern.verdict = LicenceVerdict::Free;
        } else if (fields[4] == "restricted") {
            pattern.verdict = LicenceVerdict::Restricted;
        } else {
            return Failure{"\"" + std::string(fields[4]) + "\" is not free or restricted"};
        }
        auto& list = pattern.verdict == LicenceVerdict::Free ? table.licences : table.restricting;
        list.push_back(std::move(pattern));
        current_ = &list.back();
        return {};
    }

    Result<void> readEntry(std::string_view kind, const std::vector<std::string_view>& fields) {
        if (Result<void> shape =
                expectFields(fields, 4, std::string(kind) + " | NAME | text | source KEY");
            !shape) {
            return shape;
        }
        if (Result<void> source = expectSource(fields[3]); !source) {
            return source;
        }
        if (current_ == nullptr || current_->name != fields[1]) {
            return Failure{"the " + std::string(kind) + " names \"" + std::string(fields[1]) +
                           "\", not the pattern it follows"};
        }
        const std::string_view text = fields[2];
        if (kind == "url") {
            const bool plain =
                text.find("://") == std::string_view::npos && !text.starts_with("www.") &&
                std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
            if (!plain) {
                return Failure{"the address \"" + std::string(text) +
                               "\" is not written as host/path, in lower case, without its "
                               "scheme and \"www.\""};
            }
        } else if (const std::string normal = ruleForm(text); normal != text) {
            return Failure{"\"" + std::string(text) +
                           "\" is not written as the recogniser reads text: \"" + normal + "\""};
        }
        std::vector<std::string>& entries = kind == "url"        ? current_->urls
                                            : kind == "sentence" ? current_->sentences
                                                                 : current_->alsoNeeds;
        if (std::find(entries.begin(), entries.end(), text) != entries.end()) {
            return Failure{"the " + std::string(kind) + " \"" + std::string(text) +
                           "\" is given twice for " + current_->name};
        }
        entries.emplace_back(text);
        return {};
    }

    std::set<std::string, std::less<>> sources_;
    std::set<std::string, std::less<>> names_;
    LicencePattern* current_ = nullptr;
};

} // namespace

Result<LicencePatterns> readLicencePatterns(std::string_view text, std::string_view file) {
    PatternReader reader;
    for (const RuleLine& line : ruleLines(text)) {
        if (Result<void> read = reader.readLine(line.fields); !read) {
            return ruleFailure(file, line.number, read.error());
        }
    }
    for (const auto* list : {&reader.table.licences, &reader.table.restricting}) {
        for (const LicencePattern& pattern : *list) {
            if (pattern.urls.empty() && pattern.sentences.empty()) {
                return Failure{std::string(file) + ": the pattern \"" + pattern.name +
                               "\" has no url or sentence"};
            }
        }
    }
    return std::move(reader.table);
}

const LicencePatterns& builtInLicencePatterns() {
    static const LicencePatterns table = tableOrFailure(
        readLicencePatterns(embeddedLicencePatternsText(), "licensing/rules/licence-patterns.txt"));
    return table;
}

std::span<const LicencePattern> licencePatterns() {
    return builtInLicencePatterns().licences;
}

std::span<const LicencePattern> restrictingLicencePatterns() {
    return builtInLicencePatterns().restricting;
}

} // namespace quorvale
