// SPDX-License-Identifier: MIT
#pragma once
// The folder where the program keeps what it can read again but would
// rather not: answers that take long to make and are checked before use.
// Losing it costs time, never an answer. One file per system behind this
// header.

#include <filesystem>
#include <optional>

namespace quorvale {

// $XDG_CACHE_HOME/quorvale, else ~/.cache/quorvale, on POSIX;
// %LOCALAPPDATA%\Quorvale on Windows. Nothing when the environment names
// no such place (no home, or a relative XDG_CACHE_HOME, which the XDG
// Base Directory rules say to ignore). The folder may not exist yet.
std::optional<std::filesystem::path> userCacheFolder();

} // namespace quorvale
