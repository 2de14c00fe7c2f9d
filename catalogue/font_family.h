#pragma once
// A font family as a font source reports it: the name shown to the user and
// the family's other names (in other languages, its typographic family name).

#include <string>
#include <vector>

namespace quorvale {

struct FontFamily {
    std::string name;
    std::vector<std::string> otherNames;

    bool operator==(const FontFamily&) const = default;
};

} // namespace quorvale
