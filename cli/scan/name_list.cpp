#include "cli/scan/name_list.h"

#include "fontfiles/text_encoding.h"

namespace quorvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Why `line` cannot be a font name, or nothing when it can.
std::string problemWith(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) {
        return "contains a NUL byte";
    }
    if (!isValidUtf8(line)) {
        return "is not valid UTF-8";
    }
    // Control characters are never part of a font name, and echoed into a
    // report they could drive the terminal that shows it.
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F') {
            return "contains a control character";
        }
    }
    if (line.size() > kLongestName) {
        return "is " + std::to_string(line.size()) + " bytes long; a font name has at most " +
               std::to_string(kLongestName);
    }
    return {};
}

} // namespace

NameList parseNameList(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    NameList list;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (isBlank(line)) {
            continue;
        }
        if (std::string reason = problemWith(line); !reason.empty()) {
            list.problems.push_back({lineNumber, std::move(reason)});
        } else {
            list.names.emplace_back(line);
        }
    }
    return list;
}

} // namespace quorvale
