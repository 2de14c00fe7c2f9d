// SPDX-License-Identifier: MIT
#pragma once
// Reads a Type 1 font's clear-text dictionary, the part before `eexec`, as
// FreeType's Type 1 driver does (parse_dict in its t1load.c): the same
// tokens, the same entries, the last of two entries winning. Only the
// names a report uses are kept; every other entry FreeType reads there is
// checked to be one it reads without error. Anything else (an entry of a
// Multiple Master font, a private dictionary in clear text, an encoding or
// matrix other than the usual forms) makes the reading give up, and the
// font is left to FreeType.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvale {

// The entries as stored, without their delimiters and escapes left as
// written (FreeType keeps them so); nothing where the font has none.
struct Type1FontNames {
    std::optional<std::string> familyName; // /FamilyName
    std::optional<std::string> fullName;   // /FullName
    std::optional<std::string> notice;     // /Notice
    std::optional<std::string> fontName;   // /FontName: the PostScript name

    bool operator==(const Type1FontNames&) const = default;
};

struct Type1ClearText {
    Type1FontNames names;
    std::size_t eexecAt = 0; // where the `eexec` operator starts
};

// Reads `text` up to its `eexec` operator. Nothing when the text is not as
// a plain reading expects, or ends before `eexec`.
std::optional<Type1ClearText> readType1ClearText(std::string_view text);

// Whether the decrypted start of the part after `eexec` (its four random
// bytes included) opens the private dictionary before any entry that
// FreeType would still take for the font's own: `dup /Private`, as fonts
// write it.
bool opensPrivateDictionary(std::string_view decryptedStart);

} // namespace quorvale
