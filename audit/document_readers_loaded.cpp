// SPDX-License-Identifier: MIT
// The document readers as a module beside the program (Linux), found by a
// path relative to the program's own file and nowhere else.
#include "audit/document_readers.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "platform/loaded_library.h"

namespace quorvale {
namespace {

// Where the module lies from the program's folder, in the build tree as
// installed (CMake puts both in the same places).
constexpr const char* kModuleFromProgram = QUORVALE_DOCUMENT_MODULE_FROM_PROGRAM;

Result<const documents::DocumentModule*> loadDocumentModule() {
    const Result<std::filesystem::path> program = runningProgramFile();
    if (!program) {
        return Failure{inEnglish("cannot read documents: {0}", program.error())};
    }
    const std::filesystem::path file =
        (program->parent_path() / pathFromUtf8(kModuleFromProgram)).lexically_normal();
    const std::string name = utf8FromPath(file);
    const auto failure = [&name](const std::string& why) {
        return Failure{inEnglish("cannot read documents: {0}: {1}", name, why)};
    };
    const Result<LoadedLibrary> library = LoadedLibrary::open(file);
    if (!library) {
        return failure(library.error());
    }
    const Result<void*> entry = library->function(documents::kDocumentModuleEntry);
    if (!entry) {
        return failure(entry.error());
    }
    const documents::DocumentModule* readers =
        reinterpret_cast<documents::DocumentModuleEntry>(*entry)();
    if (readers == nullptr || readers->interfaceVersion != documents::kDocumentModuleInterface) {
        return failure(inEnglish("it was built for another version of this program"));
    }
    return readers;
}

} // namespace

DocumentReaders programDocumentReaders() {
    return [] {
        // Loaded once for the whole run, by whichever thread asks first.
        static const Result<const documents::DocumentModule*> loaded = loadDocumentModule();
        return loaded;
    };
}

} // namespace quorvale
