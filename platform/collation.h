// SPDX-License-Identifier: MIT
#pragma once
// The order the user's system sorts names in, for the font list. On Linux
// the locale the environment names (catalogue/family_listing.h); on Windows
// the user's locale as Windows itself sorts, which the C++ library of the
// Windows build cannot name.

#include <locale>

namespace quorvale {

std::locale userCollation();

} // namespace quorvale
