// SPDX-License-Identifier: MIT
#include "reports/document_report_uses.h"

#include "text/text_encoding.h"

#include <map>
#include <vector>

namespace quorvale {
namespace {

// A text report names this many places of one kind, then counts the rest.
constexpr std::size_t kPlacesShown = 5;

std::string plural(std::string_view kind, std::size_t count) {
    if (count == 1) {
        return std::string(kind);
    }
    // "story" -> "stories", "table in story" -> "tables in story"
    const std::size_t space = kind.find(' ');
    const std::string_view head = kind.substr(0, space);
    const std::string tail = space == std::string_view::npos ? "" : std::string(kind.substr(space));
    if (head.ends_with('y')) {
        return std::string(head.substr(0, head.size() - 1)) + "ies" + tail;
    }
    return std::string(head) + "s" + tail;
}

std::vector<std::string> useParts(const documents::DocumentFont& font) {
    std::vector<std::string> parts;
    // The kinds in the order first met, each with its places.
    std::vector<std::string> kinds;
    std::map<std::string, std::vector<std::string>> places;
    for (const documents::FontUse& use : font.uses) {
        if (places.find(use.kind) == places.end()) {
            kinds.push_back(use.kind);
        }
        std::string place = use.kind == "story" || use.kind == "table in story"
                                ? asOneLineField(use.name)
                                : "\"" + asOneLineField(use.name) + "\"";
        if (use.rasterised) {
            place += " (rasterised)";
        }
        places[use.kind].push_back(std::move(place));
    }
    for (const std::string& kind : kinds) {
        const std::vector<std::string>& shown = places[kind];
        std::string part = plural(kind, shown.size()) + " ";
        for (std::size_t i = 0; i < shown.size() && i < kPlacesShown; ++i) {
            part.append(i == 0 ? "" : ", ").append(shown[i]);
        }
        if (shown.size() > kPlacesShown) {
            part.append(" and ")
                .append(std::to_string(shown.size() - kPlacesShown))
                .append(" more");
        }
        parts.push_back(std::move(part));
    }
    if (!font.recordedStatus.empty()) {
        parts.push_back("recorded as " + asOneLineField(font.recordedStatus));
    }
    if (!font.nameSource.empty()) {
        parts.push_back("name from " + asOneLineField(font.nameSource));
    }
    if (font.packagedFile && *font.packagedFile != font.name) {
        parts.push_back("packed as " + asOneLineField(*font.packagedFile));
    }
    if (!font.neededToOpen) {
        parts.emplace_back("not needed to open the file");
    }
    return parts;
}

} // namespace

std::string fontUseDetails(const documents::DocumentFont& font) {
    std::string out;
    for (const std::string& part : useParts(font)) {
        out.append("; ").append(part);
    }
    return out;
}

std::string fontUseCell(const documents::DocumentFont& font) {
    std::string out;
    for (const std::string& part : useParts(font)) {
        out.append(out.empty() ? "" : "; ").append(part);
    }
    return out;
}

void addFontUseMembers(nlohmann::ordered_json& out, const documents::DocumentFont& font) {
    if (!font.uses.empty()) {
        nlohmann::ordered_json uses = nlohmann::ordered_json::array();
        for (const documents::FontUse& use : font.uses) {
            uses.push_back(
                {{"kind", use.kind}, {"name", use.name}, {"rasterised", use.rasterised}});
        }
        out["uses"] = std::move(uses);
    }
    if (!font.recordedStatus.empty()) {
        out["recordedStatus"] = font.recordedStatus;
    }
    if (!font.nameSource.empty()) {
        out["nameSource"] = font.nameSource;
    }
    if (font.packagedFile) {
        out["packagedFile"] = *font.packagedFile;
    }
    if (!font.neededToOpen) {
        out["neededToOpen"] = false;
    }
}

} // namespace quorvale
