// SPDX-License-Identifier: MIT
// The document readers linked into the program (the Windows build).
#include "audit/document_readers.h"
#include "documents/document_reader.h"

namespace quorvale {

DocumentReaders programDocumentReaders() {
    return
        [] { return Result<const documents::DocumentModule*>(&documents::linkedDocumentModule()); };
}

} // namespace quorvale
