// SPDX-License-Identifier: MIT
#include "documents/designer_documents.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/byte_source.h"
#include "documents/idml_fonts.h"
#include "documents/illustrator_pdf.h"
#include "documents/pdf_fonts.h"
#include "documents/photoshop_fonts.h"
#include "documents/postscript_fonts.h"
#include "documents/zip_archive.h"
#include "text/name_folding.h"

#include <utility>

namespace quorvale::documents {
namespace {

// A PostScript file is read for its comments and findfont names up to
// here, and its last part for the comments a trailer gives "(atend)".
constexpr std::size_t kLargestPostScriptRead = std::size_t{64} << 20;
constexpr std::size_t kPostScriptTrailer = std::size_t{1} << 20;

constexpr const char* kInDesignAdvice =
    NE_("it is an InDesign document (.indd), a binary format this program does not read: export "
        "it from InDesign as IDML (File > Export > InDesign Markup) and check that, with the "
        "\"Document fonts\" folder of its package beside it");

DocumentFonts inDesignDocument() {
    DocumentFonts fonts;
    fonts.format = DocumentFormat::Indd;
    fonts.problems.emplace_back(kInDesignAdvice);
    return fonts;
}

DocumentFonts unreadableIdml(const std::string& problem) {
    DocumentFonts fonts;
    fonts.format = DocumentFormat::Idml;
    // TRANSLATORS: {0} is why the file is no readable zip archive.
    fonts.problems.push_back(inEnglish("it cannot be opened as an IDML file: {0}", problem));
    return fonts;
}

DocumentFonts postScriptOf(const ReadOnlyFile& file) {
    const std::uint64_t size = file.size();
    std::string text(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kLargestPostScriptRead)), '\0');
    text.resize(file.readAt(0, text.data(), text.size()));
    const bool cut = size > kLargestPostScriptRead;
    if (cut) {
        std::string trailer(kPostScriptTrailer, '\0');
        trailer.resize(file.readAt(size - kPostScriptTrailer, trailer.data(), trailer.size()));
        text.append("\n").append(trailer);
    }
    DocumentFonts fonts = readPostScriptFonts(text);
    if (cut) {
        fonts.problems.push_back(
            inEnglish("it is larger than {0} MB: only its start and its trailer were read",
                      kLargestPostScriptRead >> 20));
    }
    return fonts;
}

} // namespace

std::optional<DocumentFormat> idmlKindOfFile(const std::string& path) {
    Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return std::nullopt;
    }
    char head[4] = {};
    if (file->readAt(0, head, 4) != 4 || std::string_view(head, 4) != "PK\x03\x04") {
        return std::nullopt;
    }
    Result<ZipArchive> archive = ZipArchive::fromFile(std::move(*file));
    if (archive && isIdmlPackage(*archive)) {
        return DocumentFormat::Idml;
    }
    return std::nullopt;
}

Result<DocumentFonts> readDesignerDocument(const std::string& path, DocumentFormat format) {
    Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return Failure{file.error()};
    }
    switch (format) {
    case DocumentFormat::Psd:
    case DocumentFormat::Psb:
        return readPhotoshopFonts(ByteSource(*file));
    case DocumentFormat::IllustratorPostScript:
        return postScriptOf(*file);
    case DocumentFormat::Idml: {
        Result<ZipArchive> archive = ZipArchive::fromFile(std::move(*file));
        DocumentFonts fonts = archive ? readIdmlFonts(*archive) : unreadableIdml(archive.error());
        const std::filesystem::path document = pathFromUtf8(path);
        addPackagedFonts(fonts, document.has_parent_path() ? document.parent_path()
                                                           : std::filesystem::path("."));
        return fonts;
    }
    case DocumentFormat::Indd:
        return inDesignDocument();
    default:
        break;
    }
    return Failure{NE_("not a designer's file this program reads")};
}

DocumentFonts readDesignerDocumentFromMemory(std::string_view bytes, DocumentFormat format) {
    switch (format) {
    case DocumentFormat::Psd:
    case DocumentFormat::Psb:
        return readPhotoshopFonts(ByteSource(bytes));
    case DocumentFormat::IllustratorPostScript:
        return readPostScriptFonts(bytes);
    case DocumentFormat::Idml: {
        Result<ZipArchive> archive = ZipArchive::fromBytes(std::string(bytes));
        return archive ? readIdmlFonts(*archive) : unreadableIdml(archive.error());
    }
    case DocumentFormat::Indd:
        return inDesignDocument();
    default:
        break;
    }
    DocumentFonts fonts;
    fonts.format = format;
    fonts.problems.emplace_back("it is not a designer's file this reader reads");
    return fonts;
}

bool isDesignerFormat(DocumentFormat format) {
    return format == DocumentFormat::IllustratorPostScript || format == DocumentFormat::Idml ||
           format == DocumentFormat::Indd || format == DocumentFormat::Psd ||
           format == DocumentFormat::Psb;
}

Result<DocumentFonts> readPdfOrIllustratorFonts(const std::string& path) {
    Result<DocumentFonts> fonts = readPdfFonts(path);
    if (!fonts) {
        return fonts;
    }
    const std::string name = foldAsciiCase(path);
    const bool namedAi = name.size() > 3 && name.compare(name.size() - 3, 3, ".ai") == 0;
    if (namedAi || isIllustratorPdfFile(path)) {
        fonts->format = DocumentFormat::Illustrator;
    }
    return fonts;
}

} // namespace quorvale::documents
