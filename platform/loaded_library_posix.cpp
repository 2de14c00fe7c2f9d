// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "platform/loaded_library.h"

#include <dlfcn.h>
#include <unistd.h>

namespace quorvale {
namespace {

std::string lastLoaderError() {
    const char* why = dlerror();
    return why != nullptr ? why : "the loader gave no reason";
}

// dlerror names the file first ("/x/a.so: cannot open shared object file:
// ..."); whoever asked names it already.
std::string withoutFileName(std::string why, const std::string& file) {
    if (why.starts_with(file + ": ")) {
        why.erase(0, file.size() + 2);
    }
    return why;
}

} // namespace

Result<LoadedLibrary> LoadedLibrary::open(const std::filesystem::path& file) {
    // A name without a slash would be searched for on LD_LIBRARY_PATH.
    if (!file.is_absolute()) {
        return Failure{"not an absolute path"};
    }
    // RTLD_LOCAL: its own symbols stay its own; what it needs of the
    // program, the program exports.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return Failure{withoutFileName(lastLoaderError(), file.native())};
    }
    return LoadedLibrary(handle, file);
}

Result<void*> LoadedLibrary::function(const char* name) const {
    dlerror();
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
        return Failure{withoutFileName(lastLoaderError(), file_.native())};
    }
    return address;
}

Result<std::filesystem::path> runningProgramFile() {
    std::string file(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", file.data(), file.size());
    if (length < 0) {
        return Failure{"/proc/self/exe: " + lastErrorText()};
    }
    if (static_cast<std::size_t>(length) >= file.size()) {
        return Failure{"/proc/self/exe: the path is too long"};
    }
    file.resize(static_cast<std::size_t>(length));
    return std::filesystem::path(file);
}

} // namespace quorvale
