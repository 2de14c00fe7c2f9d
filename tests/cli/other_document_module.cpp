// SPDX-License-Identifier: MIT
// Document modules the program must refuse, for its tests: one whose entry
// gives readers of another interface (a module of another build), and,
// without QUORVALE_MODULE_ENTRY, one without the entry at all.
#include "documents/document_module.h"

#ifdef QUORVALE_MODULE_ENTRY
extern "C" const quorvale::documents::DocumentModule* quorvale_document_module();

extern "C" const quorvale::documents::DocumentModule* quorvale_document_module() {
    static const quorvale::documents::DocumentModule other{
        quorvale::documents::kDocumentModuleInterface + 1, nullptr, nullptr};
    return &other;
}
#else
extern "C" int quorvale_not_a_document_module();

extern "C" int quorvale_not_a_document_module() {
    return 0;
}
#endif
