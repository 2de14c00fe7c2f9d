// SPDX-License-Identifier: MIT
#pragma once
// The one reader of the recogniser's plain-text rule files: UTF-8, one entry
// a line, fields separated by "|", blanks around a field ignored; lines
// starting with # and empty lines are comments. Each loader checks its own
// fields; this gives them their line numbers, so that every refusal names
// the file and the line, and says whether a key is written the way the
// recogniser will compare it.

#include "base/result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvale {

struct RuleLine {
    std::size_t number = 0; // 1-based, in the file as written
    std::vector<std::string_view> fields;
};

// The entries of `text`, fields trimmed; views into `text`.
std::vector<RuleLine> ruleLines(std::string_view text);

// The pieces of a field between `separator`s, each trimmed, empty ones left
// out ("a; b;" gives a and b).
std::vector<std::string_view> fieldItems(std::string_view field, char separator = ';');

// The form the recogniser compares names in: NFKC, case folded, one blank
// for any run of white space, and "licence" spelt "license".
std::string comparableName(std::string_view name);

// A failure naming the file and the line: "makers.txt line 12: ...".
Failure ruleFailure(std::string_view file, std::size_t line, std::string_view message);

// The table read, or, when it could not be read, an empty one whose
// `failure` says why: the built-in tables never fail to give an answer, and
// their readers treat a failure as doubt about every text.
template <class Table> Table tableOrFailure(Result<Table> read) {
    if (!read) {
        Table none;
        none.failure = read.error();
        return none;
    }
    return std::move(read).value();
}

// Refuses a key that is not already in comparable form, so that what a
// reviewer reads in the file is what is compared.
Result<void> expectComparable(std::string_view file, std::size_t line, std::string_view key);

} // namespace quorvale
