// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the PDF reader as a document, and what it reads
// through the document audit (the embedded programs to the face reader) and
// every report format, as an audit of a hostile PDF would.

#include "audit/document_audit.h"
#include "catalogue/licence_database.h"
#include "documents/pdf_fonts.h"
#include "fontfiles/face_reader.h"
#include "reports/scan_report.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quorvale::FaceReader reader = quorvale::FaceReader::start().value();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quorvale::documents::DocumentFonts read = quorvale::documents::readPdfFontsFromMemory(bytes);
    const std::vector<quorvale::AuditedDocument> documents{quorvale::auditDocument(
        "fuzz.pdf", std::move(read), reader, quorvale::LicenceDatabase::builtIn())};
    for (const quorvale::NamedReportFormat& named : quorvale::kReportFormats) {
        (void)quorvale::formatScanReport({nullptr, &documents, {}}, named.format,
                                         quorvale::TextLayout::Separated);
    }
    return 0;
}
