// SPDX-License-Identifier: MIT
#include "documents/document_reader.h"

#include "base/read_only_file.h"
#include "documents/document_kind.h"
#include "documents/pdf_fonts.h"

namespace quorvale::documents {

Result<DocumentFonts> readDocumentFonts(const std::string& path) {
    const std::optional<DocumentFormat> kind = documentKindOfFile(path);
    if (!kind) {
        if (const Result<ReadOnlyFile> file = ReadOnlyFile::open(path); !file) {
            return Failure{file.error()};
        }
        return Failure{"not a document this program reads (PDF)"};
    }
    switch (*kind) {
    case DocumentFormat::Pdf:
        return readPdfFonts(path);
    // The readers of the zip and XML formats are dispatched here.
    default:
        break;
    }
    return Failure{std::string(formatName(*kind)) + " documents are not read yet"};
}

} // namespace quorvale::documents
