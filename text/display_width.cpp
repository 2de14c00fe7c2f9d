// SPDX-License-Identifier: MIT
#include "text/display_width.h"

#include <utf8proc.h>

namespace quorvale {

std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    for (std::size_t at = 0; at < utf8.size();) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(
            bytes + at, static_cast<utf8proc_ssize_t>(utf8.size() - at), &codePoint);
        if (length <= 0) {
            ++width;
            ++at;
            continue;
        }
        width += static_cast<std::size_t>(utf8proc_charwidth(codePoint));
        at += static_cast<std::size_t>(length);
    }
    return width;
}

} // namespace quorvale
