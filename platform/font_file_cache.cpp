// SPDX-License-Identifier: MIT
// One record a line, its fields separated by tabs: neither can be in a path
// Windows allows or in a name as read (control characters are replaced).
//   quorvale-font-file-cache 1
//   lists <time> <time>...
//   folder <written> <path>
//   listed <digest>
//   file <size> <written> <path>
//   face <index>
//   legacy <name>
//   other <name>
//   end

#include "platform/font_file_cache.h"

#include <array>
#include <charconv>

namespace quorvale {
namespace {

constexpr std::string_view kHeader = "quorvale-font-file-cache 1";

// A line's fields, without a vector of its own: a cache holds thousands.
struct Fields {
    std::array<std::string_view, 4> at{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    std::string_view operator[](std::size_t i) const { return at[i]; }
    std::string_view front() const { return at[0]; }
};

// Nothing when the line has more fields than any record.
std::optional<Fields> fieldsOf(std::string_view line) {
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

bool hasSeparator(std::string_view text) {
    return text.find_first_of("\t\n\r") != std::string_view::npos;
}

// One line of the file; false when it is not one this version writes.
bool addLine(std::string_view line, FontFileCache& cache) {
    const std::optional<Fields> parsed = fieldsOf(line);
    if (!parsed) {
        return false;
    }
    const Fields& fields = *parsed;
    const std::string_view kind = fields.front();
    if (kind == "lists") {
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const auto time = numberOf<std::int64_t>(fields[i]);
            if (!time) {
                return false;
            }
            cache.listsChanged.push_back(*time);
        }
        return true;
    }
    if (kind == "folder" && fields.size() == 3) {
        const auto written = numberOf<std::int64_t>(fields[1]);
        if (!written || fields[2].empty() || !cache.files.empty()) {
            return false;
        }
        cache.folders.push_back({std::string(fields[2]), *written});
        return true;
    }
    if (kind == "listed" && fields.size() == 2 && cache.files.empty()) {
        const auto digest = numberOf<std::uint64_t>(fields[1]);
        if (!digest) {
            return false;
        }
        cache.listed = *digest;
        return true;
    }
    if (kind == "file" && fields.size() == 4) {
        const auto size = numberOf<std::uint64_t>(fields[1]);
        const auto written = numberOf<std::int64_t>(fields[2]);
        if (!size || !written || fields[3].empty()) {
            return false;
        }
        cache.files.push_back({std::string(fields[3]), {*size, *written}, {}});
        return true;
    }
    if (cache.files.empty() || fields.size() != 2) {
        return false;
    }
    CachedFontFile& file = cache.files.back();
    if (kind == "face") {
        const auto index = numberOf<long>(fields[1]);
        if (!index || *index < 0) {
            return false;
        }
        file.faces.push_back({{file.path, *index}, {}, {}});
        return true;
    }
    if (file.faces.empty() || fields[1].empty()) {
        return false;
    }
    if (kind == "legacy") {
        file.faces.back().legacyFamilies.emplace_back(fields[1]);
        return true;
    }
    if (kind == "other") {
        file.faces.back().otherFamilies.emplace_back(fields[1]);
        return true;
    }
    return false;
}

} // namespace

std::string serialisedFontFileCache(const FontFileCache& cache) {
    std::string text(kHeader);
    text += "\nlists";
    for (const std::int64_t time : cache.listsChanged) {
        text += '\t' + std::to_string(time);
    }
    text += '\n';
    for (const CachedFolder& folder : cache.folders) {
        if (!hasSeparator(folder.path)) {
            text += "folder\t" + std::to_string(folder.written) + '\t' + folder.path + '\n';
        }
    }
    text += "listed\t" + std::to_string(cache.listed) + '\n';
    for (const CachedFontFile& file : cache.files) {
        if (hasSeparator(file.path)) {
            continue;
        }
        text += "file\t" + std::to_string(file.stamp.size) + '\t' +
                std::to_string(file.stamp.written) + '\t' + file.path + '\n';
        for (const InstalledFace& face : file.faces) {
            text += "face\t" + std::to_string(face.location.index) + '\n';
            for (const auto& [kind, names] :
                 {std::pair{"legacy\t", &face.legacyFamilies}, {"other\t", &face.otherFamilies}}) {
                for (const std::string& name : *names) {
                    if (!name.empty() && !hasSeparator(name)) {
                        text += kind + name + '\n';
                    }
                }
            }
        }
    }
    text += "end\n";
    return text;
}

std::optional<FontFileCache> parsedFontFileCache(std::string_view text) {
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != kHeader) {
        return std::nullopt;
    }
    FontFileCache cache;
    std::size_t start = headerEnd + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            return std::nullopt; // cut short
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line == "end") {
            return start == text.size() ? std::optional(std::move(cache)) : std::nullopt;
        }
        if (!addLine(line, cache)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace quorvale
