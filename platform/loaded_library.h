// SPDX-License-Identifier: MIT
#pragma once
// A library of the program's own, loaded while it runs, and where the
// running program's file lies. A library is loaded by an absolute path
// alone, never looked for on the library path or in the working folder,
// where a planted copy would run. One file per system behind this header.

#include "base/result.h"

#include <filesystem>
#include <string>
#include <utility>

namespace quorvale {

class LoadedLibrary {
public:
    // The library at `file` (an absolute path), with every symbol it needs
    // bound at once, so that one missing fails here and not midway; or why
    // not, in the system's words (dlerror, GetLastError), without the path.
    // It stays loaded until the program ends: its code may still be on a
    // stack or behind a pointer when a handle would go.
    static Result<LoadedLibrary> open(const std::filesystem::path& file);

    // The address of the function `name` exports, or why there is none.
    Result<void*> function(const char* name) const;

private:
    LoadedLibrary(void* handle, std::filesystem::path file)
        : handle_(handle), file_(std::move(file)) {}
    void* handle_;
    std::filesystem::path file_;
};

// The running program's file, by the system's word (/proc/self/exe,
// GetModuleFileNameW), not by argv[0] or the working folder.
Result<std::filesystem::path> runningProgramFile();

} // namespace quorvale
