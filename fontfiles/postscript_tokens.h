// SPDX-License-Identifier: MIT
#pragma once
// The tokens of a Type 1 font's PostScript text, cut exactly where
// FreeType's Type 1 parser cuts them (its psaux module), odd cases
// included: a font's names are read here as FreeType reads them, so that
// the report says the same whichever of the two read the font. Where
// FreeType's parser would stop with an error, these give nothing.

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvale::postscript {

// Blanks as PostScript's tokens know them: NUL is one.
bool isSpace(char c);
// Blanks and the characters that end a name: ( ) < > [ ] { } / %.
bool isDelimiter(char c);
bool isDigit(char c);
// 0 to 15 for a hexadecimal digit, -1 for any other character.
int hexDigitValue(char c);

// The position after the blanks and comments from `at`; at most the text's end.
std::size_t skipSpaces(std::string_view text, std::size_t at);

// The position after the token that starts after the blanks at `at` (the
// text's end when none is left), or nothing when the token is not sound.
std::optional<std::size_t> skipToken(std::string_view text, std::size_t at);

enum class TokenType { String, Array, Key, Other };

// A token as a dictionary entry's value: a literal string, a procedure or
// array (`{...}`, `[...]`), a name (`/Name`), or any other token.
struct Token {
    TokenType type = TokenType::Other;
    std::size_t start = 0;
    std::size_t end = 0; // after its last character
};

// The value token after the blanks at `at`, or nothing when none is left or
// it is not sound.
std::optional<Token> valueToken(std::string_view text, std::size_t at);

// Whether the text at `at` is the operator `word` (followed by a delimiter,
// or, as FreeType has it, by exactly one more character at the end).
bool isOperatorAt(std::string_view text, std::size_t at, std::string_view word);

} // namespace quorvale::postscript
