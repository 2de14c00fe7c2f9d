// SPDX-License-Identifier: MIT
// One record a line, its fields separated by tabs (platform/cache_lines.h):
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

#include "platform/cache_lines.h"

namespace quorvale {
namespace {

constexpr cache_lines::Format kFormat{"quorvale-font-file-cache 1", "listed"};

// One line of the file; false when it is not one this version writes.
bool addLine(const cache_lines::Fields& fields, FontFileCache& cache) {
    const std::string_view kind = fields.front();
    if (kind == "file" && fields.size() == 4) {
        const auto size = cache_lines::numberOf<std::uint64_t>(fields[1]);
        const auto written = cache_lines::numberOf<std::int64_t>(fields[2]);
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
        const auto index = cache_lines::numberOf<long>(fields[1]);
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
    std::string text;
    // What would split a record is left out here, as in the files' records.
    cache_lines::appendHead(text, kFormat, cache.listsChanged, cache.folders, cache.listed);
    for (const CachedFontFile& file : cache.files) {
        if (cache_lines::hasSeparator(file.path)) {
            continue;
        }
        text += "file\t" + std::to_string(file.stamp.size) + '\t' +
                std::to_string(file.stamp.written) + '\t' + file.path + '\n';
        for (const InstalledFace& face : file.faces) {
            text += "face\t" + std::to_string(face.location.index) + '\n';
            for (const auto& [kind, names] :
                 {std::pair{"legacy\t", &face.legacyFamilies}, {"other\t", &face.otherFamilies}}) {
                for (const std::string& name : *names) {
                    if (!name.empty() && !cache_lines::hasSeparator(name)) {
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
    FontFileCache cache;
    const bool whole = cache_lines::readRecords(
        text, kFormat, {&cache.listsChanged, &cache.folders, &cache.listed},
        [&cache](const cache_lines::Fields& fields) { return addLine(fields, cache); });
    return whole ? std::optional(std::move(cache)) : std::nullopt;
}

} // namespace quorvale
