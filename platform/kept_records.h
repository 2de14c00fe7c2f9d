// SPDX-License-Identifier: MIT
#pragma once
// The files the program keeps between runs in the user's cache folder (the
// package index and its answers, the licence answers): one record a line,
// its kind and then its fields, separated by tabs; a tab, a line break or a
// backslash inside a field written as \t, \n, \r or \\. The first line names
// the format and its version; the last holds the SHA-256 of every line
// before, so that a file cut short or altered is not used.

#include "base/result.h"

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

void appendKeptField(std::string& out, std::string_view field);

class KeptRecordsWriter {
public:
    explicit KeptRecordsWriter(std::string_view header); // "quorvale-package-licences 1"

    template <class... Fields> void record(std::string_view kind, const Fields&... fields) {
        text_ += kind;
        ((text_ += '\t', appendKeptField(text_, fields)), ...);
        text_ += '\n';
    }

    // The whole text, its digest last.
    std::string finished() &&;

private:
    std::string text_;
};

// Gives each record of `text` to `onRecord` in order. False when the text is
// not a whole, undamaged file of `header` (another format or version, cut
// short, altered, a field badly escaped, more than `mostFields` fields) or
// when `onRecord` refuses a record.
using KeptRecordReader =
    std::function<bool(std::string_view kind, const std::vector<std::string>& fields)>;
bool readKeptRecords(std::string_view text, std::string_view header, std::size_t mostFields,
                     const KeptRecordReader& onRecord);

// A whole number written in full, or nothing.
template <class Number> std::optional<Number> keptNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// What made kept answers: the program's version and the digest of its
// licence rules and code. Another must make them again.
std::string recogniserVersion();

// The kept file's text, if it is a plain file no larger than `largest`: a
// pipe put in its place would wait forever.
std::optional<std::string> keptFileText(const std::filesystem::path& file, std::size_t largest);

// Writes the kept file whole or not at all; a folder that cannot be written
// costs the next run its time, nothing else.
void keepFile(const std::filesystem::path& file, std::string_view text);

} // namespace quorvale
