// SPDX-License-Identifier: MIT
#include "documents/document_reader.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/container_documents.h"
#include "documents/designer_documents.h"
#include "documents/document_kind.h"
#include "documents/pdf_fonts.h"

#include <utility>

namespace quorvale::documents {

Result<DocumentFonts> readDocumentFonts(const std::string& path, const std::string& root,
                                        WebFiles* files) {
    const std::optional<DocumentFormat> kind = documentKindOfFile(path);
    if (!kind) {
        if (const Result<ReadOnlyFile> file = ReadOnlyFile::open(path); !file) {
            return Failure{file.error()};
        }
        return Failure{
            "not a document this program reads (PDF, DOCX, PPTX, XLSX, ODT, ODS, ODP, SVG, HTML, "
            "CSS, AI, IDML, PSD, PSB)"};
    }
    if (isDesignerFormat(*kind)) {
        return readDesignerDocument(path, *kind);
    }
    switch (*kind) {
    case DocumentFormat::Pdf:
        return readPdfOrIllustratorFonts(path);
    default:
        break;
    }
    const std::filesystem::path file = pathFromUtf8(path);
    // A file given by its bare name lies in the current folder.
    const std::filesystem::path folder = !root.empty()            ? pathFromUtf8(root)
                                         : file.has_parent_path() ? file.parent_path()
                                                                  : std::filesystem::path(".");
    Result<std::optional<DocumentFonts>> read = readContainerFile(file, folder, files);
    if (!read) {
        return Failure{read.error()};
    }
    if (!*read) {
        return Failure{NE_("not a document this program reads")};
    }
    return std::move(**read);
}

std::optional<DocumentFormat> documentKindOfFile(const std::string& path) {
    const DocumentSignature signature = documentSignatureOfFile(path);
    if (signature.zipArchive) {
        return zipDocumentKindOfFile(path);
    }
    return signature.format;
}

std::optional<DocumentFormat> zipDocumentKindOfFile(const std::string& path) {
    if (const auto idml = idmlKindOfFile(path)) {
        return idml;
    }
    return recogniseContainerFile(path);
}

const DocumentModule& linkedDocumentModule() {
    static const DocumentModule readers{kDocumentModuleInterface, zipDocumentKindOfFile,
                                        readDocumentFonts};
    return readers;
}

} // namespace quorvale::documents
