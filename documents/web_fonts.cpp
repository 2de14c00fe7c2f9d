// SPDX-License-Identifier: MIT
#include "documents/web_fonts.h"

#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/css_fonts.h"
#include "documents/escaped_text.h"
#include "documents/font_collector.h"
#include "documents/font_program.h"
#include "documents/html_markup.h"
#include "documents/web_files.h"
#include "documents/web_text.h"
#include "documents/xml_document.h"
#include "text/name_folding.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace quorvale::documents {

namespace {

constexpr std::size_t kLargestFont = std::size_t{64} << 20;
constexpr std::size_t kLargestStyleSheet = std::size_t{16} << 20;

Result<std::string> base64Decoded(std::string_view text) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+' || c == '-') {
            value = 62;
        } else if (c == '/' || c == '_') {
            value = 63;
        } else if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        } else {
            return Failure{NE_("its data: URI is not valid base64")};
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

// The bytes of a data: URI.
Result<std::string> dataOfUri(std::string_view uri) {
    const std::size_t comma = uri.find(',');
    if (comma == std::string_view::npos) {
        return Failure{NE_("its data: URI has no data")};
    }
    const std::string header = foldAsciiCase(uri.substr(0, comma));
    const std::string_view payload = uri.substr(comma + 1);
    if (header.size() >= 7 && header.compare(header.size() - 7, 7, ";base64") == 0) {
        return base64Decoded(payload);
    }
    return percentDecoded(payload);
}

bool hasScheme(std::string_view url) {
    if (url.substr(0, 2) == "//") {
        return true;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '-' || c == '.';
    });
}

// The local file a relative URL names, if it lies inside the root.
Result<std::filesystem::path> localFileOf(std::string_view url, const WebLocation& location) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    if (path.empty()) {
        return Failure{inEnglish("\"{0}\" names no file", std::string(url))};
    }
    if (path.front() == '/' || path.front() == '\\') {
        return Failure{inEnglish("\"{0}\" is a path from the site's root, which is not read",
                                 std::string(url))};
    }
    const std::filesystem::path file =
        (location.document.parent_path() / pathFromUtf8(percentDecoded(path))).lexically_normal();
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    const std::filesystem::path root = std::filesystem::weakly_canonical(location.root, error);
    const std::filesystem::path inside =
        (error ? file : real).lexically_relative(error ? location.root : root);
    if (error || inside.empty() || *inside.begin() == "..") {
        return Failure{inEnglish("\"{0}\" lies outside the folder audited, which is not read",
                                 std::string(url))};
    }
    return file;
}

class WebFonts {
public:
    explicit WebFonts(DocumentFormat format) { fonts_.format = format; }

    // A sheet's imports are read before its own rules, as a browser
    // applies them.
    void addStyleSheet(const CssFonts& css, const WebLocation& location, const std::string& charset,
                       int depth) {
        for (const std::string& problem : css.problems) {
            addProblem(problem);
        }
        for (const std::string& import : css.imports) {
            addLinkedStyleSheet(import, location, charset, depth + 1);
        }
        for (const CssFontFace& face : css.faces) {
            addFace(face, location);
        }
        addFamilies(css.families);
    }

    // A style sheet a page links or a sheet imports: read once per
    // document however often it is named, and only inside the root.
    void addLinkedStyleSheet(const std::string& href, const WebLocation& location,
                             const std::string& charset, int depth) {
        if (hasScheme(href)) {
            addProblem(
                "the style sheet " + href +
                " is on the network, which is not fetched: the fonts it names are not known");
            return;
        }
        const Result<std::filesystem::path> file = localFileOf(href, location);
        if (!file) {
            addProblem("the style sheet " + file.error());
            return;
        }
        if (!sheetsRead_.insert(webFileKey(*file)).second) {
            return;
        }
        if (depth > kDeepestImport) {
            addProblem("the style sheet " + href + " is imported more than " +
                       std::to_string(kDeepestImport) +
                       " levels deep, where this reader stops: the fonts it names are not known");
            return;
        }
        const Result<std::string> sheet = filesFor(location).bytes(*file, kLargestStyleSheet);
        if (!sheet) {
            addProblem("the style sheet " + href + ": " + sheet.error());
            return;
        }
        std::string sheetCharset = declaredCssCharset(*sheet);
        if (sheetCharset.empty()) {
            sheetCharset = charset;
        }
        addStyleSheet(readStyleSheet(webTextAsUtf8(*sheet, sheetCharset)),
                      WebLocation{*file, location.root, location.files}, sheetCharset, depth);
    }

    // The document's own file, so that a sheet importing itself is not read again.
    void markRead(const std::filesystem::path& file) { sheetsRead_.insert(webFileKey(file)); }

    void addFamilies(const std::vector<std::string>& families) {
        for (const std::string& family : families) {
            collector_.font(family);
        }
    }

    void addProblem(std::string problem) { fonts_.problems.push_back(std::move(problem)); }

    DocumentFonts take() {
        fonts_.fonts = collector_.take();
        return std::move(fonts_);
    }

private:
    void addFace(const CssFontFace& face, const WebLocation& location) {
        DocumentFont font;
        font.name = face.family;
        font.webFont = true;
        std::vector<std::string> reasons;
        std::string programFile;
        for (const CssFontSource& source : face.sources) {
            if (!source.local.empty()) {
                FontCollector::addOtherName(font, source.local);
                continue;
            }
            if (font.program) {
                continue; // the first readable source is the one a browser takes
            }
            std::string key;
            Result<std::string> program = programOf(source.url, location, key);
            if (!program && key.empty()) {
                reasons.push_back(program.error());
                continue;
            }
            if (const auto earlier = faceOfFile_.find(key); earlier != faceOfFile_.end()) {
                // A file read for another rule: one program, one font, under
                // every name the rules give it.
                DocumentFont& known = collector_.at(earlier->second);
                FontCollector::addOtherName(known, face.family);
                for (const CssFontSource& other : face.sources) {
                    FontCollector::addOtherName(known, other.local);
                }
                return;
            }
            if (!program) {
                reasons.push_back(program.error());
                continue;
            }
            programFile = key;
            font.embedded = true;
            font.type = fontProgramType(*program);
            font.program = std::move(*program);
        }
        if (!programFile.empty()) {
            faceOfFile_.emplace(programFile, collector_.size());
        }
        if (!font.program) {
            if (reasons.empty() && font.otherNames.empty()) {
                reasons.push_back("its @font-face rule gives no source");
            }
            for (std::string& reason : reasons) {
                font.problems.push_back(std::move(reason));
            }
        }
        collector_.addSeparate(std::move(font));
    }

    // The program at `url`; `key` names its local file once it is known to
    // be one inside the root, read or not (a file already read is not read
    // again: `key` is set and the result is a failure).
    Result<std::string> programOf(const std::string& url, const WebLocation& location,
                                  std::string& key) {
        if (foldAsciiCase(url.substr(0, 5)) == "data:") {
            Result<std::string> data = dataOfUri(url);
            if (data && fontProgramType(*data).empty()) {
                return Failure{NE_("its data: URI holds no font program this reader knows")};
            }
            return data;
        }
        if (hasScheme(url)) {
            return Failure{
                inEnglish("its source {0} is on the network, which is not fetched", url)};
        }
        const Result<std::filesystem::path> file = localFileOf(url, location);
        if (!file) {
            return Failure{inEnglish("its source {0}", file.error())};
        }
        const std::string extension = foldAsciiCase(utf8FromPath(file->extension()));
        if (extension != ".woff" && extension != ".woff2" && extension != ".ttf" &&
            extension != ".otf") {
            return Failure{
                inEnglish("its source {0} is not a .woff, .woff2, .ttf or .otf file", url)};
        }
        key = webFileKey(*file);
        if (faceOfFile_.count(key) != 0) {
            return Failure{NE_("read already")};
        }
        Result<std::string> bytes = filesFor(location).bytes(*file, kLargestFont);
        if (!bytes) {
            key.clear();
            return Failure{url + ": " + bytes.error()};
        }
        return bytes;
    }

    WebFiles& filesFor(const WebLocation& location) {
        return location.files != nullptr ? *location.files : ownFiles_;
    }

    static constexpr int kDeepestImport = 32;
    WebFiles ownFiles_;
    DocumentFonts fonts_;
    FontCollector collector_;
    std::set<std::string> sheetsRead_;
    std::map<std::string, std::size_t> faceOfFile_; // a font file's key → its entry
};

} // namespace

DocumentFonts readCssFonts(std::string_view bytes, const WebLocation& location) {
    WebFonts fonts(DocumentFormat::Css);
    fonts.markRead(location.document);
    const std::string charset = declaredCssCharset(bytes);
    fonts.addStyleSheet(readStyleSheet(webTextAsUtf8(bytes, charset)), location, charset, 0);
    return fonts.take();
}

DocumentFonts readSvgFonts(std::string_view bytes, const WebLocation& location) {
    WebFonts fonts(DocumentFormat::Svg);
    // The XML reader knows UTF-8 and UTF-16 only: a drawing in GB2312 (or
    // another legacy encoding) is decoded first.
    const std::string encoding = declaredXmlEncoding(bytes);
    const bool legacy = !encoding.empty() && encoding != "utf-8" && encoding != "utf8" &&
                        !encoding.starts_with("utf-16") && !looksLikeUtf16(bytes);
    const std::string decoded = legacy ? webTextAsUtf8(bytes, encoding) : std::string();
    const auto document = parseXml(legacy ? std::string_view(decoded) : bytes);
    if (!document) {
        fonts.addProblem("it is " + document.error());
        return fonts.take();
    }
    forEachElement(**document, [&](const pugi::xml_node& node) {
        if (localName(node.name()) == "style") {
            std::string text;
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                    text += child.value();
                }
            }
            fonts.addStyleSheet(readStyleSheet(text), location, {}, 0);
        }
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = localName(attribute.name());
            if (name == "font-family") {
                fonts.addFamilies(familiesOfValue(attribute.as_string()));
            } else if (name == "style") {
                fonts.addFamilies(familiesOfDeclarations(attribute.as_string()));
            }
        }
    });
    return fonts.take();
}

DocumentFonts readHtmlFonts(std::string_view bytes, const WebLocation& location) {
    WebFonts fonts(DocumentFormat::Html);
    const std::string charset = declaredHtmlCharset(bytes);
    const std::string text = webTextAsUtf8(bytes, charset);
    const std::string_view html = text;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        if (html.substr(i, 4) == "<!--") {
            i = commentEnd(html, i);
            continue;
        }
        const Tag tag = readTag(html, i);
        i = tag.end;
        if (tag.name == "style" || tag.name == "script") {
            const std::size_t end = rawTextEnd(html, i, tag.name);
            if (tag.name == "style") {
                fonts.addStyleSheet(readStyleSheet(html.substr(i, end - i)), location, charset, 0);
            }
            i = end;
            continue;
        }
        if (const std::string style = tag.attribute("style"); !style.empty()) {
            fonts.addFamilies(familiesOfDeclarations(style));
        }
        if (tag.name == "font") {
            fonts.addFamilies(familiesOfValue(tag.attribute("face")));
        }
        // Inline SVG names fonts with its presentation attribute.
        if (const std::string family = tag.attribute("font-family"); !family.empty()) {
            fonts.addFamilies(familiesOfValue(family));
        }
        if (tag.name == "link" && isStyleSheetLink(tag)) {
            if (const std::string href = tag.attribute("href"); !href.empty()) {
                fonts.addLinkedStyleSheet(href, location, charset, 0);
            }
        }
    }
    return fonts.take();
}

} // namespace quorvale::documents
