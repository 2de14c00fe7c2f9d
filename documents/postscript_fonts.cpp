// SPDX-License-Identifier: MIT
#include "documents/postscript_fonts.h"

#include "base/translation.h"
#include "documents/font_collector.h"
#include "documents/pdf_fonts.h"

#include <algorithm>

namespace quorvale::documents {
namespace {

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        out.push_back(text.substr(start, end - start));
        at = end;
    }
    return out;
}

// Lines end in CR (the Macintosh's Illustrator), LF or both.
template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        visit(text.substr(at, end - at));
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') {
            ++at;
        }
    }
}

class PostScriptCollector {
public:
    void add(std::string_view raw, const char* source, bool supplied) {
        // PostScript names are at most 127 bytes long.
        if (raw.empty() || raw.size() > 127 || raw == "(atend)") {
            return;
        }
        DocumentFont* font = fonts_.font(fontNameOfPdfName(raw));
        if (!font) {
            return;
        }
        if (font->nameSource.find(source) == std::string::npos) {
            font->nameSource = font->nameSource.empty()
                                   ? std::string(source)
                                   : inEnglish("{0}, {1}", font->nameSource, source);
        }
        if (supplied) {
            font->embedded = true;
        }
    }

    // A comment's names; `resources` lists types before names ("font A B
    // procset C" names A and B).
    void addList(std::string_view value, const char* source, bool resources, bool supplied) {
        bool fonts = !resources;
        for (const std::string_view word : words(value)) {
            if (resources && (word == "font" || word == "procset" || word == "file" ||
                              word == "encoding" || word == "form" || word == "pattern")) {
                fonts = word == "font";
            } else if (fonts) {
                add(word, source, supplied);
            }
        }
    }

    std::vector<DocumentFont> take() { return fonts_.take(); }

private:
    FontCollector fonts_;
};

struct CommentKind {
    std::string_view prefix;
    const char* source;
    bool resources;
    bool supplied;
};

constexpr CommentKind kComments[] = {
    {"%%DocumentFonts:", NE_("the %%DocumentFonts comment"), false, false},
    {"%%DocumentNeededFonts:", NE_("the %%DocumentNeededFonts comment"), false, false},
    {"%%DocumentSuppliedFonts:", NE_("the %%DocumentSuppliedFonts comment"), false, true},
    {"%%DocumentNeededResources:", NE_("the %%DocumentNeededResources comment"), true, false},
    {"%%DocumentSuppliedResources:", NE_("the %%DocumentSuppliedResources comment"), true, true},
    {"%%IncludeFont:", NE_("an %%IncludeFont comment"), false, false},
    {"%%IncludeResource:", NE_("an %%IncludeResource comment"), true, false},
    {"%%BeginFont:", NE_("an embedded font (%%BeginFont)"), false, true},
    {"%%BeginResource:", NE_("an embedded font (%%BeginResource)"), true, true},
};

// "/Name findfont": the literal names the code looks fonts up by.
void addFindFontNames(std::string_view line, PostScriptCollector& fonts) {
    for (std::size_t at = line.find("findfont"); at != std::string_view::npos;
         at = line.find("findfont", at + 8)) {
        std::size_t end = at;
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) {
            --end;
        }
        std::size_t start = end;
        while (start > 0 && line[start - 1] != '/' && line[start - 1] != ' ' &&
               line[start - 1] != '\t' && line[start - 1] != '(' && line[start - 1] != '[') {
            --start;
        }
        if (start > 0 && line[start - 1] == '/' && start < end &&
            (start < 2 || line[start - 2] != '/')) { // "//name" is an immediate, not a font
            fonts.add(line.substr(start, end - start), NE_("a findfont call"), false);
        }
    }
}

} // namespace

DocumentFonts readPostScriptFonts(std::string_view text) {
    DocumentFonts out;
    out.format = DocumentFormat::IllustratorPostScript;
    PostScriptCollector fonts;
    const CommentKind* continued = nullptr;
    forEachLine(text, [&](std::string_view line) {
        if (startsWith(line, "%%+")) {
            if (continued) {
                fonts.addList(line.substr(3), continued->source, continued->resources,
                              continued->supplied);
            }
            return;
        }
        continued = nullptr;
        if (startsWith(line, "%%")) {
            for (const CommentKind& kind : kComments) {
                if (startsWith(line, kind.prefix)) {
                    fonts.addList(line.substr(kind.prefix.size()), kind.source, kind.resources,
                                  kind.supplied);
                    continued = &kind;
                    break;
                }
            }
            return;
        }
        if (line.empty() || line[0] == '%') {
            return;
        }
        addFindFontNames(line, fonts);
    });
    out.fonts = fonts.take();
    return out;
}

} // namespace quorvale::documents
