// SPDX-License-Identifier: MIT
// The document module's entry (documents/document_module.h), compiled into
// the module alone: a plain C name, so that the program finds it without
// C++'s mangling.
#include "documents/document_module.h"
#include "documents/document_reader.h"

#include <type_traits>

extern "C" const quorvale::documents::DocumentModule* quorvale_document_module();

extern "C" const quorvale::documents::DocumentModule* quorvale_document_module() {
    return &quorvale::documents::linkedDocumentModule();
}

static_assert(
    std::is_same_v<decltype(&quorvale_document_module), quorvale::documents::DocumentModuleEntry>,
    "the entry the program looks up has the type it calls it by");
