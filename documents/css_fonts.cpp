// SPDX-License-Identifier: MIT
#include "documents/css_fonts.h"

#include "documents/escaped_text.h"
#include "documents/font_collector.h"
#include "text/name_folding.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace quorvale::documents {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The text without its comments; strings are kept whole.
std::string withoutComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    char quote = 0;
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (quote != 0) {
            out.push_back(c);
            if (c == '\\' && i + 1 < css.size()) {
                out.push_back(css[++i]);
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.push_back(c);
        } else if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            const std::size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 1;
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The first `wanted` from `from` on outside strings and outside the
// parentheses opened after `from`; the text's size if none. Looking for ')'
// from just inside "var(" finds the one that closes it.
std::size_t topLevelFind(std::string_view text, std::size_t from, char wanted) {
    char quote = 0;
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == wanted && depth == 0) {
            return i;
        }
    }
    return text.size();
}

// Splits at `separator` outside strings and parentheses.
std::vector<std::string_view> splitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; (at = topLevelFind(text, start, separator)) < text.size();
         start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Appends the escape starting after the backslash at `text[i]` and returns
// the index of its last character: "\\5B8B " is U+5B8B, "\\'" a quote.
std::size_t appendEscape(std::string_view text, std::size_t i, std::string& out) {
    if (i + 1 >= text.size()) {
        return i;
    }
    std::size_t j = i + 1;
    char32_t codePoint = 0;
    while (j < text.size() && j < i + 7 && hexDigitValue(text[j]) >= 0) {
        codePoint = codePoint * 16 + static_cast<char32_t>(hexDigitValue(text[j]));
        ++j;
    }
    if (j == i + 1) {
        out.push_back(text[j]);
        return j;
    }
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = 0xFFFD;
    }
    appendUtf8(out, codePoint);
    // One blank after the digits ends the escape and belongs to it.
    return j < text.size() && isBlank(text[j]) ? j : j - 1;
}

// A CSS string or identifier sequence as the name it stands for: quotes
// and escapes gone, runs of blanks one space.
std::string unquoted(std::string_view text) {
    text = trimmed(text);
    std::string out;
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
        const char quote = text.front();
        for (std::size_t i = 1; i < text.size() && text[i] != quote; ++i) {
            if (text[i] == '\\') {
                i = appendEscape(text, i, out);
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) {
            out.push_back(' ');
        }
        blank = false;
        if (c == '\\') {
            i = appendEscape(text, i, out);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The argument of a function such as url(...) at the start of `text`, and
// the rest after it; nothing when `text` does not start with `name(`.
bool takeFunction(std::string_view& text, std::string_view name, std::string& argument) {
    text = trimmed(text);
    if (foldAsciiCase(text.substr(0, name.size() + 1)) != std::string(name) + "(") {
        return false;
    }
    std::size_t i = name.size() + 1;
    char quote = 0;
    std::size_t close = std::string_view::npos;
    for (; i < text.size(); ++i) {
        if (quote != 0) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == quote) {
                quote = 0;
            }
        } else if (text[i] == '"' || text[i] == '\'') {
            quote = text[i];
        } else if (text[i] == ')') {
            close = i;
            break;
        }
    }
    const std::size_t end = close == std::string_view::npos ? text.size() : close;
    argument = unquoted(text.substr(name.size() + 1, end - name.size() - 1));
    text = close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
    return true;
}

std::vector<CssFontSource> sourcesOf(std::string_view value) {
    std::vector<CssFontSource> sources;
    for (std::string_view item : splitTopLevel(value, ',')) {
        CssFontSource source;
        std::string argument;
        if (takeFunction(item, "url", argument)) {
            source.url = argument;
        } else if (takeFunction(item, "local", argument)) {
            source.local = argument;
        } else {
            continue;
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

bool isSizeToken(std::string_view token) {
    static const std::set<std::string, std::less<>> keywords = {
        "xx-small", "x-small",  "small",     "medium", "large",
        "x-large",  "xx-large", "xxx-large", "larger", "smaller"};
    if (token.empty()) {
        return false;
    }
    const std::string lower = foldAsciiCase(token.substr(0, token.find('/')));
    return (lower[0] >= '0' && lower[0] <= '9') || lower[0] == '.' || keywords.count(lower) != 0;
}

// The family list of a `font` shorthand: what follows its size (and line height).
std::vector<std::string> familiesOfShorthand(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && isBlank(value[i])) {
            ++i;
        }
        if (i < value.size() && (value[i] == '"' || value[i] == '\'')) {
            return {}; // a quoted name before any size: not a shorthand read here
        }
        const std::size_t start = i;
        while (i < value.size() && !isBlank(value[i])) {
            ++i;
        }
        const std::string_view token = value.substr(start, i - start);
        if (isSizeToken(token)) {
            std::string_view rest = value.substr(i);
            rest = trimmed(rest);
            if (token.back() == '/') {
                // "12px/ 1.4": the line height follows the slash after a blank
                const std::size_t blank = rest.find_first_of(" \t\r\n\f");
                rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
            } else if (!rest.empty() && rest.front() == '/') {
                // "/ 1.4": the line height stands apart from the size
                rest = trimmed(rest.substr(1));
                const std::size_t blank = rest.find_first_of(" \t\r\n\f");
                rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
            }
            return familiesOfValue(rest);
        }
    }
    return {};
}

class SheetReader {
public:
    CssFonts fonts;

    void read(std::string_view css) {
        const std::string text = withoutComments(css);
        std::vector<bool> inFontFace; // one per open block
        std::string buffer;
        char quote = 0;
        int parentheses = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (quote != 0) {
                buffer.push_back(c);
                if (c == '\\' && i + 1 < text.size()) {
                    buffer.push_back(text[++i]);
                } else if (c == quote) {
                    quote = 0;
                }
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++parentheses;
            } else if (c == ')' && parentheses > 0) {
                --parentheses;
            } else if (parentheses == 0 && c == '{') {
                const bool fontFace = foldAsciiCase(trimmed(buffer)) == "@font-face";
                if (fontFace) {
                    fonts.faces.emplace_back();
                }
                inFontFace.push_back(fontFace);
                buffer.clear();
                continue;
            } else if (parentheses == 0 && (c == ';' || c == '}')) {
                declaration(buffer, !inFontFace.empty() && inFontFace.back());
                buffer.clear();
                if (c == '}' && !inFontFace.empty()) {
                    inFontFace.pop_back();
                }
                continue;
            }
            buffer.push_back(c);
        }
        declaration(buffer, !inFontFace.empty() && inFontFace.back());
    }

    void declaration(std::string_view text, bool inFontFace) {
        text = trimmed(text);
        if (text.starts_with('@')) {
            atRule(text);
            return;
        }
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            return;
        }
        // A property's name may be written with escapes ("font-f\61mily");
        // a custom property's keeps its letter case.
        const std::string name = unquoted(trimmed(text.substr(0, colon)));
        const std::string property = name.starts_with("--") ? name : foldAsciiCase(name);
        const std::string_view value = withoutImportant(trimmed(text.substr(colon + 1)));
        if (property.starts_with("--")) {
            customProperties_[property] = std::string(value);
            return;
        }
        if (inFontFace) {
            if (property == "font-family") {
                fonts.faces.back().family = unquoted(value);
            } else if (property == "src") {
                const std::vector<CssFontSource> sources = sourcesOf(value);
                fonts.faces.back().sources.insert(fonts.faces.back().sources.end(), sources.begin(),
                                                  sources.end());
            }
            return;
        }
        if (property != "font-family" && property != "font") {
            return;
        }
        if (foldAsciiCase(value).find("var(") != std::string::npos) {
            // Its custom properties may be set anywhere in the sheet.
            pending_.emplace_back(property, std::string(value));
            return;
        }
        addFamilies(property, value);
    }

    // The values that use custom properties, once the whole sheet is read.
    void resolvePending() {
        for (const auto& [property, value] : pending_) {
            addFamilies(property, substituted(value, 0));
        }
        pending_.clear();
        if (substitutionCut_) {
            fonts.problems.emplace_back(
                "its custom properties expand to more than 4 MB through var(), where this reader "
                "stops: the fonts named past it are not known");
        }
    }

private:
    void addFamilies(std::string_view property, std::string_view value) {
        const std::vector<std::string> families =
            property == "font" ? familiesOfShorthand(value) : familiesOfValue(value);
        fonts.families.insert(fonts.families.end(), families.begin(), families.end());
    }

    void atRule(std::string_view text) {
        const std::size_t nameEnd = text.find_first_of(" \t\r\n\f\"'(", 1);
        const std::string rule = foldAsciiCase(text.substr(0, nameEnd));
        std::string_view rest =
            nameEnd == std::string_view::npos ? std::string_view() : trimmed(text.substr(nameEnd));
        std::string argument;
        const bool quoted = !rest.empty() && (rest.front() == '"' || rest.front() == '\'');
        if (quoted) {
            const std::size_t close = rest.find(rest.front(), 1);
            argument =
                unquoted(rest.substr(0, close == std::string_view::npos ? rest.size() : close + 1));
        } else if (!takeFunction(rest, "url", argument)) {
            return;
        }
        if (rule == "@import") {
            fonts.imports.push_back(std::move(argument));
        } else if (rule == "@charset") {
            fonts.charset = foldAsciiCase(argument);
        }
    }

    // `value` with each var(--name, fallback) replaced by the property's
    // value, else its fallback; a chain deeper than any sheet needs (or a
    // loop) stops.
    std::string substituted(std::string_view value, int depth) {
        std::string out;
        for (std::size_t i = 0; i < value.size();) {
            if (substitutionLeft_ == 0) {
                substitutionCut_ = true;
                break;
            }
            const std::string_view rest = value.substr(i);
            if (foldAsciiCase(rest.substr(0, 4)) != "var(") {
                // Up to the next place a var() may start, within what is left.
                const std::size_t next = value.find_first_of("vV", i + 1);
                const std::size_t run = std::min(
                    (next == std::string_view::npos ? value.size() : next) - i, substitutionLeft_);
                out.append(value.substr(i, run));
                substitutionLeft_ -= run;
                i += run;
                continue;
            }
            const std::size_t close = topLevelFind(rest, 4, ')');
            const std::string_view inside = rest.substr(4, close - 4);
            i += close == rest.size() ? rest.size() : close + 1;
            const std::vector<std::string_view> parts = splitTopLevel(inside, ',');
            const std::string name(trimmed(parts.front()));
            const std::string_view fallback = parts.size() > 1
                                                  ? trimmed(inside.substr(parts.front().size() + 1))
                                                  : std::string_view();
            const auto found = customProperties_.find(name);
            const std::string_view replacement =
                found != customProperties_.end() ? std::string_view(found->second) : fallback;
            if (depth < kDeepestSubstitution) {
                out += substituted(replacement, depth + 1);
            }
        }
        return out;
    }
    static std::string_view withoutImportant(std::string_view value) {
        const std::size_t bang = value.rfind('!');
        if (bang != std::string_view::npos &&
            foldAsciiCase(trimmed(value.substr(bang + 1))) == "important") {
            return trimmed(value.substr(0, bang));
        }
        return value;
    }

    static constexpr int kDeepestSubstitution = 16;
    // What var() may expand to in all, over the whole sheet: properties
    // that refer to others twice, each, double at every level.
    std::size_t substitutionLeft_ = std::size_t{4} << 20;
    bool substitutionCut_ = false;
    std::map<std::string, std::string> customProperties_;
    std::vector<std::pair<std::string, std::string>> pending_;
};

} // namespace

std::vector<std::string> familiesOfValue(std::string_view value) {
    static const std::set<std::string, std::less<>> notFonts = {
        "serif",    "sans-serif",    "monospace",         "cursive",    "fantasy", "system-ui",
        "ui-serif", "ui-sans-serif", "ui-monospace",      "ui-rounded", "emoji",   "math",
        "fangsong", "inherit",       "initial",           "unset",      "revert",  "revert-layer",
        "default",  "-apple-system", "blinkmacsystemfont"};
    std::vector<std::string> families;
    for (const std::string_view item : splitTopLevel(value, ',')) {
        const std::string_view item_ = trimmed(item);
        if (item_.empty() || item_.find('(') != std::string_view::npos) {
            continue; // var(), env(): nothing to name
        }
        const bool quoted = item_.front() == '"' || item_.front() == '\'';
        std::string family = unquoted(item_);
        if (family.empty() || (!quoted && notFonts.count(foldAsciiCase(family)) != 0)) {
            continue;
        }
        families.push_back(std::move(family));
    }
    return families;
}

CssFonts readStyleSheet(std::string_view css) {
    SheetReader reader;
    reader.read(css);
    reader.resolvePending();
    // A face without a family names nothing a rule could use.
    auto& faces = reader.fonts.faces;
    faces.erase(std::remove_if(faces.begin(), faces.end(),
                               [](const CssFontFace& face) { return face.family.empty(); }),
                faces.end());
    return std::move(reader.fonts);
}

std::vector<std::string> familiesOfDeclarations(std::string_view declarations) {
    SheetReader reader;
    for (const std::string_view declaration : splitTopLevel(declarations, ';')) {
        reader.declaration(declaration, false);
    }
    reader.resolvePending();
    return std::move(reader.fonts.families);
}

} // namespace quorvale::documents
