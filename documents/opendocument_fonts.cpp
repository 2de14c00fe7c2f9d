// SPDX-License-Identifier: MIT
#include "documents/opendocument_fonts.h"

#include "base/translation.h"
#include "documents/css_fonts.h"
#include "documents/font_collector.h"
#include "documents/font_program.h"
#include "documents/xml_document.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvale::documents {

namespace {

constexpr std::size_t kLargestPart = std::size_t{32} << 20;
constexpr std::size_t kLargestFont = std::size_t{64} << 20;

struct FontFace {
    std::string family;
    std::vector<std::string> sources; // part names under Fonts/
};

std::string withoutQuotes(std::string_view value) {
    value = trimmed(value);
    while (!value.empty() && (value.front() == '\'' || value.front() == '"')) {
        value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == '\'' || value.back() == '"')) {
        value.remove_suffix(1);
    }
    return std::string(trimmed(value));
}

bool isContentPart(const std::string& name) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0) {
        return false;
    }
    const std::size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file == "content.xml" || file == "styles.xml";
}

} // namespace

std::optional<DocumentFormat> openDocumentFormatOf(const ZipArchive& archive) {
    if (!archive.contains("mimetype")) {
        return std::nullopt;
    }
    const Result<std::string> mimetype = archive.read("mimetype", 256);
    if (!mimetype) {
        return std::nullopt;
    }
    const std::string type(trimmed(*mimetype));
    static const std::map<std::string, DocumentFormat, std::less<>> formats = {
        {"application/vnd.oasis.opendocument.text", DocumentFormat::Odt},
        {"application/vnd.oasis.opendocument.text-template", DocumentFormat::Odt},
        {"application/vnd.oasis.opendocument.spreadsheet", DocumentFormat::Ods},
        {"application/vnd.oasis.opendocument.spreadsheet-template", DocumentFormat::Ods},
        {"application/vnd.oasis.opendocument.presentation", DocumentFormat::Odp},
        {"application/vnd.oasis.opendocument.presentation-template", DocumentFormat::Odp}};
    const auto found = formats.find(type);
    if (found == formats.end()) {
        return std::nullopt;
    }
    return found->second;
}

DocumentFonts readOpenDocumentFonts(const ZipArchive& archive, DocumentFormat format) {
    DocumentFonts fonts;
    fonts.format = format;

    // Declarations by style name, the style names used, and families named
    // directly, in the order met.
    std::map<std::string, FontFace> faces;
    std::vector<std::string> faceOrder;
    std::set<std::string> usedFaces;
    std::vector<std::string> directFamilies;

    if (!archive.contains("content.xml")) {
        fonts.problems.push_back(
            inEnglish("its main part content.xml is missing from the archive"));
        fonts.contentRead = false;
    }
    for (const std::string& name : archive.entryNames()) {
        if (!isContentPart(name)) {
            continue;
        }
        const Result<std::string> bytes = archive.read(name, kLargestPart);
        if (!bytes) {
            fonts.problems.push_back(bytes.error());
            fonts.contentRead = fonts.contentRead && name != "content.xml";
            continue;
        }
        const auto document = parseXml(*bytes);
        if (!document) {
            fonts.problems.push_back(name + " is " + document.error());
            fonts.contentRead = fonts.contentRead && name != "content.xml";
            continue;
        }
        const std::string folder = name.substr(0, name.rfind('/') + 1);
        forEachElement(**document, [&](const pugi::xml_node& node) {
            const std::string_view local = localName(node.name());
            if (local == "font-face" && localName(node.parent().name()) == "font-face-decls") {
                const std::string styleName = attributeNamed(node, "name").as_string();
                FontFace face;
                const std::vector<std::string> families =
                    familiesOfValue(attributeNamed(node, "font-family").as_string());
                if (!families.empty()) {
                    face.family = families.front();
                }
                // LibreOffice can write a name quoted twice ("''Open Sans''"),
                // which is no CSS list: the name inside the quotes.
                if (face.family.empty()) {
                    face.family = withoutQuotes(attributeNamed(node, "font-family").as_string());
                }
                if (face.family.empty()) {
                    face.family = withoutQuotes(styleName);
                }
                forEachElement(node, [&](const pugi::xml_node& inner) {
                    if (localName(inner.name()) == "font-face-uri") {
                        const std::string href = attributeNamed(inner, "href").as_string();
                        if (!href.empty()) {
                            face.sources.push_back(href[0] == '/' ? href.substr(1) : folder + href);
                        }
                    }
                });
                if (faces.find(styleName) == faces.end()) {
                    faceOrder.push_back(styleName);
                }
                auto& kept = faces[styleName];
                if (kept.family.empty()) {
                    kept.family = face.family;
                }
                kept.sources.insert(kept.sources.end(), face.sources.begin(), face.sources.end());
                return;
            }
            for (const pugi::xml_attribute& attribute : node.attributes()) {
                const std::string_view attributeName = localName(attribute.name());
                if (attributeName == "font-name" || attributeName == "font-name-asian" ||
                    attributeName == "font-name-complex") {
                    usedFaces.insert(attribute.as_string());
                } else if (attributeName == "font-family" || attributeName == "font-family-asian" ||
                           attributeName == "font-family-complex") {
                    // A CSS font list: quoted names, and fallbacks after the first.
                    for (std::string& family : familiesOfValue(attribute.as_string())) {
                        directFamilies.push_back(std::move(family));
                    }
                }
            }
        });
    }

    // The fonts styles use, by name or by family, then those only embedded.
    FontCollector collector;
    std::set<std::string> usedFamilies;
    for (const std::string& styleName : faceOrder) {
        if (usedFaces.count(styleName) != 0) {
            collector.font(faces[styleName].family);
            usedFamilies.insert(std::string(trimmed(faces[styleName].family)));
        }
    }
    for (const std::string& family : directFamilies) {
        collector.font(family);
        usedFamilies.insert(std::string(trimmed(family)));
    }
    // One font embedded as several files (its styles, in one declaration or
    // several) is one font with each of its programs.
    std::set<std::string> read;
    for (const std::string& styleName : faceOrder) {
        const FontFace& face = faces[styleName];
        if (face.sources.empty()) {
            continue;
        }
        DocumentFont* font = collector.font(face.family);
        if (font == nullptr) {
            continue;
        }
        font->used = usedFamilies.count(font->name) != 0;
        for (const std::string& source : face.sources) {
            if (!read.insert(source).second) {
                continue;
            }
            font->embedded = true;
            Result<std::string> program = archive.read(source, kLargestFont);
            if (!program) {
                font->problems.push_back(program.error());
                continue;
            }
            font->files.push_back(source);
            if (font->program) {
                font->morePrograms.push_back(std::move(*program));
                continue;
            }
            font->type = fontProgramType(*program);
            font->program = std::move(*program);
        }
    }
    fonts.fonts = collector.take();
    return fonts;
}

} // namespace quorvale::documents
