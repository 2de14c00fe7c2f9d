// SPDX-License-Identifier: MIT
#include "fontfiles/type1_dictionary.h"

#include "fontfiles/postscript_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace quorvale {
namespace {

using postscript::isDelimiter;
using postscript::isDigit;
using postscript::skipSpaces;
using postscript::skipToken;
using postscript::Token;
using postscript::TokenType;
using postscript::valueToken;

// How FreeType reads the value of each entry of a font dictionary it knows
// (its t1tokens.h and the callbacks of t1load.c); the entries of the
// private dictionary are not looked at before it.
enum class Entry {
    Text,        // a string or a name: version, Notice, FullName, FamilyName, Weight, FontName
    Number,      // any token but a string or array: ItalicAngle, UniqueID, isFixedPitch, ...
    FontType,    // a number, which must be 1
    BoundingBox, // FontBBox: four numbers
    Matrix,      // FontMatrix: six numbers
    Encoding,    // a named encoding, or an array built with `dup code /name put`
    NotPlain,    // Private in clear text, and the entries of Multiple Master fonts
};

struct Keyword {
    std::string_view name;
    Entry entry;
    std::optional<std::string> Type1FontNames::*field = nullptr;
};

constexpr std::array kKeywords = {
    Keyword{"version", Entry::Text},
    Keyword{"Notice", Entry::Text, &Type1FontNames::notice},
    Keyword{"FullName", Entry::Text, &Type1FontNames::fullName},
    Keyword{"FamilyName", Entry::Text, &Type1FontNames::familyName},
    Keyword{"Weight", Entry::Text},
    Keyword{"FontName", Entry::Text, &Type1FontNames::fontName},
    Keyword{"ItalicAngle", Entry::Number},
    Keyword{"isFixedPitch", Entry::Number},
    Keyword{"UnderlinePosition", Entry::Number},
    Keyword{"UnderlineThickness", Entry::Number},
    Keyword{"FSType", Entry::Number},
    Keyword{"UniqueID", Entry::Number},
    Keyword{"PaintType", Entry::Number},
    Keyword{"StrokeWidth", Entry::Number},
    Keyword{"FontType", Entry::FontType},
    Keyword{"FontBBox", Entry::BoundingBox},
    Keyword{"FontMatrix", Entry::Matrix},
    Keyword{"Encoding", Entry::Encoding},
    Keyword{"Private", Entry::NotPlain},
    Keyword{"DesignVector", Entry::NotPlain},
    Keyword{"BlendDesignPositions", Entry::NotPlain},
    Keyword{"BlendDesignMap", Entry::NotPlain},
    Keyword{"BlendAxisTypes", Entry::NotPlain},
    Keyword{"WeightVector", Entry::NotPlain},
};

const Keyword* keywordNamed(std::string_view name) {
    const auto* found = std::find_if(kKeywords.begin(), kKeywords.end(),
                                     [&](const Keyword& keyword) { return keyword.name == name; });
    return found == kKeywords.end() ? nullptr : found;
}

// A decimal number as fonts write them, which FreeType's conversion reads
// whole: -0.001, 1000, .5.
std::optional<double> plainNumber(std::string_view token) {
    std::string_view digits = token;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    const std::size_t point = digits.find('.');
    const bool sound =
        !digits.empty() && digits.size() <= 12 && digits != "." &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return isDigit(c) || c == '.'; }) &&
        (point == std::string_view::npos || digits.find('.', point + 1) == std::string_view::npos);
    if (!sound) {
        return std::nullopt;
    }
    return std::strtod(std::string(token).c_str(), nullptr);
}

// The numbers of an array `[...]` or `{...}` from `at`, and the position
// after it; nothing unless it holds only plain numbers.
std::optional<std::size_t> numberArray(std::string_view text, std::size_t at,
                                       std::vector<double>& numbers) {
    at = skipSpaces(text, at);
    if (at >= text.size() || (text[at] != '[' && text[at] != '{')) {
        return std::nullopt;
    }
    const char closing = text[at] == '[' ? ']' : '}';
    for (at = skipSpaces(text, at + 1); at < text.size(); at = skipSpaces(text, at)) {
        if (text[at] == closing) {
            return at + 1;
        }
        const std::optional<std::size_t> end = skipToken(text, at);
        const std::optional<double> number =
            end ? plainNumber(text.substr(at, *end - at)) : std::nullopt;
        if (!number || numbers.size() == 6) {
            return std::nullopt;
        }
        numbers.push_back(*number);
        at = *end;
    }
    return std::nullopt;
}

// A matrix FreeType takes without complaint: no skew, and the two scales
// close enough that it does not find the matrix degenerate.
bool isPlainMatrix(const std::vector<double>& m) {
    if (m.size() != 6 || m[1] != 0 || m[2] != 0) {
        return false;
    }
    const double x = std::abs(m[0]);
    const double y = std::abs(m[3]);
    return x >= 1e-4 && x <= 1 && y >= 1e-4 && y <= 1 && x / y >= 1.0 / 16 && x / y <= 16;
}

std::optional<int> smallCount(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || token.size() > 3) {
        return std::nullopt;
    }
    return value;
}

// An encoding array as FreeType's parse_encoding reads it: after its size,
// each number followed by a name is an entry, the rest is skipped, up to
// `def`.
std::optional<std::size_t> encodingArray(std::string_view text, std::size_t at) {
    const std::optional<std::size_t> sizeEnd = skipToken(text, at);
    const std::optional<int> size =
        sizeEnd ? smallCount(text.substr(at, *sizeEnd - at)) : std::optional<int>();
    if (!size || *size < 1 || *size > 256) {
        return std::nullopt;
    }
    int entries = 0;
    for (at = skipSpaces(text, *sizeEnd); at < text.size(); at = skipSpaces(text, at)) {
        if (at + 3 < text.size() && text.substr(at, 3) == "def" && isDelimiter(text[at + 3])) {
            return at + 3;
        }
        if (text[at] == ']') {
            return std::nullopt;
        }
        const std::optional<std::size_t> end = skipToken(text, at);
        if (!end) {
            return std::nullopt;
        }
        if (!isDigit(text[at])) {
            at = *end;
            continue;
        }
        const std::optional<int> code = smallCount(text.substr(at, *end - at));
        if (!code) {
            return std::nullopt;
        }
        at = skipSpaces(text, *end);
        if (at + 2 < text.size() && text[at] == '/' && entries < *size) {
            const std::optional<std::size_t> nameEnd = skipToken(text, at + 1);
            // FreeType refuses a code beyond the array's size.
            if (!nameEnd || *nameEnd >= text.size() || *code >= *size) {
                return std::nullopt;
            }
            ++entries;
            at = *nameEnd;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> encoding(std::string_view text, std::size_t at) {
    at = skipSpaces(text, at);
    if (at >= text.size() || text[at] == '[') {
        return std::nullopt;
    }
    // A name (StandardEncoding and the like) is read as the next token.
    return isDigit(text[at]) ? encodingArray(text, at) : at;
}

// FreeType takes the string without its parentheses, or the name without
// its slash, and as a C string: up to the first NUL.
std::optional<std::string> textOf(std::string_view text, const Token& token) {
    std::string_view value;
    if (token.type == TokenType::String) {
        value = text.substr(token.start + 1, token.end - token.start - 2);
    } else if (token.type == TokenType::Key) {
        value = text.substr(token.start + 1, token.end - token.start - 1);
    } else {
        return std::nullopt;
    }
    return std::string(value.substr(0, value.find('\0')));
}

// Reads the value of `keyword` at `at`; the position after it, or nothing
// when FreeType would fail on it or the font is not plain.
std::optional<std::size_t> readEntry(const Keyword& keyword, std::string_view text, std::size_t at,
                                     Type1FontNames& names) {
    if (keyword.entry == Entry::NotPlain) {
        return std::nullopt;
    }
    if (keyword.entry == Entry::Matrix) {
        std::vector<double> matrix;
        const std::optional<std::size_t> end = numberArray(text, at, matrix);
        return end && isPlainMatrix(matrix) ? end : std::nullopt;
    }
    if (keyword.entry == Entry::Encoding) {
        return encoding(text, at);
    }
    const std::optional<Token> token = valueToken(text, at);
    if (!token) {
        return std::nullopt;
    }
    switch (keyword.entry) {
    case Entry::Text: {
        std::optional<std::string> value = textOf(text, *token);
        if (!value) {
            return std::nullopt;
        }
        if (keyword.field != nullptr) {
            names.*keyword.field = std::move(value);
        }
        return token->end;
    }
    case Entry::BoundingBox: {
        std::vector<double> box;
        const std::optional<std::size_t> end =
            token->type == TokenType::Array ? numberArray(text, token->start, box) : std::nullopt;
        return end == token->end && box.size() == 4 ? end : std::nullopt;
    }
    case Entry::FontType:
        return text.substr(token->start, token->end - token->start) == "1"
                   ? std::optional(token->end)
                   : std::nullopt;
    default:
        return token->type == TokenType::Array ? std::nullopt : std::optional(token->end);
    }
}

enum class Until { Eexec, Private };

// FreeType's parse_dict over `text`, up to `eexec` or the key /Private: the
// position where it stops, or nothing when the text is not plain.
std::optional<std::size_t> readDictionary(std::string_view text, Until until,
                                          Type1FontNames& names) {
    bool afterInteger = false;
    for (std::size_t at = skipSpaces(text, 0); at < text.size(); at = skipSpaces(text, at)) {
        const std::string_view rest = text.substr(at);
        if (postscript::isOperatorAt(text, at, "eexec")) {
            return until == Until::Eexec ? std::optional(at) : std::nullopt;
        }
        // FreeType finds a PFA font's encrypted part by a token that
        // starts with `eexec`: one that is longer is not plain.
        if (rest.starts_with("eexec") || postscript::isOperatorAt(text, at, "closefile")) {
            return std::nullopt;
        }
        if (postscript::isOperatorAt(text, at, "FontDirectory")) {
            at += 13;
            continue;
        }
        // Binary data in the dictionary (`12 RD` followed by 12 bytes).
        if (afterInteger && at + 6 < text.size() &&
            (rest.starts_with("RD") || rest.starts_with("-|"))) {
            return std::nullopt;
        }
        if (text[at] == '/' && at + 2 < text.size()) {
            const std::optional<std::size_t> end = skipToken(text, at + 1);
            if (!end) {
                return std::nullopt;
            }
            const std::string_view name = text.substr(at + 1, *end - at - 1);
            at = *end;
            afterInteger = false;
            if (name.empty() || name.size() >= 22 || at >= text.size()) {
                continue;
            }
            if (until == Until::Private && name == "Private") {
                return at;
            }
            if (const Keyword* keyword = keywordNamed(name)) {
                const std::optional<std::size_t> after =
                    until == Until::Eexec ? readEntry(*keyword, text, at, names) : std::nullopt;
                if (!after) {
                    return std::nullopt;
                }
                at = *after;
            }
            continue;
        }
        const std::optional<std::size_t> end = skipToken(text, at);
        if (!end) {
            return std::nullopt;
        }
        afterInteger = isDigit(text[at]);
        at = *end;
    }
    return std::nullopt;
}

} // namespace

std::optional<Type1ClearText> readType1ClearText(std::string_view text) {
    Type1ClearText read;
    const std::optional<std::size_t> eexec = readDictionary(text, Until::Eexec, read.names);
    if (!eexec) {
        return std::nullopt;
    }
    read.eexecAt = *eexec;
    return read;
}

bool opensPrivateDictionary(std::string_view decryptedStart) {
    if (decryptedStart.size() < 4) {
        return false;
    }
    // FreeType reads the four random bytes as blanks.
    std::string text(decryptedStart);
    std::fill_n(text.begin(), 4, ' ');
    Type1FontNames unused;
    return readDictionary(text, Until::Private, unused).has_value();
}

} // namespace quorvale
