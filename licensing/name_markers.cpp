// SPDX-License-Identifier: MIT
#include "licensing/name_markers.h"

namespace quorvale {
namespace {

enum class Kind { Lower, Upper, Digit, Other, Script };

// Bytes of other scripts belong to their word: Chinese and Japanese names
// are matched wherever a marker stands in them.
Kind kindOf(char c) {
    if (c >= 'a' && c <= 'z') {
        return Kind::Lower;
    }
    if (c >= 'A' && c <= 'Z') {
        return Kind::Upper;
    }
    if (c >= '0' && c <= '9') {
        return Kind::Digit;
    }
    return static_cast<unsigned char>(c) >= 0x80 ? Kind::Script : Kind::Other;
}

bool isWordByte(char c) {
    return kindOf(c) != Kind::Other;
}

bool isAsciiLetter(Kind kind) {
    return kind == Kind::Lower || kind == Kind::Upper;
}

// Whether a word ends between `text[at - 1]` and `text[at]`.
bool wordBreakBefore(std::string_view text, std::size_t at) {
    const Kind before = kindOf(text[at - 1]);
    const Kind here = kindOf(text[at]);
    if (before == Kind::Lower && here == Kind::Upper) {
        return true; // "FooFont"
    }
    if (before == Kind::Upper && here == Kind::Upper && at + 1 < text.size() &&
        kindOf(text[at + 1]) == Kind::Lower) {
        return true; // "DEMOFont"
    }
    return (isAsciiLetter(before) && here == Kind::Digit) ||
           (before == Kind::Digit && isAsciiLetter(here));
}

} // namespace

bool isMarkedFontName(std::uint16_t nameId) {
    return nameId == 1 || nameId == 2 || nameId == 4 || nameId == 16 || nameId == 17 ||
           nameId == 21;
}

std::string wordsOfFontName(std::string_view name) {
    std::string words;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        if (!isWordByte(c)) {
            words.push_back(' ');
            continue;
        }
        if (at > 0 && isWordByte(name[at - 1]) && wordBreakBefore(name, at)) {
            words.push_back(' ');
        }
        words.push_back(c);
    }
    return ruleForm(words);
}

std::optional<LicenceTextRecord> markedFontName(std::span<const LicenceTextRecord> records,
                                                const UseRules& rules) {
    for (const LicenceTextRecord& record : records) {
        if (isMarkedFontName(record.nameId) &&
            rules.nameMarkers.anyIn(wordsOfFontName(record.text))) {
            return record;
        }
    }
    return std::nullopt;
}

} // namespace quorvale
