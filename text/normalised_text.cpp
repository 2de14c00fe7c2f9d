// SPDX-License-Identifier: MIT
#include "text/normalised_text.h"

#include "text/text_encoding.h"

#include <cstdlib>
#include <utf8proc.h>

namespace quorvale {
namespace {

enum class Script { None, Latin, LookAlike };

Script scriptOf(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF)) {
        return Script::Latin;
    }
    if ((c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF) || (c >= 0x400 && c <= 0x52F)) {
        return Script::LookAlike; // Greek and Cyrillic
    }
    return Script::None;
}

bool isLetter(const utf8proc_property_t& property) {
    return property.category >= UTF8PROC_CATEGORY_LU && property.category <= UTF8PROC_CATEGORY_LO;
}

bool isMark(const utf8proc_property_t& property) {
    return property.category >= UTF8PROC_CATEGORY_MN && property.category <= UTF8PROC_CATEGORY_ME;
}

bool isSpace(char32_t c, const utf8proc_property_t& property) {
    return c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == 0x85 ||
           property.category == UTF8PROC_CATEGORY_ZS || property.category == UTF8PROC_CATEGORY_ZL ||
           property.category == UTF8PROC_CATEGORY_ZP;
}

// Characters that show nothing: a word with one inside reads as one word.
bool isInvisible(const utf8proc_property_t& property) {
    return property.ignorable || property.category == UTF8PROC_CATEGORY_CF;
}

// Typographic quotes and hyphens that NFKC keeps as they are.
char32_t plainPunctuation(char32_t c) {
    switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201B:
    case 0x2032:
        return U'\'';
    case 0x201C:
    case 0x201D:
    case 0x201F:
    case 0x2033:
        return U'"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
    case 0xFE63:
        return U'-';
    default:
        return c;
    }
}

struct CodePoint {
    char32_t value = 0xFFFD;
    std::size_t length = 1;
};

CodePoint codePointAt(std::string_view source, std::size_t at) {
    utf8proc_int32_t value = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(source.data() + at),
                         static_cast<utf8proc_ssize_t>(source.size() - at), &value);
    if (length <= 0 || value < 0) {
        return {};
    }
    return {static_cast<char32_t>(value), static_cast<std::size_t>(length)};
}

class Builder {
public:
    explicit Builder(NormalisedText& out) : out_(out) {}

    void blank(std::size_t origin) {
        endWord();
        if (!out_.text.empty() && out_.text.back() != ' ') {
            out_.text.push_back(' ');
            out_.origin.push_back(origin);
        }
    }

    // `bytes` is the normalised UTF-8 of one character and its marks.
    void append(std::string_view bytes, std::size_t origin) {
        for (std::size_t at = 0; at < bytes.size();) {
            const CodePoint c = codePointAt(bytes, at);
            const utf8proc_property_t& property =
                *utf8proc_get_property(static_cast<utf8proc_int32_t>(c.value));
            if (isSpace(c.value, property)) {
                blank(origin);
            } else {
                track(c.value, property);
                out_.text.append(bytes.substr(at, c.length));
                out_.origin.insert(out_.origin.end(), c.length, origin);
            }
            at += c.length;
        }
    }

    // A byte of ASCII that no combining mark follows: nothing to normalise
    // but its letter case. Most licence text is this.
    void ascii(char c, std::size_t origin) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            blank(origin);
            return;
        }
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c >= 'a' && c <= 'z') {
            if (!inWord_) {
                inWord_ = true;
                wordStart_ = out_.text.size();
            }
            latin_ = true;
        } else {
            endWord();
        }
        out_.text.push_back(c);
        out_.origin.push_back(origin);
    }

    void finish(std::size_t end) {
        endWord();
        if (!out_.text.empty() && out_.text.back() == ' ') {
            out_.text.pop_back();
            out_.origin.pop_back();
        }
        out_.origin.push_back(end);
    }

private:
    void track(char32_t c, const utf8proc_property_t& property) {
        if (isMark(property)) {
            return;
        }
        if (!isLetter(property)) {
            endWord();
            return;
        }
        if (!inWord_) {
            inWord_ = true;
            wordStart_ = out_.text.size();
        }
        const Script script = scriptOf(c);
        latin_ = latin_ || script == Script::Latin;
        lookAlike_ = lookAlike_ || script == Script::LookAlike;
    }

    void endWord() {
        if (inWord_ && latin_ && lookAlike_ && out_.lookAlikeAt == std::string::npos) {
            out_.lookAlikeAt = wordStart_;
        }
        inWord_ = latin_ = lookAlike_ = false;
    }

    NormalisedText& out_;
    bool inWord_ = false;
    bool latin_ = false;
    bool lookAlike_ = false;
    std::size_t wordStart_ = 0;
};

// One character with the combining marks that follow it: NFKC composes
// within such a run, so each run can be normalised on its own and still
// be traced back to where it began.
std::size_t runLength(std::string_view source, std::size_t at) {
    std::size_t end = at + codePointAt(source, at).length;
    while (end < source.size()) {
        const CodePoint next = codePointAt(source, end);
        const utf8proc_property_t& property =
            *utf8proc_get_property(static_cast<utf8proc_int32_t>(next.value));
        if (property.combining_class == 0) {
            break;
        }
        end += next.length;
    }
    return end - at;
}

std::string normalisedRun(std::string_view run) {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(run.data()),
        static_cast<utf8proc_ssize_t>(run.size()), &mapped,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT |
                                       UTF8PROC_CASEFOLD | UTF8PROC_IGNORE));
    std::string out;
    if (length >= 0 && mapped != nullptr) {
        out.assign(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
    } else {
        out = "\xEF\xBF\xBD"; // U+FFFD: not UTF-8 the library could read
    }
    std::free(mapped);
    return out;
}

} // namespace

NormalisedText normalisedForMatching(std::string_view source) {
    NormalisedText out;
    out.text.reserve(source.size());
    out.origin.reserve(source.size() + 1);
    Builder builder(out);
    for (std::size_t at = 0; at < source.size();) {
        const auto byte = static_cast<unsigned char>(source[at]);
        if (byte < 0x80 &&
            (at + 1 == source.size() || static_cast<unsigned char>(source[at + 1]) < 0x80)) {
            builder.ascii(static_cast<char>(byte), at);
            ++at;
            continue;
        }
        const CodePoint c = codePointAt(source, at);
        const utf8proc_property_t& property =
            *utf8proc_get_property(static_cast<utf8proc_int32_t>(c.value));
        if (isSpace(c.value, property)) {
            builder.blank(at);
            at += c.length;
        } else if (isInvisible(property)) {
            at += c.length;
        } else if (const char32_t plain = plainPunctuation(c.value); plain != c.value) {
            std::string bytes;
            appendUtf8(bytes, plain);
            builder.append(bytes, at);
            at += c.length;
        } else {
            const std::size_t length = runLength(source, at);
            builder.append(normalisedRun(source.substr(at, length)), at);
            at += length;
        }
    }
    builder.finish(source.size());
    return out;
}

} // namespace quorvale
