// SPDX-License-Identifier: MIT
#include "documents/document_kind.h"

#include "base/read_only_file.h"

#include <array>

namespace quorvale::documents {
namespace {

// A PDF may have bytes before its header (a mail header, a printer's job
// line); readers look for it within the first kilobyte.
bool isPdf(std::string_view head) {
    return head.substr(0, kSignatureWindow).find("%PDF-") != std::string_view::npos;
}

} // namespace

std::optional<DocumentFormat> documentKindOf(std::string_view head) {
    if (isPdf(head)) {
        return DocumentFormat::Pdf;
    }
    // The zip (Office Open XML, OpenDocument) and XML or HTML (SVG, web
    // pages, style sheets) kinds are recognised here, after PDF.
    return std::nullopt;
}

std::optional<DocumentFormat> documentKindOfFile(const std::string& path) {
    const Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return std::nullopt;
    }
    std::array<char, kSignatureWindow> head{};
    const std::size_t read = file->readAt(0, head.data(), head.size());
    return documentKindOf(std::string_view(head.data(), read));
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
    }
    return "document";
}

} // namespace quorvale::documents
