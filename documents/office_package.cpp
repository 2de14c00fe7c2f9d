// SPDX-License-Identifier: MIT
#include "documents/office_package.h"

#include "base/translation.h"
#include "documents/escaped_text.h"
#include "documents/xml_document.h"
#include "text/name_folding.h"

#include <utility>

namespace quorvale::documents {

namespace {

constexpr std::size_t kLargestPart = std::size_t{32} << 20;
constexpr std::string_view kContentTypes = "[Content_Types].xml";

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The folder of a part, with its slash: "word/" for "word/document.xml".
std::string folderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to `folder`, or from the
// package's root when it starts with a slash; "." and ".." resolved, and
// backslashes (which some producers write) read as slashes.
std::string resolvePart(const std::string& folder, std::string target) {
    for (char& c : target) {
        c = c == '\\' ? '/' : c;
    }
    target = percentDecoded(target); // a target is a URI: "%20" is a blank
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

// The format a main part's content type names; nothing for any other part.
std::optional<DocumentFormat> formatOfContentType(std::string_view type) {
    const std::string folded = foldAsciiCase(type);
    if (!endsWith(folded, ".main+xml")) {
        return std::nullopt;
    }
    if (folded.find("wordprocessingml") != std::string::npos ||
        folded.find("ms-word") != std::string::npos) {
        return DocumentFormat::Docx;
    }
    if (folded.find("presentationml") != std::string::npos ||
        folded.find("ms-powerpoint") != std::string::npos) {
        return DocumentFormat::Pptx;
    }
    if (folded.find("spreadsheetml") != std::string::npos ||
        folded.find("ms-excel") != std::string::npos) {
        return DocumentFormat::Xlsx;
    }
    return std::nullopt;
}

std::optional<DocumentFormat> formatOfFolder(const std::string& part) {
    const std::string folded = foldAsciiCase(part);
    if (folded.starts_with("word/")) {
        return DocumentFormat::Docx;
    }
    if (folded.starts_with("ppt/")) {
        return DocumentFormat::Pptx;
    }
    if (folded.starts_with("xl/")) {
        return DocumentFormat::Xlsx;
    }
    return std::nullopt;
}

} // namespace

bool relationshipIs(const PackageRelationship& relationship, std::string_view kind) {
    const std::string_view type = relationship.type;
    return type.size() > kind.size() && endsWith(type, kind) &&
           type[type.size() - kind.size() - 1] == '/';
}

OfficePackage::OfficePackage(const ZipArchive& archive) : archive_(archive) {
    for (const std::string& name : archive.entryNames()) {
        entriesByFoldedName_.emplace(foldAsciiCase(name), name);
    }
    const std::string typesEntry = entryFor(std::string(kContentTypes));
    hasContentTypes_ = !typesEntry.empty();
    if (!hasContentTypes_) {
        return;
    }
    // The content types: by extension, and by part for the parts overridden.
    std::map<std::string, std::string> byExtension;
    std::map<std::string, std::string> byPart;
    if (auto types = parsedPart(typesEntry)) {
        for (const pugi::xml_node& node : (*types)->document_element().children()) {
            const std::string_view kind = localName(node.name());
            const std::string type = attributeNamed(node, "ContentType").as_string();
            if (kind == "Default") {
                byExtension[foldAsciiCase(attributeNamed(node, "Extension").as_string())] = type;
            } else if (kind == "Override") {
                byPart[foldAsciiCase(
                    resolvePart("", attributeNamed(node, "PartName").as_string()))] = type;
            }
        }
    }
    if (const auto relationships = this->relationships("")) {
        for (const PackageRelationship& relationship : *relationships) {
            if (relationshipIs(relationship, "officeDocument")) {
                mainPart_ = relationship.target;
                break;
            }
        }
    }
    if (mainPart_.empty()) {
        for (const auto& [part, type] : byPart) {
            if (formatOfContentType(type)) {
                mainPart_ = entryFor(part).empty() ? part : entryFor(part);
                break;
            }
        }
    }
    if (mainPart_.empty()) {
        for (const char* usual : {"word/document.xml", "ppt/presentation.xml", "xl/workbook.xml"}) {
            if (!entryFor(usual).empty()) {
                mainPart_ = entryFor(usual);
                break;
            }
        }
    }
    if (mainPart_.empty()) {
        return;
    }
    const std::string folded = foldAsciiCase(mainPart_);
    if (const auto found = byPart.find(folded); found != byPart.end()) {
        format_ = formatOfContentType(found->second);
    }
    if (!format_) {
        const std::size_t dot = folded.rfind('.');
        if (const auto found =
                byExtension.find(dot == std::string::npos ? std::string() : folded.substr(dot + 1));
            found != byExtension.end()) {
            format_ = formatOfContentType(found->second);
        }
    }
    if (!format_) {
        format_ = formatOfFolder(mainPart_);
    }
}

std::string OfficePackage::entryFor(const std::string& part) const {
    if (archive_.contains(part)) {
        return part;
    }
    const auto found = entriesByFoldedName_.find(foldAsciiCase(part));
    return found == entriesByFoldedName_.end() ? std::string() : found->second;
}

Result<std::string> OfficePackage::bytesOf(const std::string& part, std::size_t largest) const {
    const std::string entry = entryFor(part);
    return archive_.read(entry.empty() ? part : entry, largest);
}

Result<std::unique_ptr<pugi::xml_document>>
OfficePackage::parsedPart(const std::string& part) const {
    Result<std::string> bytes = bytesOf(part, kLargestPart);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    Result<std::unique_ptr<pugi::xml_document>> document = parseXml(*bytes);
    if (!document) {
        // TRANSLATORS: {0} is a part of the package (word/document.xml), {1}
        // what is wrong with it.
        return Failure{inEnglish("{0} cannot be read: {1}", part, document.error())};
    }
    return document;
}

Result<std::vector<PackageRelationship>>
OfficePackage::relationships(const std::string& part) const {
    std::vector<PackageRelationship> found;
    const std::string folder = folderOf(part);
    const std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    if (entryFor(relsName).empty()) {
        return found;
    }
    Result<std::unique_ptr<pugi::xml_document>> document = parsedPart(relsName);
    if (!document) {
        return Failure{document.error()};
    }
    for (const pugi::xml_node& node : (*document)->document_element().children()) {
        if (localName(node.name()) != "Relationship" ||
            foldAsciiCase(attributeNamed(node, "TargetMode").as_string()) == "external") {
            continue;
        }
        found.push_back({attributeNamed(node, "Id").as_string(),
                         attributeNamed(node, "Type").as_string(),
                         resolvePart(folder, attributeNamed(node, "Target").as_string())});
    }
    return found;
}

} // namespace quorvale::documents
