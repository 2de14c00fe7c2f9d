// SPDX-License-Identifier: MIT
#include "documents/markup_kind.h"

#include "documents/web_text.h"
#include "text/name_folding.h"

#include <set>

namespace quorvale::documents {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && foldAsciiCase(text.substr(0, start.size())) == start;
}

// What firstMarkupName gives for markup whose start runs past the bytes
// given (a comment longer than them).
constexpr std::string_view kMarkupUnfinished = "?";

// The markup's first element name (lower case), or "html"/"svg" from its
// doctype, past a byte order mark, blanks, the XML declaration, processing
// instructions and comments. Empty when the text does not start as markup.
std::string firstMarkupName(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    text = text.substr(0, kMarkupWindow);
    for (;;) {
        const std::size_t start = text.find_first_not_of(" \t\r\n\f");
        if (start == std::string_view::npos || text[start] != '<') {
            return {};
        }
        text.remove_prefix(start);
        if (text.substr(0, 4) == "<!--") {
            const std::size_t end = text.find("-->", 2);
            if (end == std::string_view::npos) {
                return std::string(kMarkupUnfinished);
            }
            text.remove_prefix(end + 3);
        } else if (text.substr(0, 2) == "<?") {
            const std::size_t end = text.find("?>");
            if (end == std::string_view::npos) {
                return std::string(kMarkupUnfinished);
            }
            text.remove_prefix(end + 2);
        } else if (startsWithNoCase(text, "<!doctype")) {
            const std::size_t end = text.find('>');
            const std::string doctype = foldAsciiCase(text.substr(0, end));
            if (doctype.find("svg") != std::string::npos) {
                return "svg";
            }
            if (doctype.find("html") != std::string::npos) {
                return "html";
            }
            if (end == std::string_view::npos) {
                return std::string(kMarkupUnfinished);
            }
            text.remove_prefix(end + 1);
        } else {
            std::string name;
            for (std::size_t i = 1; i < text.size(); ++i) {
                const char c = text[i];
                if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/') {
                    break;
                }
                name.push_back(c);
            }
            const std::size_t colon = name.find(':');
            return foldAsciiCase(colon == std::string::npos ? name : name.substr(colon + 1));
        }
    }
}

// A page need not open with <html>: a browser takes one that opens with
// its head's or body's elements for HTML too.
bool isHtmlElement(std::string_view name) {
    static const std::set<std::string, std::less<>> elements = {
        "html", "head", "body",   "meta",  "title",   "link", "style",  "script",
        "base", "div",  "p",      "table", "section", "main", "header", "article",
        "span", "h1",   "h2",     "h3",    "ul",      "ol",   "form",   "img",
        "a",    "br",   "center", "font",  "nav",     "pre",  "iframe", "frameset"};
    return elements.count(name) != 0;
}

} // namespace

std::string fileExtensionOf(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    return dot == std::string_view::npos ? std::string() : foldAsciiCase(base.substr(dot + 1));
}

std::optional<DocumentFormat> markupDocumentKind(std::string_view bytes,
                                                 std::string_view fileName) {
    const std::string root = firstMarkupName(
        looksLikeUtf16(bytes) ? webTextAsUtf8(bytes.substr(0, kMarkupWindow), "") : bytes);
    if (root == "svg") {
        return DocumentFormat::Svg;
    }
    if (isHtmlElement(root)) {
        return DocumentFormat::Html;
    }
    const std::string extension = fileExtensionOf(fileName);
    if (extension == "css") {
        return DocumentFormat::Css;
    }
    // Markup whose start outruns the bytes looked at: its name says which.
    if (root == kMarkupUnfinished) {
        if (extension == "svg") {
            return DocumentFormat::Svg;
        }
        if (extension == "html" || extension == "htm" || extension == "xhtml") {
            return DocumentFormat::Html;
        }
    }
    return std::nullopt;
}

} // namespace quorvale::documents
