// SPDX-License-Identifier: MIT
#include "documents/opendocument_fonts.h"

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

bool isContentPart(const std::string& name) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0) {
        return false;
    }
    const std::size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file == "content.xml" || file == "styles.xml";
}

} // namespace

std::string unquotedFamily(std::string_view value) {
    value = trimmed(value);
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(trimmed(value));
}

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

    bool anyPart = false;
    for (const std::string& name : archive.entryNames()) {
        if (!isContentPart(name)) {
            continue;
        }
        anyPart = true;
        const Result<std::string> bytes = archive.read(name, kLargestPart);
        if (!bytes) {
            fonts.problems.push_back(bytes.error());
            continue;
        }
        const auto document = parseXml(*bytes);
        if (!document) {
            fonts.problems.push_back(name + " is " + document.error());
            continue;
        }
        const std::string folder = name.substr(0, name.rfind('/') + 1);
        forEachElement(**document, [&](const pugi::xml_node& node) {
            const std::string_view local = localName(node.name());
            if (local == "font-face" && localName(node.parent().name()) == "font-face-decls") {
                const std::string styleName = attributeNamed(node, "name").as_string();
                FontFace face;
                face.family = unquotedFamily(attributeNamed(node, "font-family").as_string());
                if (face.family.empty()) {
                    face.family = styleName;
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
                    directFamilies.push_back(unquotedFamily(attribute.as_string()));
                }
            }
        });
    }
    if (!anyPart) {
        fonts.problems.push_back("the document has neither content.xml nor styles.xml");
    }

    FontCollector collector;
    for (const std::string& styleName : faceOrder) {
        const FontFace& face = faces[styleName];
        if (usedFaces.count(styleName) == 0 && face.sources.empty()) {
            continue; // declared, but no style uses it
        }
        DocumentFont* font = collector.font(face.family);
        if (font == nullptr) {
            continue;
        }
        std::set<std::string> read;
        for (const std::string& source : face.sources) {
            if (!read.insert(source).second) {
                continue;
            }
            Result<std::string> program = archive.read(source, kLargestFont);
            if (!program) {
                font->embedded = true;
                font->problems.push_back(program.error());
                continue;
            }
            if (font->program) {
                DocumentFont other;
                other.name = font->name;
                other.embedded = true;
                other.type = fontProgramType(*program);
                other.program = std::move(*program);
                collector.addSeparate(std::move(other));
                font = collector.font(face.family);
                continue;
            }
            font->embedded = true;
            font->type = fontProgramType(*program);
            font->program = std::move(*program);
        }
    }
    for (const std::string& family : directFamilies) {
        collector.font(family);
    }
    fonts.fonts = collector.take();
    return fonts;
}

} // namespace quorvale::documents
