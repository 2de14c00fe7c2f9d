// SPDX-License-Identifier: MIT
#pragma once
// A file written beside its final place and put there whole by a rename, so
// that a reader never sees half of it. Until then it is invisible: where the
// system allows (O_TMPFILE) it has no name at all, so nothing is left behind
// however the program ends, even killed; elsewhere it has a short hidden
// name that is removed on failure and when SIGINT, SIGTERM, SIGHUP or SIGXFSZ
// ends the program. One pending file at a time.

#include "base/result.h"

#include <filesystem>
#include <memory>

namespace quorvale {

class PendingFile {
public:
    // A new file in `folder`; a failure says why none could be made there.
    static Result<std::unique_ptr<PendingFile>> create(const std::filesystem::path& folder);
    ~PendingFile(); // removes the file unless it was committed
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    int fd() const { return fd_; }
    // Closes the file and renames it over `target`, in the same folder.
    Result<void> commitAs(const std::filesystem::path& target);

private:
    explicit PendingFile(const std::filesystem::path& folder); // check fd_ after
    bool nameUnnamedFile();                                    // errno says why not

    std::filesystem::path folder_;
    std::filesystem::path name_; // empty while the file has no name
    int fd_ = -1;
};

} // namespace quorvale
