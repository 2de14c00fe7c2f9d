// SPDX-License-Identifier: MIT
#pragma once
// Reads a list of font names, one per line, as a person or a script writes
// it: UTF-8, perhaps with a byte order mark, CR LF or LF line ends, blank
// lines between, blanks and tabs around names. Lines that cannot be names
// are reported by line number.

#include "catalogue/font_family.h"
#include "catalogue/licence_database.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

struct NameListProblem {
    std::size_t line = 0; // 1-based
    std::string reason;

    bool operator==(const NameListProblem&) const = default;
};

struct NameList {
    std::vector<std::string> names; // one per line, blanks and tabs around it removed
    std::vector<NameListProblem> problems;
};

NameList parseNameList(std::string_view text);

// The font a line of a list stands for. fontconfig's `fc-list : family`
// writes a family's names on one line, joined by commas, with "\," "\-"
// "\:" and "\\" for those characters inside a name: such a line is the
// first name, with the others as its other names. A line the database
// knows as a whole is one name, as written.
FontFamily familyOfListedLine(const std::string& line, const LicenceDatabase& database);

} // namespace quorvale
