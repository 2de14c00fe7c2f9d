// SPDX-License-Identifier: MIT
#include "documents/office_fonts.h"

#include "base/translation.h"
#include "documents/font_collector.h"
#include "documents/font_program.h"
#include "documents/office_package.h"
#include "documents/office_theme.h"
#include "documents/office_uses.h"
#include "documents/xml_document.h"
#include "text/name_folding.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvale::documents {

namespace {

constexpr std::size_t kLargestFont = std::size_t{64} << 20;
// More parts than any document holds: a package past it is made to exhaust.
constexpr std::size_t kMostParts = 20000;

// Relationships to parts that hold no text, or none Word draws.
bool holdsNoText(const PackageRelationship& relationship) {
    for (const char* kind :
         {"image",           "font",           "hyperlink", "oleObject",        "package",
          "audio",           "video",          "media",     "glossaryDocument", "vbaProject",
          "printerSettings", "thumbnail",      "customXml", "customXmlProps",   "attachedTemplate",
          "webSettings",     "commentAuthors", "presProps", "viewProps",        "tableStyles",
          "calcChain",       "externalLink"}) {
        if (relationshipIs(relationship, kind)) {
            return true;
        }
    }
    return false;
}

bool isMarkupPart(const std::string& name) {
    const std::string folded = foldAsciiCase(name);
    return folded.ends_with(".xml") || folded.ends_with(".vml");
}

// The parts a document is made of and the ones that serve it.
struct PackageParts {
    std::vector<std::string> content; // the main part first, then as reached
    std::string theme, fontTable, settings;
};

// Every part reached from the main part through relationships, breadth
// first; the first theme, font table and settings met are its own.
PackageParts partsOf(const OfficePackage& package, DocumentFonts& fonts) {
    PackageParts parts;
    std::set<std::string> seen{foldAsciiCase(package.mainPart())};
    std::deque<std::string> waiting{package.mainPart()};
    bool limitReported = false;
    while (!waiting.empty()) {
        const std::string part = std::move(waiting.front());
        waiting.pop_front();
        parts.content.push_back(part);
        Result<std::vector<PackageRelationship>> relationships = package.relationships(part);
        if (!relationships) {
            fonts.problems.push_back(relationships.error());
            continue;
        }
        for (PackageRelationship& relationship : *relationships) {
            std::string* special = relationshipIs(relationship, "theme")       ? &parts.theme
                                   : relationshipIs(relationship, "fontTable") ? &parts.fontTable
                                   : relationshipIs(relationship, "settings")  ? &parts.settings
                                                                               : nullptr;
            if (special != nullptr) {
                if (special->empty()) {
                    *special = relationship.target;
                }
                continue;
            }
            if (holdsNoText(relationship) || !isMarkupPart(relationship.target) ||
                !seen.insert(foldAsciiCase(relationship.target)).second) {
                continue;
            }
            if (seen.size() > kMostParts) {
                if (!limitReported) {
                    fonts.problems.push_back(inEnglish(
                        "it reaches more than {0} parts; the rest were not read", kMostParts));
                    limitReported = true;
                }
                continue;
            }
            waiting.push_back(std::move(relationship.target));
        }
    }
    return parts;
}

// --- Embedded fonts ----------------------------------------------------------

// One font embedded as several files (its styles) stays one font with
// each of its programs.
void addEmbeddedProgram(DocumentFont& font, std::string program, const std::string& part,
                        bool subset) {
    font.embedded = true;
    font.files.push_back(part);
    if (!font.program) {
        font.subset = subset;
        font.type = fontProgramType(program);
        font.program = std::move(program);
    } else {
        font.morePrograms.push_back(std::move(program));
    }
}

struct Embedding {
    std::string relationshipId;
    std::function<Result<std::string>(std::string bytes)> unwrap;
};

// The font an entry of a font list names, with the programs it embeds. A
// font no text uses is listed only when the document carries its program.
void addListedFont(FontCollector& collector, const OfficePackage& package,
                   const std::vector<PackageRelationship>& relationships, std::string_view name,
                   std::string_view alias, const std::vector<Embedding>& embeddings, bool subset) {
    // Text may name the font by the entry's alternative name: the entry is
    // that font, its own name one more it is known by.
    const bool byAlias =
        !collector.contains(name) && !trimmed(alias).empty() && collector.contains(alias);
    const bool used = byAlias || collector.contains(name);
    if (!used && embeddings.empty()) {
        return;
    }
    DocumentFont* font = collector.font(byAlias ? alias : name);
    if (font == nullptr) {
        return;
    }
    font->used = used;
    if (byAlias) {
        FontCollector::addOtherName(*font, name);
    } else {
        FontCollector::addAlias(*font, alias);
    }
    for (const Embedding& embedding : embeddings) {
        const PackageRelationship* relationship = nullptr;
        for (const PackageRelationship& candidate : relationships) {
            if (candidate.id == embedding.relationshipId) {
                relationship = &candidate;
                break;
            }
        }
        font->embedded = true;
        if (relationship == nullptr) {
            font->problems.push_back(
                inEnglish("its embedded font ({0}) is not in the document's relationships",
                          embedding.relationshipId));
            continue;
        }
        const std::string& part = relationship->target;
        if (std::find(font->files.begin(), font->files.end(), part) != font->files.end()) {
            continue; // one file given for two styles
        }
        Result<std::string> bytes = package.bytesOf(part, kLargestFont);
        if (!bytes) {
            font->problems.push_back(bytes.error());
            continue;
        }
        Result<std::string> program = embedding.unwrap(std::move(*bytes));
        if (!program) {
            font->problems.push_back(part + ": " + program.error());
            continue;
        }
        addEmbeddedProgram(*font, std::move(*program), part, subset);
    }
}

void readWordFontTable(const OfficePackage& package, const std::string& tableName,
                       FontCollector& collector, DocumentFonts& fonts, bool subset) {
    Result<std::unique_ptr<pugi::xml_document>> table = package.parsedPart(tableName);
    if (!table) {
        fonts.problems.push_back(table.error());
        return;
    }
    Result<std::vector<PackageRelationship>> relationships = package.relationships(tableName);
    if (!relationships) {
        fonts.problems.push_back(relationships.error());
        relationships = std::vector<PackageRelationship>();
    }
    for (const pugi::xml_node& node : (*table)->document_element().children()) {
        if (localName(node.name()) != "font") {
            continue;
        }
        std::vector<Embedding> embeddings;
        for (const char* style : {"embedRegular", "embedBold", "embedItalic", "embedBoldItalic"}) {
            if (const pugi::xml_node embed = childNamed(node, style)) {
                const std::string key = attributeNamed(embed, "fontKey").as_string();
                embeddings.push_back(
                    {attributeNamed(embed, "id").as_string(), [key](std::string bytes) {
                         return deobfuscateOfficeFont(std::move(bytes), key);
                     }});
            }
        }
        addListedFont(collector, package, *relationships, attributeNamed(node, "name").as_string(),
                      attributeNamed(childNamed(node, "altName"), "val").as_string(), embeddings,
                      subset);
    }
}

void readPresentationEmbeddedFonts(const OfficePackage& package,
                                   const pugi::xml_document& presentation, FontCollector& collector,
                                   DocumentFonts& fonts) {
    const pugi::xml_node list = childNamed(presentation.document_element(), "embeddedFontLst");
    if (!list) {
        return;
    }
    Result<std::vector<PackageRelationship>> relationships =
        package.relationships(package.mainPart());
    if (!relationships) {
        fonts.problems.push_back(relationships.error());
        return;
    }
    for (const pugi::xml_node& entry : list.children()) {
        std::vector<Embedding> embeddings;
        for (const char* style : {"regular", "bold", "italic", "boldItalic"}) {
            if (const pugi::xml_node embed = childNamed(entry, style)) {
                embeddings.push_back(
                    {attributeNamed(embed, "id").as_string(),
                     [](std::string bytes) { return unwrapEmbeddedOpenType(std::move(bytes)); }});
            }
        }
        addListedFont(collector, package, *relationships,
                      attributeNamed(childNamed(entry, "font"), "typeface").as_string(), {},
                      embeddings, false);
    }
}

// The document's languages and whether Word saved subsets of its fonts.
bool readWordSettings(const OfficePackage& package, const std::string& settingsName,
                      OfficeUses& uses, DocumentFonts& fonts) {
    Result<std::unique_ptr<pugi::xml_document>> settings = package.parsedPart(settingsName);
    if (!settings) {
        fonts.problems.push_back(settings.error());
        return false;
    }
    const pugi::xml_node root = (*settings)->document_element();
    const pugi::xml_node lang = childNamed(root, "themeFontLang");
    uses.eastAsianLanguage = attributeNamed(lang, "eastAsia").as_string();
    uses.complexLanguage = attributeNamed(lang, "bidi").as_string();
    return static_cast<bool>(childNamed(root, "saveSubsetFonts"));
}

void addThemeFonts(const OfficePackage& package, const std::string& themeName,
                   const OfficeUses& uses, FontCollector& collector, DocumentFonts& fonts) {
    if (uses.themeSlots.empty()) {
        return;
    }
    if (themeName.empty()) {
        fonts.problems.push_back(
            inEnglish("the document refers to its theme's fonts, but it has no theme"));
        return;
    }
    Result<std::unique_ptr<pugi::xml_document>> theme = package.parsedPart(themeName);
    if (!theme) {
        fonts.problems.push_back(theme.error());
        return;
    }
    const ThemeFonts themeFonts = readTheme(**theme);
    const bool eastAsianText = uses.eastAsianText || !fonts.contentRead;
    const bool complexText = uses.complexText || !fonts.contentRead;
    for (const auto& [slot, script] : uses.themeSlots) {
        const bool eastAsian =
            slot == ThemeSlot::MajorEastAsian || slot == ThemeSlot::MinorEastAsian;
        const bool complex = slot == ThemeSlot::MajorComplex || slot == ThemeSlot::MinorComplex;
        // A style refers to its script's slot whatever the text; the font
        // draws only text of that script (not knowing the text, assume it).
        if ((eastAsian && !eastAsianText) || (complex && !complexText)) {
            continue;
        }
        collector.font(themeFontFor(themeFonts, slot, script));
    }
}

} // namespace

std::optional<DocumentFormat> officeFormatOf(const ZipArchive& archive) {
    const OfficePackage package(archive);
    if (!package.hasContentTypes()) {
        return std::nullopt;
    }
    return package.format();
}

DocumentFonts readOfficeFonts(const ZipArchive& archive, DocumentFormat format) {
    DocumentFonts fonts;
    fonts.format = format;
    const OfficePackage package(archive);
    const std::string& mainName = package.mainPart();
    if (mainName.empty() || package.entryFor(mainName).empty()) {
        fonts.problems.push_back(mainName.empty() ? "the package names no main part"
                                                  : "its main part " + mainName +
                                                        " is missing from the archive");
        fonts.contentRead = false;
        return fonts;
    }
    const PackageParts parts = partsOf(package, fonts);
    FontCollector collector;
    OfficeUses uses;
    bool subset = false;
    if (format == DocumentFormat::Docx && !parts.settings.empty() &&
        !package.entryFor(parts.settings).empty()) {
        subset = readWordSettings(package, parts.settings, uses, fonts);
    }

    OfficeUseScanner scanner(collector, uses, format);
    std::unique_ptr<pugi::xml_document> main;
    for (const std::string& name : parts.content) {
        Result<std::unique_ptr<pugi::xml_document>> part = package.parsedPart(name);
        if (!part) {
            fonts.problems.push_back(part.error());
            fonts.contentRead = fonts.contentRead && name != mainName;
            continue;
        }
        scanner.scan(**part);
        if (name == mainName) {
            main = std::move(*part);
        }
    }
    addThemeFonts(package, parts.theme, uses, collector, fonts);
    if (format == DocumentFormat::Docx && !parts.fontTable.empty()) {
        readWordFontTable(package, parts.fontTable, collector, fonts, subset);
    }
    if (format == DocumentFormat::Pptx && main) {
        readPresentationEmbeddedFonts(package, *main, collector, fonts);
    }
    fonts.fonts = collector.take();
    return fonts;
}

} // namespace quorvale::documents
