// SPDX-License-Identifier: MIT
#pragma once
// The examples that end quorvale-scan --help, in the shell of the system the
// program runs on: a POSIX shell with fontconfig's tools on Linux, PowerShell
// on Windows. One file per system behind this header; the manual page is the
// Linux one and keeps the POSIX examples.

#include <string_view>

namespace quorvale {

// A heading line, then one example per line, each indented by two blanks
// and starting with the command a user types.
std::string_view helpExamples();

} // namespace quorvale
