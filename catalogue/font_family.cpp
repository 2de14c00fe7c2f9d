#include "catalogue/font_family.h"

#include "catalogue/name_folding.h"

#include <algorithm>

namespace quorvale {

void addOtherName(FontFamily& family, std::string_view name) {
    const auto same = [name](std::string_view known) {
        return equalIgnoringAsciiCase(known, name);
    };
    if (name.empty() || same(family.name) ||
        std::any_of(family.otherNames.begin(), family.otherNames.end(), same)) {
        return;
    }
    family.otherNames.emplace_back(name);
}

} // namespace quorvale
