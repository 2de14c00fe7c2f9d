// SPDX-License-Identifier: MIT
#include "documents/idml_fonts.h"

#include "base/translation.h"
#include "documents/font_collector.h"
#include "documents/xml_document.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quorvale::documents {
namespace {

constexpr std::size_t kLargestPart = std::size_t{32} << 20;
// More stories than this are not read (a document has hundreds at most).
constexpr std::size_t kMostStories = 20000;
constexpr std::string_view kIdmlMimeType = "application/vnd.adobe.indesign-idml-package";

std::string recordedStatus(std::string_view status) {
    if (status == "Installed") {
        return NC_("recorded status", "installed");
    }
    if (status == "NotAvailable") {
        return NC_("recorded status", "missing");
    }
    // Fauxed: a style InDesign drew by slanting or emboldening another.
    if (status == "Substituted" || status == "Fauxed") {
        return NC_("recorded status", "substituted");
    }
    return std::string(status);
}

std::string fontTypeName(std::string_view type) {
    static const std::pair<std::string_view, const char*> names[] = {
        {"OpenTypeCFF", "OpenType (CFF)"},
        {"OpenTypeTT", "OpenType (TrueType)"},
        {"OpenTypeCID", "OpenType (CID)"},
        {"TrueType", "TrueType"},
        {"Type1", "Type 1"},
        {"CID", "CID"},
        {"ATC", "ATC"},
        {"Bitmap", "bitmap"},
        {"OCF", "OCF"}};
    for (const auto& [code, name] : names) {
        if (type == code) {
            return name;
        }
    }
    return std::string(type);
}

// "Minion Pro Bold"; "Minion Pro" alone for its regular style.
std::string faceName(std::string_view family, std::string_view style) {
    family = trimmed(family);
    style = trimmed(style);
    if (style.empty() || style == "Regular") {
        return std::string(family);
    }
    return std::string(family) + " " + std::string(style);
}

class IdmlReader {
public:
    IdmlReader(const ZipArchive& archive, DocumentFonts& out) : archive_(archive), out_(out) {}

    void read() {
        readFontList();
        for (const std::string& name : archive_.entryNames()) {
            if (name.rfind("Stories/", 0) == 0 && name.size() > 12 &&
                name.compare(name.size() - 4, 4, ".xml") == 0) {
                if (++stories_ > kMostStories) {
                    problem("it has more than " + std::to_string(kMostStories) +
                            " stories; the rest were not read");
                    break;
                }
                readApplied(name);
            }
        }
        readApplied("Resources/Styles.xml");
        out_.fonts = fonts_.take();
        for (DocumentFont& font : out_.fonts) {
            if (font.uses.empty() && font.nameSource.empty()) {
                font.nameSource = NE_("Resources/Fonts.xml alone (no story or style applies it)");
                font.used = false;
            }
        }
    }

private:
    void problem(std::string text) { out_.problems.push_back(std::move(text)); }

    std::unique_ptr<pugi::xml_document> part(const std::string& name, bool required) {
        if (!archive_.contains(name)) {
            if (required) {
                problem("it has no " + name);
            }
            return nullptr;
        }
        Result<std::string> bytes = archive_.read(name, kLargestPart);
        if (!bytes) {
            problem(name + " cannot be read: " + bytes.error());
            return nullptr;
        }
        Result<std::unique_ptr<pugi::xml_document>> document = parseXml(*bytes);
        if (!document) {
            problem(name + " is not well-formed XML: " + document.error());
            return nullptr;
        }
        return std::move(*document);
    }

    void readFontList() {
        const std::unique_ptr<pugi::xml_document> fonts = part("Resources/Fonts.xml", true);
        if (!fonts) {
            return;
        }
        forEachElement(*fonts, [&](const pugi::xml_node& node) {
            const std::string_view name = localName(node.name());
            if (name == "Font") {
                addListedFont(node);
            } else if (name == "CompositeFont") {
                addComposite(node);
            }
        });
    }

    void addListedFont(const pugi::xml_node& node) {
        std::string family = attributeNamed(node, "FontFamily").value();
        if (family.empty()) {
            family = attributeNamed(node.parent(), "Name").value();
        }
        const std::string style = attributeNamed(node, "FontStyleName").value();
        DocumentFont* font = fonts_.font(faceName(family, style));
        if (!font) {
            return;
        }
        byFace_.emplace(key(family, style), font->name);
        byFamily_.emplace(std::string(trimmed(family)), font->name);
        FontCollector::addOtherName(*font, family);
        for (const char* other : {"PostScriptName", "FullName", "FullNameNative"}) {
            FontCollector::addOtherName(*font, attributeNamed(node, other).value());
        }
        font->type = fontTypeName(attributeNamed(node, "FontType").value());
        font->recordedStatus = recordedStatus(attributeNamed(node, "Status").value());
    }

    // A composite font (CJK text mixing a Han font with a Latin one) names
    // the fonts its entries draw with.
    void addComposite(const pugi::xml_node& node) {
        const std::string name(trimmed(attributeNamed(node, "Name").value()));
        std::vector<std::pair<std::string, std::string>>& entries = composites_[name];
        for (const pugi::xml_node& entry : node.children()) {
            if (localName(entry.name()) != "CompositeFontEntry") {
                continue;
            }
            std::string family = attributeNamed(entry, "AppliedFont").value();
            if (family.empty()) {
                family = childNamed(childNamed(entry, "Properties"), "AppliedFont").text().get();
            }
            entries.emplace_back(std::move(family), attributeNamed(entry, "FontStyle").value());
        }
    }

    static std::string key(std::string_view family, std::string_view style) {
        return std::string(trimmed(family)) + '\t' + std::string(trimmed(style));
    }

    // Where an element applies its font: its story (and table), or its style.
    static FontUse useOf(const pugi::xml_node& owner) {
        const std::string_view kind = localName(owner.name());
        if (kind == "ParagraphStyle" || kind == "CharacterStyle" || kind == "ObjectStyle" ||
            kind == "TableStyle" || kind == "CellStyle") {
            static const std::map<std::string_view, const char*> kinds = {
                {"ParagraphStyle", "paragraph style"},
                {"CharacterStyle", "character style"},
                {"ObjectStyle", "object style"},
                {"TableStyle", "table style"},
                {"CellStyle", "cell style"}};
            return {kinds.at(kind), attributeNamed(owner, "Name").value(), false};
        }
        bool inTable = false;
        for (pugi::xml_node up = owner; up; up = up.parent()) {
            const std::string_view name = localName(up.name());
            if (name == "Table") {
                inTable = true;
            } else if (name == "Story") {
                return {inTable ? "table in story" : "story", attributeNamed(up, "Self").value(),
                        false};
            }
        }
        return {"style", "", false};
    }

    void readApplied(const std::string& partName) {
        const std::unique_ptr<pugi::xml_document> document = part(partName, false);
        if (!document) {
            return;
        }
        forEachElement(*document, [&](const pugi::xml_node& node) {
            if (localName(node.name()) != "AppliedFont") {
                return;
            }
            // <Properties><AppliedFont type="string">Family</AppliedFont>
            // inside the range or style whose FontStyle attribute gives the style.
            const pugi::xml_node owner = node.parent().parent();
            const std::string family(trimmed(node.text().get()));
            if (family.empty() || !owner) {
                return;
            }
            apply(family, attributeNamed(owner, "FontStyle").value(), useOf(owner), 0);
        });
    }

    void apply(const std::string& family, std::string_view style, const FontUse& use, int depth) {
        // Family names that are "$ID/" placeholders name no font.
        if (family.rfind("$ID/", 0) == 0) {
            return;
        }
        if (const auto composite = composites_.find(family);
            composite != composites_.end() && depth == 0) {
            for (const auto& [entryFamily, entryStyle] : composite->second) {
                apply(entryFamily, entryStyle, use, depth + 1);
            }
            return;
        }
        std::string name;
        if (const auto face = byFace_.find(key(family, style)); face != byFace_.end()) {
            name = face->second;
        } else if (const auto anyFace = byFamily_.find(family);
                   style.empty() && anyFace != byFamily_.end()) {
            name = anyFace->second;
        } else {
            name = faceName(family, style);
        }
        const bool listed = fonts_.contains(name);
        DocumentFont* font = fonts_.font(name);
        if (!font) {
            return;
        }
        if (!listed) {
            font->nameSource = NE_("a story or style alone (not in Resources/Fonts.xml)");
            FontCollector::addOtherName(*font, family);
            byFace_.emplace(key(family, style), font->name);
        }
        const bool known =
            std::any_of(font->uses.begin(), font->uses.end(), [&](const FontUse& other) {
                return other.kind == use.kind && other.name == use.name;
            });
        if (!known) {
            font->uses.push_back(use);
        }
    }

    const ZipArchive& archive_;
    DocumentFonts& out_;
    FontCollector fonts_;
    std::map<std::string, std::string> byFace_;   // family TAB style: the font's name
    std::map<std::string, std::string> byFamily_; // family: its first face's name
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> composites_;
    std::size_t stories_ = 0;
};

} // namespace

bool isIdmlPackage(const ZipArchive& archive) {
    if (archive.contains("mimetype")) {
        const Result<std::string> mimetype = archive.read("mimetype", 256);
        if (mimetype && trimmed(*mimetype) == kIdmlMimeType) {
            return true;
        }
    }
    return archive.contains("designmap.xml");
}

DocumentFonts readIdmlFonts(const ZipArchive& archive) {
    DocumentFonts out;
    out.format = DocumentFormat::Idml;
    IdmlReader(archive, out).read();
    return out;
}

} // namespace quorvale::documents
