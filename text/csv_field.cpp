// SPDX-License-Identifier: MIT
#include "text/csv_field.h"

namespace quorvale {
namespace {

bool readAsFormula(std::string_view field) {
    return !field.empty() &&
           std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

} // namespace

std::string csvField(std::string_view field) {
    std::string text = readAsFormula(field) ? "'" + std::string(field) : std::string(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out.append(c == '"' ? 2 : 1, c);
    }
    return out.append(1, '"');
}

} // namespace quorvale
