// SPDX-License-Identifier: MIT
#pragma once
// A file written beside its final place and put there whole by a rename, so
// that a reader never sees half of it. Until then it is invisible: where the
// system allows (O_TMPFILE) it has no name at all, so nothing is left behind
// however the program ends, even killed; elsewhere it has a short hidden
// name that is removed on failure and, on POSIX, when SIGINT, SIGTERM,
// SIGHUP or SIGXFSZ ends the program. One pending file at a time. One file
// per system behind this header.

#include "base/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace quorvale {

class PendingFile {
public:
    // A new file in `folder`; a failure says why none could be made there.
    static Result<std::unique_ptr<PendingFile>> create(const std::filesystem::path& folder);
    ~PendingFile(); // removes the file unless it was committed
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Gives it the permissions `target` has, or those a new file would get:
    // a replaced file keeps its own.
    void keepPermissionsOf(const std::filesystem::path& target);
    // Writes all of `contents` and sees it onto the disk.
    Result<void> write(std::string_view contents);
    // Writes all of `contents`, leaving it to write() or the system to see
    // it onto the disk: for a file written a piece at a time.
    Result<void> append(std::string_view contents);
    // Closes the file and renames it over `target`, in the same folder.
    Result<void> commitAs(const std::filesystem::path& target);

private:
    explicit PendingFile(const std::filesystem::path& folder); // check handle_ after

    std::filesystem::path folder_;
    std::filesystem::path name_; // empty while the file has no name
    std::intptr_t handle_ = -1;  // a descriptor, or a Windows HANDLE
};

} // namespace quorvale
