#pragma once
// A font family as a font source reports it: the name shown to the user and
// the family's other names (in other languages, its typographic family name).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// No font family name comes near this many bytes; a longer "name", in a list
// or in a font file, is the wrong file or a hostile one.
inline constexpr std::size_t kLongestName = 4096;

struct FontFamily {
    std::string name;
    std::vector<std::string> otherNames;

    bool operator==(const FontFamily&) const = default;
};

// Adds `name` to the family's other names unless it is empty or already one
// of its names. Names that differ only in A-Z case count as one, as they do
// for the query.
void addOtherName(FontFamily& family, std::string_view name);

} // namespace quorvale
