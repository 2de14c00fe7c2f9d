// SPDX-License-Identifier: MIT
#include "licensing/rule_lines.h"

#include "text/delimited_fields.h"
#include "text/normalised_text.h"

namespace quorvale {
namespace {

// Both spellings occur in licence names; British and American files alike
// must find "Ubuntu Font Licence" and "Open Font License".
void foldLicenceSpelling(std::string& text) {
    for (std::size_t at = text.find("licenc"); at != std::string::npos;
         at = text.find("licenc", at + 1)) {
        text[at + 5] = 's';
    }
}

} // namespace

std::vector<RuleLine> ruleLines(std::string_view text) {
    std::vector<RuleLine> lines;
    std::size_t number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++number;
        const std::string_view line = trimmedField(text.substr(start, end - start));
        if (!line.empty() && line.front() != '#') {
            lines.push_back({number, delimitedFields(line, '|')});
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> fieldItems(std::string_view field, char separator) {
    std::vector<std::string_view> items;
    for (const std::string_view item : delimitedFields(field, separator)) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

std::string comparableName(std::string_view name) {
    std::string text = normalisedForMatching(name).text;
    foldLicenceSpelling(text);
    return text;
}

Failure ruleFailure(std::string_view file, std::size_t line, std::string_view message) {
    return Failure{std::string(file) + " line " + std::to_string(line) + ": " +
                   std::string(message)};
}

Result<void> expectComparable(std::string_view file, std::size_t line, std::string_view key) {
    const std::string comparable = comparableName(key);
    if (comparable != key) {
        return ruleFailure(file, line,
                           "\"" + std::string(key) + "\" is not in normalised form (write \"" +
                               comparable + "\")");
    }
    return {};
}

} // namespace quorvale
