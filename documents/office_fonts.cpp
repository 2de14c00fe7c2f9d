// SPDX-License-Identifier: MIT
#include "documents/office_fonts.h"

#include "documents/font_collector.h"
#include "documents/font_program.h"
#include "documents/xml_document.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvale::documents {

namespace {

constexpr std::size_t kLargestPart = std::size_t{32} << 20;
constexpr std::size_t kLargestFont = std::size_t{64} << 20;

// The folder of a part, with its slash: "word/" for "word/document.xml".
std::string folderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to `folder`, or from the
// package's root when it starts with a slash; "." and ".." resolved.
std::string resolvePart(const std::string& folder, const std::string& target) {
    const std::string joined =
        !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string part;
    for (const std::string& segment : segments) {
        part += part.empty() ? segment : "/" + segment;
    }
    return part;
}

struct Relationship {
    std::string type;
    std::string target; // a part name
};

class Package {
public:
    Package(const ZipArchive& archive, DocumentFonts& fonts) : archive_(archive), fonts_(fonts) {}

    // The part parsed, or nothing with the reason added to the document's problems.
    std::unique_ptr<pugi::xml_document> part(const std::string& name) {
        Result<std::string> bytes = archive_.read(name, kLargestPart);
        if (!bytes) {
            fonts_.problems.push_back(bytes.error());
            return nullptr;
        }
        Result<std::unique_ptr<pugi::xml_document>> document = parseXml(*bytes);
        if (!document) {
            fonts_.problems.push_back(name + " is " + document.error());
            return nullptr;
        }
        return std::move(*document);
    }

    // The relationships of `partName` by their ids; none when it has none.
    std::map<std::string, Relationship> relationships(const std::string& partName) {
        std::map<std::string, Relationship> byId;
        const std::string folder = folderOf(partName);
        const std::string file = partName.substr(folder.size());
        const std::string relsName = folder + "_rels/" + file + ".rels";
        if (!archive_.contains(relsName)) {
            return byId;
        }
        const auto document = part(relsName);
        if (!document) {
            return byId;
        }
        for (const pugi::xml_node& node : document->document_element().children()) {
            if (localName(node.name()) != "Relationship" ||
                std::string_view(attributeNamed(node, "TargetMode").as_string()) == "External") {
                continue;
            }
            byId[attributeNamed(node, "Id").as_string()] = {
                attributeNamed(node, "Type").as_string(),
                resolvePart(folder, attributeNamed(node, "Target").as_string())};
        }
        return byId;
    }

    const ZipArchive& archive() const { return archive_; }

private:
    const ZipArchive& archive_;
    DocumentFonts& fonts_;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The main part named by the package's own relationships, else the usual name.
std::string mainPartOf(const ZipArchive& archive) {
    if (archive.contains("_rels/.rels")) {
        if (Result<std::string> bytes = archive.read("_rels/.rels", kLargestPart)) {
            if (auto document = parseXml(*bytes)) {
                for (const pugi::xml_node& node : (*document)->document_element().children()) {
                    if (endsWith(attributeNamed(node, "Type").as_string(), "/officeDocument")) {
                        const std::string target =
                            resolvePart("", attributeNamed(node, "Target").as_string());
                        if (archive.contains(target)) {
                            return target;
                        }
                    }
                }
            }
        }
    }
    for (const char* usual : {"word/document.xml", "ppt/presentation.xml", "xl/workbook.xml"}) {
        if (archive.contains(usual)) {
            return usual;
        }
    }
    return {};
}

// --- The theme's fonts -----------------------------------------------------

enum class ThemeSlot {
    MajorLatin,
    MajorEastAsian,
    MajorComplex,
    MinorLatin,
    MinorEastAsian,
    MinorComplex
};

struct ThemeFonts {
    struct Collection {
        std::string latin, eastAsian, complex;
        std::map<std::string, std::string> byScript; // "Hans" → "等线"
    };
    Collection major, minor;
};

ThemeFonts readTheme(const pugi::xml_document& theme) {
    ThemeFonts fonts;
    forEachElement(theme, [&](const pugi::xml_node& node) {
        const std::string_view name = localName(node.name());
        if (name != "majorFont" && name != "minorFont") {
            return;
        }
        ThemeFonts::Collection& collection = name == "majorFont" ? fonts.major : fonts.minor;
        for (const pugi::xml_node& child : node.children()) {
            const std::string_view kind = localName(child.name());
            const std::string typeface = attributeNamed(child, "typeface").as_string();
            if (kind == "latin") {
                collection.latin = typeface;
            } else if (kind == "ea") {
                collection.eastAsian = typeface;
            } else if (kind == "cs") {
                collection.complex = typeface;
            } else if (kind == "font") {
                collection.byScript[attributeNamed(child, "script").as_string()] = typeface;
            }
        }
    });
    return fonts;
}

// The theme's script code for a language tag: "Hans" for "zh-CN".
std::string scriptOfLanguage(std::string_view tag) {
    std::string lower;
    for (const char c : tag) {
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    const std::string_view language = std::string_view(lower).substr(0, lower.find('-'));
    if (language == "zh") {
        for (const char* traditional : {"-tw", "-hk", "-mo", "-hant"}) {
            if (lower.find(traditional) != std::string::npos) {
                return "Hant";
            }
        }
        return "Hans";
    }
    static const std::map<std::string, std::string, std::less<>> scripts = {
        {"ja", "Jpan"}, {"ko", "Hang"}, {"ar", "Arab"}, {"fa", "Arab"},
        {"ur", "Arab"}, {"he", "Hebr"}, {"th", "Thai"}, {"hi", "Deva"},
        {"bn", "Beng"}, {"ta", "Taml"}, {"km", "Khmr"}, {"lo", "Laoo"}};
    const auto found = scripts.find(language);
    return found == scripts.end() ? std::string() : found->second;
}

// A theme reference as Word writes it ("minorEastAsia") or as drawing text
// does ("+mn-ea").
std::optional<ThemeSlot> themeSlotOf(std::string_view reference) {
    static const std::map<std::string, ThemeSlot, std::less<>> slots = {
        {"majorAscii", ThemeSlot::MajorLatin},
        {"majorHAnsi", ThemeSlot::MajorLatin},
        {"majorEastAsia", ThemeSlot::MajorEastAsian},
        {"majorBidi", ThemeSlot::MajorComplex},
        {"minorAscii", ThemeSlot::MinorLatin},
        {"minorHAnsi", ThemeSlot::MinorLatin},
        {"minorEastAsia", ThemeSlot::MinorEastAsian},
        {"minorBidi", ThemeSlot::MinorComplex},
        {"+mj-lt", ThemeSlot::MajorLatin},
        {"+mj-ea", ThemeSlot::MajorEastAsian},
        {"+mj-cs", ThemeSlot::MajorComplex},
        {"+mn-lt", ThemeSlot::MinorLatin},
        {"+mn-ea", ThemeSlot::MinorEastAsian},
        {"+mn-cs", ThemeSlot::MinorComplex}};
    const auto found = slots.find(reference);
    if (found == slots.end()) {
        return std::nullopt;
    }
    return found->second;
}

// What the document names: fonts by name and theme fonts by slot, with the
// language that picks an East Asian or complex script theme font.
struct Uses {
    std::set<std::pair<ThemeSlot, std::string>> themeSlots; // slot, script ("" when none)
    std::string eastAsianLanguage; // the document's, for slots whose text names none
    std::string complexLanguage;
};

class UseScanner {
public:
    UseScanner(FontCollector& collector, Uses& uses, DocumentFormat format)
        : collector_(collector), uses_(uses), format_(format) {}

    void scan(const pugi::xml_document& part) {
        forEachElement(part, [this](const pugi::xml_node& node) { visit(node); });
    }

private:
    void addName(std::string_view name) {
        if (!name.empty() && name[0] == '+') {
            return; // an unknown theme reference: not a font's name
        }
        collector_.font(name);
    }

    void addSlot(ThemeSlot slot, std::string_view language) {
        std::string script;
        if (slot == ThemeSlot::MajorEastAsian || slot == ThemeSlot::MinorEastAsian ||
            slot == ThemeSlot::MajorComplex || slot == ThemeSlot::MinorComplex) {
            script = scriptOfLanguage(language);
        }
        uses_.themeSlots.emplace(slot, script);
    }

    void visit(const pugi::xml_node& node) {
        const std::string_view name = localName(node.name());
        if (name == "rFonts") {
            for (const char* attribute : {"ascii", "hAnsi", "eastAsia", "cs"}) {
                addName(attributeNamed(node, attribute).as_string());
            }
            const pugi::xml_node properties = node.parent();
            for (const char* attribute : {"asciiTheme", "hAnsiTheme", "eastAsiaTheme", "cstheme"}) {
                if (const auto slot = themeSlotOf(attributeNamed(node, attribute).as_string())) {
                    const bool complex =
                        *slot == ThemeSlot::MajorComplex || *slot == ThemeSlot::MinorComplex;
                    const pugi::xml_node lang = childNamed(properties, "lang");
                    std::string language =
                        attributeNamed(lang, complex ? "bidi" : "eastAsia").as_string();
                    if (language.empty()) {
                        language = complex ? uses_.complexLanguage : uses_.eastAsianLanguage;
                    }
                    addSlot(*slot, language);
                }
            }
        } else if (name == "lang" && format_ == DocumentFormat::Docx) {
            if (uses_.eastAsianLanguage.empty()) {
                uses_.eastAsianLanguage = attributeNamed(node, "eastAsia").as_string();
            }
            if (uses_.complexLanguage.empty()) {
                uses_.complexLanguage = attributeNamed(node, "bidi").as_string();
            }
        } else if (name == "sym") {
            addName(attributeNamed(node, "font").as_string());
        } else if ((name == "latin" || name == "ea" || name == "cs" || name == "sym") &&
                   attributeNamed(node, "typeface")) {
            const std::string_view typeface = attributeNamed(node, "typeface").as_string();
            if (const auto slot = themeSlotOf(typeface)) {
                // Drawing text: the run's language, else its alternative language.
                const pugi::xml_node run = node.parent();
                std::string language = attributeNamed(run, "lang").as_string();
                if (scriptOfLanguage(language).empty()) {
                    language = attributeNamed(run, "altLang").as_string();
                }
                if (scriptOfLanguage(language).empty()) {
                    language = uses_.eastAsianLanguage;
                }
                addSlot(*slot, language);
            } else {
                addName(typeface);
            }
        } else if (format_ == DocumentFormat::Xlsx &&
                   ((name == "name" && localName(node.parent().name()) == "font") ||
                    name == "rFont")) {
            addName(attributeNamed(node, "val").as_string());
        }
    }

    FontCollector& collector_;
    Uses& uses_;
    DocumentFormat format_;
};

std::string themeFontFor(const ThemeFonts& theme, ThemeSlot slot, const std::string& script) {
    const bool major = slot == ThemeSlot::MajorLatin || slot == ThemeSlot::MajorEastAsian ||
                       slot == ThemeSlot::MajorComplex;
    const ThemeFonts::Collection& collection = major ? theme.major : theme.minor;
    std::string typeface;
    switch (slot) {
    case ThemeSlot::MajorLatin:
    case ThemeSlot::MinorLatin:
        return collection.latin;
    case ThemeSlot::MajorEastAsian:
    case ThemeSlot::MinorEastAsian:
        typeface = collection.eastAsian;
        break;
    case ThemeSlot::MajorComplex:
    case ThemeSlot::MinorComplex:
        typeface = collection.complex;
        break;
    }
    if (typeface.empty() && !script.empty()) {
        if (const auto found = collection.byScript.find(script);
            found != collection.byScript.end()) {
            typeface = found->second;
        }
    }
    return typeface;
}

// --- Embedded fonts ----------------------------------------------------------

void addEmbeddedProgram(FontCollector& collector, DocumentFont& named, std::string program,
                        bool subset) {
    if (named.program) {
        // Another style of the same font: a face of its own.
        DocumentFont face = named;
        face.program = std::move(program);
        face.type = fontProgramType(*face.program);
        face.problems.clear();
        collector.addSeparate(std::move(face));
        return;
    }
    named.embedded = true;
    named.subset = subset;
    named.type = fontProgramType(program);
    named.program = std::move(program);
}

// The font program an embedding relationship points at, unwrapped from how
// the format stores it; a failure says which part and why.
Result<std::string>
embeddedProgram(Package& package, const std::map<std::string, Relationship>& relationships,
                const std::string& id,
                const std::function<Result<std::string>(std::string bytes)>& unwrap) {
    const auto relationship = relationships.find(id);
    if (relationship == relationships.end()) {
        return Failure{"its embedded font (" + id + ") is not in the document's relationships"};
    }
    const std::string& partName = relationship->second.target;
    Result<std::string> bytes = package.archive().read(partName, kLargestFont);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    Result<std::string> program = unwrap(std::move(*bytes));
    if (!program) {
        return Failure{partName + ": " + program.error()};
    }
    return program;
}

void readWordFontTable(Package& package, FontCollector& collector, bool subset) {
    const std::string tableName = "word/fontTable.xml";
    if (!package.archive().contains(tableName)) {
        return;
    }
    const auto table = package.part(tableName);
    if (!table) {
        return;
    }
    const auto relationships = package.relationships(tableName);
    for (const pugi::xml_node& node : table->document_element().children()) {
        if (localName(node.name()) != "font") {
            continue;
        }
        DocumentFont* font = collector.font(attributeNamed(node, "name").as_string());
        if (font == nullptr) {
            continue;
        }
        FontCollector::addOtherName(*font,
                                    attributeNamed(childNamed(node, "altName"), "val").as_string());
        for (const char* style : {"embedRegular", "embedBold", "embedItalic", "embedBoldItalic"}) {
            const pugi::xml_node embed = childNamed(node, style);
            if (!embed) {
                continue;
            }
            Result<std::string> program = embeddedProgram(
                package, relationships, attributeNamed(embed, "id").as_string(),
                [&](std::string bytes) {
                    return deobfuscateOfficeFont(std::move(bytes),
                                                 attributeNamed(embed, "fontKey").as_string());
                });
            if (!program) {
                font->embedded = true;
                font->problems.push_back(program.error());
                continue;
            }
            addEmbeddedProgram(collector, *font, std::move(*program), subset);
            font = collector.font(attributeNamed(node, "name").as_string());
        }
    }
}

void readPresentationEmbeddedFonts(Package& package, const pugi::xml_document& presentation,
                                   const std::string& presentationName, FontCollector& collector) {
    const pugi::xml_node list = childNamed(presentation.document_element(), "embeddedFontLst");
    if (!list) {
        return;
    }
    const auto relationships = package.relationships(presentationName);
    for (const pugi::xml_node& entry : list.children()) {
        const std::string typeface =
            attributeNamed(childNamed(entry, "font"), "typeface").as_string();
        for (const char* style : {"regular", "bold", "italic", "boldItalic"}) {
            const pugi::xml_node embed = childNamed(entry, style);
            DocumentFont* font = collector.font(typeface);
            if (!embed || font == nullptr) {
                continue;
            }
            Result<std::string> program = embeddedProgram(
                package, relationships, attributeNamed(embed, "id").as_string(),
                [](std::string bytes) { return unwrapEmbeddedOpenType(std::move(bytes)); });
            if (!program) {
                font->embedded = true;
                font->problems.push_back(program.error());
                continue;
            }
            addEmbeddedProgram(collector, *font, std::move(*program), false);
        }
    }
}

bool isUsePart(const std::string& name, const std::string& folder) {
    return startsWith(name, folder) && endsWith(name, ".xml") &&
           name.find("/theme/") == std::string::npos && name.find("/_rels/") == std::string::npos &&
           name != "word/fontTable.xml";
}

} // namespace

std::optional<DocumentFormat> officeFormatOf(const ZipArchive& archive) {
    if (!archive.contains("[Content_Types].xml")) {
        return std::nullopt;
    }
    const std::string main = mainPartOf(archive);
    if (startsWith(main, "word/")) {
        return DocumentFormat::Docx;
    }
    if (startsWith(main, "ppt/")) {
        return DocumentFormat::Pptx;
    }
    if (startsWith(main, "xl/")) {
        return DocumentFormat::Xlsx;
    }
    return std::nullopt;
}

DocumentFonts readOfficeFonts(const ZipArchive& archive, DocumentFormat format) {
    DocumentFonts fonts;
    fonts.format = format;
    Package package(archive, fonts);
    const std::string mainName = mainPartOf(archive);
    if (mainName.empty()) {
        fonts.problems.push_back("the package has no main part");
        return fonts;
    }
    const std::string folder = folderOf(mainName);
    FontCollector collector;
    Uses uses;

    bool subset = false;
    if (format == DocumentFormat::Docx && archive.contains("word/settings.xml")) {
        if (const auto settings = package.part("word/settings.xml")) {
            const pugi::xml_node root = settings->document_element();
            const pugi::xml_node lang = childNamed(root, "themeFontLang");
            uses.eastAsianLanguage = attributeNamed(lang, "eastAsia").as_string();
            uses.complexLanguage = attributeNamed(lang, "bidi").as_string();
            subset = static_cast<bool>(childNamed(root, "saveSubsetFonts"));
        }
    }
    if (format == DocumentFormat::Docx) {
        readWordFontTable(package, collector, subset);
    }

    UseScanner scanner(collector, uses, format);
    // The main part first, then the others in the archive's order.
    std::vector<std::string> parts{mainName};
    for (const std::string& name : archive.entryNames()) {
        if (name != mainName && isUsePart(name, folder)) {
            parts.push_back(name);
        }
    }
    for (const std::string& name : parts) {
        const auto part = package.part(name);
        if (!part) {
            continue;
        }
        scanner.scan(*part);
        if (format == DocumentFormat::Pptx && name == mainName) {
            readPresentationEmbeddedFonts(package, *part, mainName, collector);
        }
    }

    if (!uses.themeSlots.empty()) {
        std::string themeName;
        for (const auto& [id, relationship] : package.relationships(mainName)) {
            if (endsWith(relationship.type, "/theme") && archive.contains(relationship.target)) {
                themeName = relationship.target;
                break;
            }
        }
        if (themeName.empty()) {
            fonts.problems.push_back(
                "the document refers to its theme's fonts, but it has no theme");
        } else if (const auto theme = package.part(themeName)) {
            const ThemeFonts themeFonts = readTheme(*theme);
            for (const auto& [slot, script] : uses.themeSlots) {
                collector.font(themeFontFor(themeFonts, slot, script));
            }
        }
    }
    fonts.fonts = collector.take();
    return fonts;
}

} // namespace quorvale::documents
