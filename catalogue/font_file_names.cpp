// SPDX-License-Identifier: MIT
#include "catalogue/font_file_names.h"

#include <algorithm>
#include <array>

namespace quorvale {

bool hasFontFileName(std::string_view name) {
    static constexpr std::array<std::string_view, 19> kExtensions = {
        ".ttf", ".otf", ".ttc",   ".otc", ".otb",    ".woff", ".woff2", ".pfa", ".pfb", ".t1",
        ".cff", ".t42", ".dfont", ".pcf", ".pcf.gz", ".bdf",  ".pfr",   ".fon", ".fnt"};
    constexpr std::size_t kLongest = 7; // ".pcf.gz"
    // Only the end is folded: this is asked of every line of every
    // package's list of files, hundreds of thousands of them.
    std::array<char, kLongest> end{};
    const std::size_t length = std::min(name.size(), kLongest);
    const std::string_view tail = name.substr(name.size() - length);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = tail[i];
        end[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view folded(end.data(), length);
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](std::string_view extension) { return folded.ends_with(extension); });
}

} // namespace quorvale
