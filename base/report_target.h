// SPDX-License-Identifier: MIT
#pragma once
// The file a report written to a path replaces. Replacing a symbolic link
// would replace the link itself; the report belongs where it points. The
// link is resolved here, not by the kernel, so the kernel's rule against
// links planted in shared folders (protected_symlinks) is applied here too:
// in a sticky folder anyone may write to, a link is followed only when its
// owner is the folder's owner or the user running. One file per system.

#include "base/result.h"

#include <filesystem>

namespace quorvale {

// A failure, saying why, when a link on the way may not be followed.
Result<std::filesystem::path> reportTarget(const std::filesystem::path& path);

} // namespace quorvale
