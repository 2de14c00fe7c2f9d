#pragma once
// A font family as a font source reports it: the name shown to the user and
// the family's other names (in other languages, its typographic family name).

#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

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
