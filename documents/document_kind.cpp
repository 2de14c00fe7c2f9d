// SPDX-License-Identifier: MIT
#include "documents/document_kind.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "documents/designer_kind.h"
#include "documents/markup_kind.h"

#include <array>

namespace quorvale::documents {
namespace {

// A PDF may have bytes before its header (a mail header, a printer's job
// line); readers look for it within the first kilobyte.
bool isPdf(std::string_view head) {
    return head.substr(0, kSignatureWindow).find("%PDF-") != std::string_view::npos;
}

// A PDF whose header is lost or pushed back is still one by its end: the
// offset of its cross-reference and the end-of-file marker, which nothing
// else writes (PostScript ends with %%EOF, but has no startxref).
bool endsLikePdf(std::string_view tail) {
    const std::size_t startxref = tail.rfind("startxref");
    return startxref != std::string_view::npos &&
           tail.find("%%EOF", startxref) != std::string_view::npos;
}

} // namespace

std::optional<DocumentFormat> documentKindOf(std::string_view head) {
    if (isPdf(head)) {
        return DocumentFormat::Pdf;
    }
    if (const auto designer = designerKindOf(head)) {
        return designer;
    }
    // SVG and HTML by their markup; a zip archive's kind needs its entries
    // and a style sheet's its name (documentSignatureOfFile).
    if (head.substr(0, 2) == "PK") {
        return std::nullopt;
    }
    const std::optional<DocumentFormat> markup = markupDocumentKind(head, "");
    if (markup == DocumentFormat::Svg || markup == DocumentFormat::Html) {
        return markup;
    }
    return std::nullopt;
}

DocumentSignature documentSignatureOfFile(const std::string& path) {
    const Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return {};
    }
    std::array<char, kSignatureWindow> head{};
    const std::size_t read = file->readAt(0, head.data(), head.size());
    if (const auto kind = documentKindOf(std::string_view(head.data(), read))) {
        return {kind};
    }
    if (read >= 2 && std::string_view(head.data(), 2) != "PK") {
        std::array<char, kSignatureWindow> tail{};
        const std::uint64_t from = file->size() > tail.size() ? file->size() - tail.size() : 0;
        const std::size_t got = file->readAt(from, tail.data(), tail.size());
        if (endsLikePdf(std::string_view(tail.data(), got))) {
            return {DocumentFormat::Pdf};
        }
    }
    // A style sheet by its name, and markup past a long comment, need more
    // of the start than a signature.
    std::string start(kMarkupWindow, '\0');
    start.resize(file->readAt(0, start.data(), start.size()));
    if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) {
        return {std::nullopt, true};
    }
    return {markupDocumentKind(start, path)};
}

std::string_view formatName(DocumentFormat format) {
    switch (format) {
    case DocumentFormat::Pdf:
        return "PDF";
    case DocumentFormat::Docx:
        return "DOCX";
    case DocumentFormat::Pptx:
        return "PPTX";
    case DocumentFormat::Xlsx:
        return "XLSX";
    case DocumentFormat::Odt:
        return "ODT";
    case DocumentFormat::Ods:
        return "ODS";
    case DocumentFormat::Odp:
        return "ODP";
    case DocumentFormat::Svg:
        return "SVG";
    case DocumentFormat::Html:
        return "HTML";
    case DocumentFormat::Css:
        return "CSS";
    case DocumentFormat::Illustrator:
        return NE_("Illustrator file");
    case DocumentFormat::IllustratorPostScript:
        return NE_("Illustrator file (PostScript)");
    case DocumentFormat::Idml:
        return "IDML";
    case DocumentFormat::Indd:
        return "INDD";
    case DocumentFormat::Psd:
        return "PSD";
    case DocumentFormat::Psb:
        return "PSB";
    }
    return NE_("document");
}

} // namespace quorvale::documents
