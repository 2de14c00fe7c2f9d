// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/translation.h"

#include <cerrno>

namespace quorvale {

namespace {

// The C library's words for the failures a person meets with files, as
// glibc writes them in English: the program sets no C locale (its output
// stays bytes). Marked for the catalogues, they are translated where a
// line reaches a person (translatedLine), and stay as they are in JSON.
[[maybe_unused]] constexpr const char* kSystemTexts[] = {
    N_("No such file or directory"),
    N_("Permission denied"),
    N_("Is a directory"),
    N_("Not a directory"),
    N_("No space left on device"),
    N_("Read-only file system"),
    N_("Too many levels of symbolic links"),
    N_("File name too long"),
    N_("Input/output error"),
    N_("Disk quota exceeded"),
    N_("Operation not permitted"),
    N_("Bad file descriptor"),
    N_("Broken pipe"),
    N_("Too many open files"),
};

} // namespace

// Through the error category rather than strerror(), which may share one
// buffer between threads: font files are read on several.
std::string lastErrorText() {
    return std::generic_category().message(errno);
}

std::string errorText(const std::error_code& error) {
    return error.message();
}

} // namespace quorvale
