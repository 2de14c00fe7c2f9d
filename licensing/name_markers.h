// SPDX-License-Identifier: MIT
#pragma once
// Restrictions written into a font's own names: demo and personal-use copies
// are often named "FooFont-NonCommercial", "Foo PersonalUseOnly", "Foo Demo"
// or "FREE FOR PERSONAL USE". The names are read as words, CamelCase and
// separators split, and matched whole against the rules' name markers
// (licensing/rules/use-statements.txt), so that "Free Sans" or "Libre"
// marks nothing.

#include "licensing/declared_licence.h"
#include "licensing/use_rules.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvale {

// The font's own names read for markers: family, style, full name,
// typographic family and style, WWS family (IDs 1, 2, 4, 16, 17, 21).
bool isMarkedFontName(std::uint16_t nameId);

// `name` as words the rules compare: "FooFont-NonCommercial" reads
// "foo font non commercial", "DEMOFont2" "demo font 2".
std::string wordsOfFontName(std::string_view name);

// The first record of the font's own names that holds a marker, if any.
std::optional<LicenceTextRecord> markedFontName(std::span<const LicenceTextRecord> records,
                                                const UseRules& rules);

} // namespace quorvale
