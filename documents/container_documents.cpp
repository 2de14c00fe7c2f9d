// SPDX-License-Identifier: MIT
#include "documents/container_documents.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/office_fonts.h"
#include "documents/opendocument_fonts.h"
#include "documents/web_text.h"
#include "documents/zip_archive.h"
#include "text/name_folding.h"

#include <algorithm>
#include <set>
#include <utility>

namespace quorvale::documents {

namespace {

std::string extensionOf(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    return dot == std::string_view::npos ? std::string() : foldAsciiCase(base.substr(dot + 1));
}

std::optional<DocumentFormat> zipFormatByExtension(const std::string& extension) {
    static const std::pair<const char*, DocumentFormat> formats[] = {
        {"docx", DocumentFormat::Docx}, {"docm", DocumentFormat::Docx},
        {"dotx", DocumentFormat::Docx}, {"pptx", DocumentFormat::Pptx},
        {"pptm", DocumentFormat::Pptx}, {"potx", DocumentFormat::Pptx},
        {"xlsx", DocumentFormat::Xlsx}, {"xlsm", DocumentFormat::Xlsx},
        {"xltx", DocumentFormat::Xlsx}, {"odt", DocumentFormat::Odt},
        {"ott", DocumentFormat::Odt},   {"ods", DocumentFormat::Ods},
        {"ots", DocumentFormat::Ods},   {"odp", DocumentFormat::Odp},
        {"otp", DocumentFormat::Odp}};
    for (const auto& [name, format] : formats) {
        if (extension == name) {
            return format;
        }
    }
    return std::nullopt;
}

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

std::optional<DocumentFormat> recogniseContainerDocument(std::string_view bytes,
                                                         std::string_view fileName) {
    const std::string extension = extensionOf(fileName);
    if (bytes.substr(0, 4) == "PK\x03\x04" || bytes.substr(0, 4) == "PK\x05\x06") {
        Result<ZipArchive> archive = ZipArchive::fromBytes(std::string(bytes));
        if (!archive) {
            return zipFormatByExtension(extension);
        }
        if (const auto office = officeFormatOf(*archive)) {
            return office;
        }
        if (const auto openDocument = openDocumentFormatOf(*archive)) {
            return openDocument;
        }
        return zipFormatByExtension(extension);
    }
    const std::string root = firstMarkupName(
        looksLikeUtf16(bytes) ? webTextAsUtf8(bytes.substr(0, kMarkupWindow), "") : bytes);
    if (root == "svg") {
        return DocumentFormat::Svg;
    }
    if (isHtmlElement(root)) {
        return DocumentFormat::Html;
    }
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

namespace {

DocumentFonts unreadableZip(DocumentFormat format, std::string problem) {
    DocumentFonts fonts;
    fonts.format = format;
    fonts.problems.push_back(std::move(problem));
    fonts.contentRead = false;
    return fonts;
}

bool isOpenDocument(DocumentFormat format) {
    return format == DocumentFormat::Odt || format == DocumentFormat::Ods ||
           format == DocumentFormat::Odp;
}

// An archive whose name says what it should be but whose content says it is
// neither kind of package is that document, damaged.
DocumentFonts readZipDocument(const ZipArchive& archive, DocumentFormat format) {
    const bool office = officeFormatOf(archive).has_value();
    const bool openDocument = !office && openDocumentFormatOf(archive).has_value();
    if (!office && !openDocument) {
        return unreadableZip(format, isOpenDocument(format)
                                         ? "it is a zip archive without an OpenDocument mimetype"
                                         : "it is a zip archive without the content types and "
                                           "main part of an Office document");
    }
    return isOpenDocument(format) ? readOpenDocumentFonts(archive, format)
                                  : readOfficeFonts(archive, format);
}

} // namespace

DocumentFonts readContainerDocument(std::string bytes, DocumentFormat format,
                                    const WebLocation& location) {
    switch (format) {
    case DocumentFormat::Svg:
        return readSvgFonts(bytes, location);
    case DocumentFormat::Html:
        return readHtmlFonts(bytes, location);
    case DocumentFormat::Css:
        return readCssFonts(bytes, location);
    case DocumentFormat::Pdf:
        break;
    default: {
        Result<ZipArchive> archive = ZipArchive::fromBytes(std::move(bytes));
        if (!archive) {
            return unreadableZip(format, "it is " + archive.error());
        }
        return readZipDocument(*archive, format);
    }
    }
    DocumentFonts fonts;
    fonts.format = format;
    fonts.problems.push_back(inEnglish("it is not a document this reader reads"));
    return fonts;
}

namespace {

// What the first bytes of a file say it may be: a zip archive, or text.
struct FileStart {
    ReadOnlyFile file;
    std::string head;
    bool zip = false;
};

Result<FileStart> openFile(const std::string& path) {
    Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return Failure{file.error()};
    }
    std::string head(kMarkupWindow, '\0');
    head.resize(file->readAt(0, head.data(), head.size()));
    const bool zip = head.substr(0, 4) == "PK\x03\x04" || head.substr(0, 4) == "PK\x05\x06";
    return FileStart{std::move(*file), std::move(head), zip};
}

std::optional<DocumentFormat> zipFormat(const ZipArchive& archive, const std::string& path) {
    if (const auto office = officeFormatOf(archive)) {
        return office;
    }
    if (const auto openDocument = openDocumentFormatOf(archive)) {
        return openDocument;
    }
    return zipFormatByExtension(extensionOf(path));
}

} // namespace

std::optional<DocumentFormat> recogniseContainerFile(const std::string& path) {
    Result<FileStart> start = openFile(path);
    if (!start) {
        return std::nullopt;
    }
    if (!start->zip) {
        return recogniseContainerDocument(start->head, path);
    }
    Result<ZipArchive> archive = ZipArchive::fromFile(std::move(start->file));
    return archive ? zipFormat(*archive, path) : zipFormatByExtension(extensionOf(path));
}

Result<std::optional<DocumentFonts>> readContainerFile(const std::filesystem::path& file,
                                                       const std::filesystem::path& root,
                                                       WebFiles* files) {
    const std::string utf8 = utf8FromPath(file);
    Result<FileStart> start = openFile(utf8);
    if (!start) {
        return Failure{start.error()};
    }
    if (start->zip) {
        Result<ZipArchive> archive = ZipArchive::fromFile(std::move(start->file));
        if (!archive) {
            const std::optional<DocumentFormat> format = zipFormatByExtension(extensionOf(utf8));
            if (!format) {
                return std::optional<DocumentFonts>();
            }
            return std::optional<DocumentFonts>(unreadableZip(*format, "it is " + archive.error()));
        }
        const std::optional<DocumentFormat> format = zipFormat(*archive, utf8);
        if (!format) {
            return std::optional<DocumentFonts>();
        }
        return std::optional<DocumentFonts>(readZipDocument(*archive, *format));
    }
    const std::optional<DocumentFormat> format = recogniseContainerDocument(start->head, utf8);
    if (!format) {
        return std::optional<DocumentFonts>();
    }
    if (start->file.size() > kLargestWebDocument) {
        return Failure{NE_("it is larger than 64 MB, more than a web document read")};
    }
    std::string bytes(static_cast<std::size_t>(start->file.size()), '\0');
    bytes.resize(start->file.readAt(0, bytes.data(), bytes.size()));
    return std::optional<DocumentFonts>(
        readContainerDocument(std::move(bytes), *format, WebLocation{file, root, files}));
}

} // namespace quorvale::documents
