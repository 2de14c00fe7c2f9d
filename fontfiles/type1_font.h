// SPDX-License-Identifier: MIT
#pragma once
// Reads what a report needs of a Type 1 font (PFA text or PFB segments)
// from its clear text, without decrypting the font program after `eexec`,
// which FreeType decrypts and parses whole only to give the same names.
// Only a few places of the file are read: its clear text, the first bytes
// of the encrypted part (decrypted, to see that it opens the private
// dictionary before anything FreeType would still take for the font's
// names) and its end, or for PFB the segments' headers, to see that the
// file is whole. Anything a plain reading does not expect (no eexec, a
// dictionary it does not read, a Multiple Master font, a CID-keyed font, a
// truncated file) gives nothing, and FreeType reads the font as before.
// What this reading cannot see is damage inside the encrypted part after
// its start: FreeType refuses such a font, this reading gives the names its
// clear text holds.

#include "fontfiles/sfnt_tables.h"
#include "fontfiles/type1_dictionary.h"

#include <cstdint>
#include <optional>

namespace quorvale {

std::optional<Type1FontNames> readType1FontNames(const ReadBytes& read, std::uint64_t fileSize);

} // namespace quorvale
