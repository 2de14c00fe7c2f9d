// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the zip entry point as an office package and as
// an OpenDocument file, whatever the archive holds, and to recognition.

#include "documents/container_documents.h"
#include "documents/office_fonts.h"
#include "documents/opendocument_fonts.h"
#include "documents/zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvale::documents;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)recogniseContainerDocument(bytes, "fuzz.docx");
    quorvale::Result<ZipArchive> archive = ZipArchive::fromBytes(bytes);
    if (!archive) {
        return 0;
    }
    for (const DocumentFormat format :
         {DocumentFormat::Docx, DocumentFormat::Pptx, DocumentFormat::Xlsx}) {
        (void)readOfficeFonts(*archive, format);
    }
    (void)readOpenDocumentFonts(*archive, DocumentFormat::Odt);
    return 0;
}
