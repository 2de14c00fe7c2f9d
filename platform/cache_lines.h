// SPDX-License-Identifier: MIT
#pragma once
// The line format the kept caches of the installed fonts share: one record
// a line, its fields separated by tabs, neither of which can be in a path
// Windows allows or in a name as read (control characters are replaced).

#include "platform/font_file_cache.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::cache_lines {

// A line's fields, without a vector of its own: a cache holds thousands.
struct Fields {
    std::array<std::string_view, 4> at{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    std::string_view operator[](std::size_t i) const { return at[i]; }
    std::string_view front() const { return at[0]; }
};

// Nothing when the line has more fields than any record.
inline std::optional<Fields> fieldsOf(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        if (fields.count == fields.at.size()) {
            return std::nullopt;
        }
        const std::size_t tab = line.find('\t', start);
        fields.at[fields.count++] = line.substr(start, tab - start);
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

template <class Number> std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

inline bool hasSeparator(std::string_view text) {
    return text.find_first_of("\t\n\r") != std::string_view::npos;
}

// A "lists" record: when each list of installed files last changed.
inline bool addTimes(const Fields& fields, std::vector<std::int64_t>& times) {
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const auto time = numberOf<std::int64_t>(fields[i]);
        if (!time) {
            return false;
        }
        times.push_back(*time);
    }
    return true;
}

// A "folder" record: a folder of installed files and when it was written.
inline bool addFolder(const Fields& fields, std::vector<CachedFolder>& folders) {
    const auto written = fields.size() == 3 ? numberOf<std::int64_t>(fields[1]) : std::nullopt;
    if (!written || fields[2].empty()) {
        return false;
    }
    folders.push_back({std::string(fields[2]), *written});
    return true;
}

// Every cache starts the same way: its header line (its name and version),
// then its head, what tells whether what it keeps still holds: when each
// list of installed files last changed ("lists"), the folders of the files
// ("folder"), and a digest of what the font system listed, in a record of
// the cache's own name.
struct Format {
    std::string_view header;
    std::string_view digestRecord;
};

struct Head {
    std::vector<std::int64_t>* listsChanged;
    std::vector<CachedFolder>* folders;
    std::uint64_t* digest;
};

// The header line and the head. A folder whose path is empty or would split
// a record is left out, and false given: a cache that needs every folder
// is then not kept.
inline bool appendHead(std::string& text, Format format,
                       const std::vector<std::int64_t>& listsChanged,
                       const std::vector<CachedFolder>& folders, std::uint64_t digest) {
    text.append(format.header).append("\nlists");
    for (const std::int64_t time : listsChanged) {
        text += '\t' + std::to_string(time);
    }
    text += '\n';
    bool whole = true;
    for (const CachedFolder& folder : folders) {
        if (folder.path.empty() || hasSeparator(folder.path)) {
            whole = false;
            continue;
        }
        text += "folder\t" + std::to_string(folder.written) + '\t' + folder.path + '\n';
    }
    text.append(format.digestRecord).append("\t" + std::to_string(digest) + '\n');
    return whole;
}

// One record of the head into `head`; nothing when `fields` is no such
// record, false when it is one but not whole.
inline std::optional<bool> addedToHead(const Fields& fields, Format format, const Head& head) {
    const std::string_view kind = fields.front();
    if (kind == "lists") {
        return addTimes(fields, *head.listsChanged);
    }
    if (kind == "folder") {
        return addFolder(fields, *head.folders);
    }
    if (kind == format.digestRecord) {
        const auto digest = fields.size() == 2 ? numberOf<std::uint64_t>(fields[1]) : std::nullopt;
        *head.digest = digest.value_or(0);
        return digest.has_value();
    }
    return std::nullopt;
}

// Reads the records of `text` after its header line, up to the "end" line,
// which must end the text: the head's into `head`, each after them handed
// to `addLine` (false: not a record of this version). False when the text
// is not whole.
template <class AddLine>
bool readRecords(std::string_view text, Format format, const Head& head, AddLine addLine) {
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != format.header) {
        return false;
    }
    bool inHead = true;
    std::size_t start = headerEnd + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            return false; // cut short
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line == "end") {
            return start == text.size();
        }
        const std::optional<Fields> fields = fieldsOf(line);
        if (!fields) {
            return false;
        }
        if (const std::optional<bool> added = addedToHead(*fields, format, head)) {
            if (!inHead || !*added) {
                return false;
            }
            continue;
        }
        inHead = false;
        if (!addLine(*fields)) {
            return false;
        }
    }
    return false;
}

} // namespace quorvale::cache_lines
