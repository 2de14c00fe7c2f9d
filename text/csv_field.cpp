// SPDX-License-Identifier: MIT
#include "text/csv_field.h"

#include <algorithm>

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

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out.append(i == 0 ? "" : ",").append(csvField(fields[i]));
    }
    out.append("\r\n");
}

std::variant<std::vector<CsvRecord>, CsvMistake> readCsvRecords(std::string_view text) {
    std::vector<CsvRecord> records;
    std::size_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        CsvRecord record{line, {}};
        std::string cell;
        bool ended = false;
        while (!ended) {
            if (at < text.size() && text[at] == '"') {
                const std::size_t opened = line;
                ++at;
                while (true) {
                    if (at >= text.size()) {
                        return CsvMistake{opened, "a quoted cell is never closed (expected a "
                                                  "closing \")"};
                    }
                    const char c = text[at++];
                    if (c == '"') {
                        if (at < text.size() && text[at] == '"') {
                            cell.push_back('"');
                            ++at;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') {
                        ++line;
                    }
                    cell.push_back(c);
                }
                if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                    return CsvMistake{line, "text after a quoted cell (expected a comma or the "
                                            "end of the line after the closing \")"};
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r' &&
                       text[at] != '\n') {
                    cell.push_back(text[at++]);
                }
            }
            record.cells.push_back(std::move(cell));
            cell.clear();
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            ended = true;
            if (at < text.size() && text[at] == '\r') {
                ++at;
            }
            if (at < text.size() && text[at] == '\n') {
                ++at;
            }
            ++line;
        }
        const bool blank = std::all_of(record.cells.begin(), record.cells.end(),
                                       [](const std::string& c) { return c.empty(); });
        if (!blank) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

} // namespace quorvale
