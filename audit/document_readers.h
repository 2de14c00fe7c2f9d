// SPDX-License-Identifier: MIT
#pragma once
// Where the audit's document readers come from (documents/document_module.h):
// linked into the program, or a module loaded the first time a document
// is read. The audit asks only when it meets a document, or a zip archive
// that may be one; a scan of fonts never asks.

#include "base/result.h"
#include "documents/document_module.h"

#include <functional>

namespace quorvale {

// The readers, or why there are none ("cannot read documents: <module>:
// <why>"); asked again for each document, so it may keep its answer.
using DocumentReaders = std::function<Result<const documents::DocumentModule*>()>;

// This program's readers: linked in, or the module beside it, as the build
// chose (QUORVALE_DOCUMENT_MODULE). The module is loaded once, on the first
// call, and a failure to load it is kept too.
DocumentReaders programDocumentReaders();

} // namespace quorvale
