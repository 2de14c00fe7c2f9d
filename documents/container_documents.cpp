// SPDX-License-Identifier: MIT
#include "documents/container_documents.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/markup_kind.h"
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

} // namespace

std::optional<DocumentFormat> recogniseContainerDocument(std::string_view bytes,
                                                         std::string_view fileName) {
    const std::string extension = fileExtensionOf(fileName);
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
    return markupDocumentKind(bytes, fileName);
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
    return zipFormatByExtension(fileExtensionOf(path));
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
    return archive ? zipFormat(*archive, path) : zipFormatByExtension(fileExtensionOf(path));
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
            const std::optional<DocumentFormat> format =
                zipFormatByExtension(fileExtensionOf(utf8));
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
