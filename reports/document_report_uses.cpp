// SPDX-License-Identifier: MIT
#include "reports/document_report_uses.h"

#include "base/translation.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <map>
#include <vector>

namespace quorvale {
namespace {

// A text report names this many places of one kind, then counts the rest.
constexpr std::size_t kPlacesShown = 5;

// Forms the English plural of a kind by changing its first word alone. A count of zero takes the
// plural too. A final "y" becomes "ies" without a look at the letter before it, which suits the
// kinds in kUseKinds. The result is also the message PartWords::kind() looks up, so a new kind
// needs both its forms in that list.
std::string plural(std::string_view kind, std::size_t count) {
    if (count == 1) {
        return std::string(kind);
    }
    // "story" -> "stories", "table in story" -> "tables in story"
    const std::size_t space = kind.find(' ');
    // With no space, the position is npos and this takes the whole kind. Otherwise the tail keeps
    // its leading space, so the parts join without adding one.
    const std::string_view head = kind.substr(0, space);
    const std::string tail = space == std::string_view::npos ? "" : std::string(kind.substr(space));
    if (head.ends_with('y')) {
        return std::string(head.substr(0, head.size() - 1)) + "ies" + tail;
    }
    return std::string(head) + "s" + tail;
}

// The kinds of place a designer's file uses a font in, one and many, for
// the catalogues; CSV keeps the English.
[[maybe_unused]] constexpr const char* kUseKinds[] = {
    NC_("use kind", "layer"),           NC_("use kind", "layers"),
    NC_("use kind", "story"),           NC_("use kind", "stories"),
    NC_("use kind", "table in story"),  NC_("use kind", "tables in story"),
    NC_("use kind", "paragraph style"), NC_("use kind", "paragraph styles"),
    NC_("use kind", "character style"), NC_("use kind", "character styles"),
    NC_("use kind", "object style"),    NC_("use kind", "object styles"),
    NC_("use kind", "table style"),     NC_("use kind", "table styles"),
    NC_("use kind", "cell style"),      NC_("use kind", "cell styles")};

// The words of a part: in English for CSV, else in the reader's words.
struct PartWords {
    // Set once for all the parts of a font, so that one cell or detail does not mix English with
    // the reader's language.
    bool inReadersWords;

    std::string kind(std::string_view kind, std::size_t count) const {
        // The plural is formed in English first because the catalogue is asked for the finished
        // form, not for the singular and a count.
        const std::string english = plural(kind, count);
        return inReadersWords
                   ? std::string(translatedMessage(messageLanguage(), "use kind", english))
                   : english;
    }
    // What the document recorded of the font: "installed", "missing".
    std::string recordedStatus(const std::string& status) const {
        return inReadersWords
                   ? std::string(translatedMessage(messageLanguage(), "recorded status", status))
                   : status;
    }
    // Where the name came from, formed in English by the document's reader:
    // one source, or several joined by ", " ("the %%DocumentSuppliedResources
    // comment, an embedded font (%%BeginResource)"), each translated.
    std::string nameSource(const std::string& sources) const {
        if (!inReadersWords) {
            return sources;
        }
        std::string out;
        std::size_t at = 0;
        while (at <= sources.size()) {
            // The end is held to the length of the string when no separator is left. Left as npos,
            // adding 2 to it would wrap round to 1 and the loop would never finish. For "a, b" the
            // ends are 1 and 4, and the next start, 6, lies past the length and stops the loop.
            const std::size_t end = std::min(sources.find(", ", at), sources.size());
            const std::string one = translatedLine(sources.substr(at, end - at));
            out = out.empty() ? one : tr("{0}, {1}", out, one);
            at = end + 2;
        }
        return out;
    }
};

// Gives the parts without separators between them, in a fixed order: uses, recorded status, source
// of the name, packed file, need to open. The text report and the CSV cell both take them from
// here and differ only in language and joining.
std::vector<std::string> useParts(const documents::DocumentFont& font, const PartWords& words) {
    std::vector<std::string> parts;
    // The kinds in the order first met, each with its places.
    std::vector<std::string> kinds;
    std::map<std::string, std::vector<std::string>> places;
    for (const documents::FontUse& use : font.uses) {
        // Must run before places[use.kind] below, which creates the entry and would make every
        // kind look already met. The separate list is needed because the map sorts its keys.
        if (places.find(use.kind) == places.end()) {
            kinds.push_back(use.kind);
        }
        // Stories are named bare, the names of other kinds stand in quotes: story u123, but layer
        // "Title".
        std::string place = use.kind == "story" || use.kind == "table in story"
                                ? asOneLineField(use.name)
                                : "\"" + asOneLineField(use.name) + "\"";
        if (use.rasterised) {
            place = trIf(words.inReadersWords, "{0} (rasterised)", place);
        }
        places[use.kind].push_back(std::move(place));
    }
    for (const std::string& kind : kinds) {
        const std::vector<std::string>& shown = places[kind];
        std::string named;
        for (std::size_t i = 0; i < shown.size() && i < kPlacesShown; ++i) {
            named = i == 0 ? shown[i] : trIf(words.inReadersWords, "{0}, {1}", named, shown[i]);
        }
        // Seven layers give five names and "and 2 more". The limit holds for the CSV cell as well,
        // since it is built here; addFontUseMembers() writes every use.
        if (shown.size() > kPlacesShown) {
            named =
                trIf(words.inReadersWords, "{0} and {1} more", named, shown.size() - kPlacesShown);
        }
        // The count is that of all the places, not of those named, so the plural is right for the
        // whole.
        parts.push_back(
            trIf(words.inReadersWords, "{0} {1}", words.kind(kind, shown.size()), named));
    }
    if (!font.recordedStatus.empty()) {
        parts.push_back(trIf(words.inReadersWords, "recorded as {0}",
                             asOneLineField(words.recordedStatus(font.recordedStatus))));
    }
    if (!font.nameSource.empty()) {
        parts.push_back(trIf(words.inReadersWords, "name from {0}",
                             asOneLineField(words.nameSource(font.nameSource))));
    }
    // Left out where the file's name equals the font's, as it would say nothing new. The JSON
    // gives it whenever there is one.
    if (font.packagedFile && *font.packagedFile != font.name) {
        parts.push_back(
            trIf(words.inReadersWords, "packed as {0}", asOneLineField(*font.packagedFile)));
    }
    if (!font.neededToOpen) {
        parts.push_back(trIf(words.inReadersWords, "not needed to open the file"));
    }
    return parts;
}

} // namespace

std::string fontUseDetails(const documents::DocumentFont& font) {
    std::string out;
    // The separator goes before the first part too, because the result is appended to details that
    // already hold text.
    for (const std::string& part : useParts(font, PartWords{true})) {
        out.append(tr("; {0}", part));
    }
    return out;
}

std::string fontUseCell(const documents::DocumentFont& font) {
    std::string out;
    for (const std::string& part : useParts(font, PartWords{false})) {
        out.append(out.empty() ? "" : "; ").append(part);
    }
    return out;
}

// Values go in as the document gives them, with no translation, no cleaning to one line and no
// limit on their number. Members with nothing to say are left out rather than written empty.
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
    // Written only when false, so a reader of the JSON must take its absence as true.
    if (!font.neededToOpen) {
        out["neededToOpen"] = false;
    }
}

} // namespace quorvale
