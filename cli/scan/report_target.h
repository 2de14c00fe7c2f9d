// SPDX-License-Identifier: MIT
#pragma once
// The file a report written to a path replaces. Replacing a symbolic link
// would replace the link itself; the report belongs where it points.

#include <filesystem>

namespace quorvale {

std::filesystem::path reportTarget(const std::filesystem::path& path);

} // namespace quorvale
