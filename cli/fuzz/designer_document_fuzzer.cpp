// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to recognition and to the readers of designers'
// files, each whatever the bytes are (a Photoshop file, a PSB, Illustrator
// PostScript, an IDML package, a type layer's engine data), and what the
// one the bytes look like reads through the document audit and every report
// format, as an audit of a hostile file would.

#include "audit/document_audit.h"
#include "catalogue/licence_database.h"
#include "documents/designer_documents.h"
#include "documents/photoshop_engine_data.h"
#include "fontfiles/face_reader.h"
#include "reports/scan_report.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvale::documents;
    static const quorvale::FaceReader reader = quorvale::FaceReader::start().value();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)fontsOfEngineData(bytes);
    const std::optional<DocumentFormat> kind = designerKindOf(bytes);
    for (const DocumentFormat format :
         {DocumentFormat::Psd, DocumentFormat::IllustratorPostScript, DocumentFormat::Idml}) {
        if (format != kind) {
            (void)readDesignerDocumentFromMemory(bytes, format);
        }
    }
    const DocumentFormat format =
        kind.value_or(bytes.substr(0, 2) == "PK" ? DocumentFormat::Idml : DocumentFormat::Psd);
    const std::vector<quorvale::AuditedDocument> documents{
        quorvale::auditDocument("fuzz", readDesignerDocumentFromMemory(bytes, format), reader,
                                quorvale::LicenceDatabase::builtIn())};
    for (const quorvale::NamedReportFormat& named : quorvale::kReportFormats) {
        (void)quorvale::formatScanReport({nullptr, &documents, {}}, named.format,
                                         quorvale::TextLayout::Separated);
    }
    return 0;
}
