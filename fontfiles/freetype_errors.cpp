// SPDX-License-Identifier: MIT
#include "fontfiles/freetype_errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace quorvale {
namespace {

struct ErrorText {
    int code;
    const char* text;
};

// FreeType's own way of listing its error messages: redefining these macros
// and including its error header again expands the list into a table.
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST                                                                          \
    { 0, nullptr }                                                                                 \
    }                                                                                              \
    ;
const ErrorText kErrorTexts[] =
#include FT_ERRORS_H

} // namespace

std::string freetypeErrorText(int error) {
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.text != nullptr && entry.code == error) {
            return entry.text;
        }
    }
    return "FreeType error " + std::to_string(error);
}

} // namespace quorvale
