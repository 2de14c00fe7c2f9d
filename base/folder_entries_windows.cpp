// SPDX-License-Identifier: MIT
#include "base/folder_entries.h"
#include "base/os_error.h"

namespace quorvale {

// Windows' folder listing gives no file numbers: every entry is looked at,
// as a walk did before.
Result<FolderContents> readFolder(const std::filesystem::path& folder) {
    const Result<PathStatus> status = pathStatus(folder);
    if (!status) {
        return Failure{status.error()};
    }
    FolderContents contents{status->identity, {}};
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        contents.entries.push_back({it->path(), FolderEntry::Kind::Unknown, std::nullopt});
    }
    if (error) {
        return Failure{errorText(error)};
    }
    return contents;
}

} // namespace quorvale
