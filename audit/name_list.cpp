// SPDX-License-Identifier: MIT
#include "audit/name_list.h"

#include "base/result.h"
#include "base/translation.h"
#include "catalogue/family_grouping.h"
#include "text/text_encoding.h"

namespace quorvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// Blanks and tabs around a name are never part of it: a name copied from a
// document or typed by hand often carries them.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A failure says why `line` cannot be a font name.
Result<void> checkFontName(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) {
        return Failure{tr("contains a NUL byte")};
    }
    if (!isValidUtf8(line)) {
        return Failure{tr("is not valid UTF-8")};
    }
    // Control characters are never part of a font name, and echoed into a
    // report they could drive the terminal or spreadsheet that shows it.
    if (containsControlCharacter(line)) {
        return Failure{tr("contains a control character")};
    }
    if (line.size() > kLongestName) {
        return Failure{
            tr("is {0} bytes long; a font name has at most {1}", line.size(), kLongestName)};
    }
    return {};
}

// The names of a line written by fontconfig: split at the commas it did not
// escape, each escape undone.
std::vector<std::string> namesOnLine(std::string_view line) {
    std::vector<std::string> names(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            names.back().push_back(line[++at]);
        } else if (line[at] == ',') {
            names.emplace_back();
        } else {
            names.back().push_back(line[at]);
        }
    }
    return names;
}

} // namespace

NameList parseNameList(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    NameList list;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = trimmed(line);
        if (line.empty()) {
            continue;
        }
        if (const Result<void> fit = checkFontName(line); !fit) {
            list.problems.push_back({lineNumber, fit.error()});
        } else {
            list.names.emplace_back(line);
        }
    }
    return list;
}

FontFamily familyOfListedLine(const std::string& line, const LicenceDatabase& database) {
    if (database.findByName(line)) {
        return {line, {}};
    }
    FontFamily family;
    FamilyNames known;
    for (const std::string& piece : namesOnLine(line)) {
        known.addTo(family, trimmed(piece));
    }
    if (family.name.empty()) { // only commas: the line is all there is
        family.name = line;
    }
    return family;
}

} // namespace quorvale
