// SPDX-License-Identifier: MIT
#include "fontfiles/postscript_tokens.h"

#include <algorithm>

namespace quorvale::postscript {
namespace {

bool isNewline(char c) {
    return c == '\r' || c == '\n';
}

bool isHexDigit(char c) {
    return hexDigitValue(c) >= 0;
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

std::size_t skipComment(std::string_view text, std::size_t at) {
    while (at < text.size() && !isNewline(text[at])) {
        ++at;
    }
    return at;
}

// From the opening parenthesis to after the one that closes it: balanced
// parentheses nest, and a backslash escapes the character after it.
std::optional<std::size_t> skipLiteralString(std::string_view text, std::size_t at) {
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '\\') {
            if (at == text.size()) {
                return std::nullopt;
            }
            if (std::string_view("nrtbf\\()").find(text[at]) != std::string_view::npos) {
                ++at;
            } else {
                for (int i = 0; i < 3 && at < text.size() && isOctalDigit(text[at]); ++i) {
                    ++at;
                }
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return at;
        }
    }
    return std::nullopt;
}

// From `<` to after `>`; a string that runs to the end of the text is
// taken as it is.
std::optional<std::size_t> skipHexString(std::string_view text, std::size_t at) {
    while (++at < text.size()) {
        at = skipSpaces(text, at);
        if (at >= text.size() || !isHexDigit(text[at])) {
            break;
        }
    }
    if (at < text.size() && text[at] != '>') {
        return std::nullopt;
    }
    return at + 1;
}

// From `{` to after the brace that closes it. As in FreeType, the character
// after a string or a comment inside is passed over unread.
std::optional<std::size_t> skipProcedure(std::string_view text, std::size_t at) {
    int depth = 0;
    for (; at < text.size(); ++at) {
        std::optional<std::size_t> after = at;
        switch (text[at]) {
        case '{':
            ++depth;
            break;
        case '}':
            if (--depth == 0) {
                return at + 1;
            }
            break;
        case '(':
            after = skipLiteralString(text, at);
            break;
        case '<':
            after = skipHexString(text, at);
            break;
        case '%':
            after = skipComment(text, at);
            break;
        default:
            break;
        }
        if (!after) {
            return std::nullopt;
        }
        at = *after;
    }
    return std::nullopt;
}

// The end of the token at `at`, which is no blank.
std::optional<std::size_t> tokenEndAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == '[' || c == ']') {
        return at + 1;
    }
    if (c == '{') {
        return skipProcedure(text, at);
    }
    if (c == '(') {
        return skipLiteralString(text, at);
    }
    if (c == '<') {
        if (at + 1 < text.size() && text[at + 1] == '<') {
            return at + 2;
        }
        return skipHexString(text, at);
    }
    if (c == '>') {
        if (at + 1 >= text.size() || text[at + 1] != '>') {
            return std::nullopt;
        }
        return at + 2;
    }
    std::size_t end = c == '/' ? at + 1 : at;
    while (end < text.size() && !isDelimiter(text[end])) {
        ++end;
    }
    // A delimiter where a token should start: `)` or `}` out of place.
    if (end == at) {
        return std::nullopt;
    }
    return end;
}

} // namespace

bool isSpace(char c) {
    return c == ' ' || isNewline(c) || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c) {
    return isSpace(c) || std::string_view("/()<>[]{}%").find(c) != std::string_view::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::size_t skipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        if (!isSpace(text[at])) {
            if (text[at] != '%') {
                break;
            }
            at = skipComment(text, at);
        }
        ++at;
    }
    return std::min(at, text.size());
}

std::optional<std::size_t> skipToken(std::string_view text, std::size_t at) {
    at = skipSpaces(text, at);
    if (at >= text.size()) {
        return at;
    }
    const std::optional<std::size_t> end = tokenEndAt(text, at);
    if (!end) {
        return std::nullopt;
    }
    return std::min(*end, text.size());
}

std::optional<Token> valueToken(std::string_view text, std::size_t at) {
    at = skipSpaces(text, at);
    if (at >= text.size()) {
        return std::nullopt;
    }
    const char c = text[at];
    if (c == '(') {
        const std::optional<std::size_t> end = skipLiteralString(text, at);
        return end ? std::optional(Token{TokenType::String, at, *end}) : std::nullopt;
    }
    if (c == '{') {
        const std::optional<std::size_t> end = skipProcedure(text, at);
        return end ? std::optional(Token{TokenType::Array, at, *end}) : std::nullopt;
    }
    if (c == '[') {
        // Nested brackets are counted; every other token inside is skipped whole.
        int depth = 1;
        std::size_t inside = skipSpaces(text, at + 1);
        while (inside < text.size()) {
            if (text[inside] == '[') {
                ++depth;
            } else if (text[inside] == ']' && --depth <= 0) {
                return Token{TokenType::Array, at, inside + 1};
            }
            const std::optional<std::size_t> next = skipToken(text, inside);
            if (!next) {
                return std::nullopt;
            }
            inside = skipSpaces(text, *next);
        }
        return std::nullopt;
    }
    const std::optional<std::size_t> end = skipToken(text, at);
    if (!end) {
        return std::nullopt;
    }
    return Token{c == '/' ? TokenType::Key : TokenType::Other, at, *end};
}

bool isOperatorAt(std::string_view text, std::size_t at, std::string_view word) {
    const std::size_t after = at + word.size();
    if (text.substr(at, word.size()) != word) {
        return false;
    }
    return after + 1 == text.size() || (after + 1 < text.size() && isDelimiter(text[after]));
}

} // namespace quorvale::postscript
