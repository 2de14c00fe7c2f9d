#pragma once
// Reads a list of font names, one per line, as a person or a script writes
// it: UTF-8, perhaps with a byte order mark, CR LF or LF line ends, blank
// lines between. Lines that cannot be names are reported by line number.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// No font family name comes near this; a longer line is a sign of the wrong file.
inline constexpr std::size_t kLongestName = 4096;

struct NameListProblem {
    std::size_t line = 0; // 1-based
    std::string reason;

    bool operator==(const NameListProblem&) const = default;
};

struct NameList {
    std::vector<std::string> names;
    std::vector<NameListProblem> problems;
};

NameList parseNameList(std::string_view text);

} // namespace quorvale
