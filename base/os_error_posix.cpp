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
    NE_("No such file or directory"),
    NE_("Permission denied"),
    NE_("Is a directory"),
    NE_("Not a directory"),
    NE_("No space left on device"),
    NE_("Read-only file system"),
    NE_("Too many levels of symbolic links"),
    NE_("File name too long"),
    NE_("Input/output error"),
    NE_("Disk quota exceeded"),
    NE_("Operation not permitted"),
    NE_("Bad file descriptor"),
    NE_("Broken pipe"),
    NE_("Too many open files"),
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
