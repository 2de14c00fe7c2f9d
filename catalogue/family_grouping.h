// SPDX-License-Identifier: MIT
#pragma once
// How faces become families, one rule for the window's listing and for
// quorvale-scan alike: faces whose first family names are equal ignoring A-Z
// case are one family, however many files or font-system entries they come
// from, and a family keeps each of its names once under the same
// comparison. That is how the query compares names (catalogue/name_index.h):
// a spelling that differs only in A-Z case would add nothing it could use,
// while one that differs in the case of other letters (ДЕЙЮ, дейю) may match
// another record, so it is kept.

#include "catalogue/font_family.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvale {

// A name as every comparison of names takes it: the grouping of faces here,
// the licence database and the register (audit/font_verdict.h). It is the
// name as the reports show it, so that a tab or a line break read in a name
// compares as a blank there, in the window as in the scan.
std::string comparedName(std::string_view name);

// The names one family has so far, folded, so that adding a name costs one
// lookup however many the family has: a hostile font carries thousands.
class FamilyNames {
public:
    FamilyNames() = default;
    // Knows the names `family` has already.
    explicit FamilyNames(const FontFamily& family);

    // Adds `name` to `family`, the family these are the names of: as its name
    // when it has none yet, else to its other names, unless it is empty or
    // one of its names already. Says whether it did.
    bool addTo(FontFamily& family, std::string_view name);

private:
    std::unordered_set<std::string> folded_;
};

// Numbers families in the order their first faces come.
class FamilyGrouping {
public:
    // The number of the family whose faces have `firstName` as their first
    // family name, compared as comparedName() says. A name no face had
    // before starts a new family, numbered one past the last: as many as
    // there were families before it.
    std::size_t familyOf(std::string_view firstName);

private:
    std::unordered_map<std::string, std::size_t> numberByName_;
};

// What is gathered per family, in the order of the families' first faces:
// the one loop that turns faces into families, for the font system's
// listing and for font files alike.
template <class Group> class FamilyGroups {
public:
    // The group of the family whose faces have `firstName` as their first
    // family name; a new, empty one when no face had it before.
    Group& groupOf(std::string_view firstName) {
        const std::size_t number = grouping_.familyOf(firstName);
        if (number == groups_.size()) {
            groups_.emplace_back();
        }
        return groups_[number];
    }

    std::vector<Group>& groups() { return groups_; }

private:
    FamilyGrouping grouping_;
    std::vector<Group> groups_;
};

} // namespace quorvale
