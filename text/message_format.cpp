// SPDX-License-Identifier: MIT
#include "text/message_format.h"

#include <vector>

namespace quorvale {

std::string formatMessage(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t end = i + 1;
            std::size_t index = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' &&
                   end - i < 4) {
                index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' &&
                index < given.size()) {
                out.append(given[index]);
                i = end;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

} // namespace quorvale
