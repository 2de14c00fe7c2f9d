// SPDX-License-Identifier: MIT
#include "reports/report_alternatives.h"

#include "base/translation.h"
#include "text/text_encoding.h"

namespace quorvale {
namespace {

// The classes of catalogue/alternatives.txt, for the catalogues: English
// for Latin type, Simplified Chinese for Chinese type, each in the
// reader's words in a report (Taiwan's characters for Traditional).
[[maybe_unused]] constexpr const char* kTypefaceClasses[] = {
    NC_("typeface class", "sans"),    NC_("typeface class", "serif"),
    NC_("typeface class", "display"), NC_("typeface class", "script"),
    NC_("typeface class", "mono"),    NC_("typeface class", "黑"),
    NC_("typeface class", "宋/明"),   NC_("typeface class", "楷"),
    NC_("typeface class", "仿宋"),    NC_("typeface class", "圆"),
    NC_("typeface class", "手写"),    NC_("typeface class", "篆"),
    NC_("typeface class", "隶"),      NC_("typeface class", "魏碑"),
    NC_("typeface class", "行/草"),   NC_("typeface class", "美术/标题")};

// The class is known only at run time, so the lookup cannot mark its words for the catalogues.
// kTypefaceClasses does that: a new class needs an entry there, under the same context, to be
// translated.
std::string classWords(const std::string& typefaceClass) {
    return std::string(translatedMessage(messageLanguage(), "typeface class", typefaceClass));
}

} // namespace

std::string alternativesLine(const AuditedFont& audited) {
    const Alternatives& alternatives = audited.alternatives;
    const std::string name = asOneLineField(audited.font.family.name);
    // The empty class is tested before the empty offer: a font outside the table with nothing
    // offered would otherwise read as having no free font of its class, with nothing in the
    // brackets.
    if (alternatives.typefaceClass.empty()) {
        return tr("{0}: not in the table of alternatives", name);
    }
    if (alternatives.offered.empty()) {
        return tr("{0} ({1}): no free font of its class", name,
                  classWords(alternatives.typefaceClass));
    }
    std::string offered;
    for (std::size_t i = 0; i < alternatives.offered.size(); ++i) {
        const std::string text = alternativeText(alternatives.offered[i]);
        // The first alternative stands alone and each later one is joined through tr, so a
        // translation can choose its own separator.
        offered = i == 0 ? text : tr("{0}; {1}", offered, text);
    }
    return tr("{0} ({1}): {2}", name, classWords(alternatives.typefaceClass), offered);
}

std::string alternativeText(const OfferedAlternative& alternative) {
    const FreeFont& font = alternative.font;
    std::string text = font.name;
    // Just the first of the other names is shown, which keeps the entry short.
    if (!font.otherNames.empty()) {
        text.append(" / ").append(font.otherNames.front());
    }
    // Each piece added below brings its own leading comma, so any of them can be left out:
    // "OFL-1.1", then ", metric-compatible", then ", installed" gives "OFL-1.1, metric-compatible,
    // installed".
    std::string about = font.spdx;
    if (alternative.metricCompatible) {
        about += tr(", metric-compatible");
    }
    // `installed` may be unset; that counts as not installed, so the reader is told where to get
    // the font.
    if (alternative.installed.value_or(false)) {
        about += tr(", installed");
    } else {
        about += whereToGetText(freeFontSource(font));
    }
    return tr("{0} ({1})", text, about);
}

std::string whereToGetText(const FreeFontSource& source) {
    switch (source.kind) {
    case FreeFontSource::Kind::DebianPackage:
        return source.where.empty() ? tr(", no Debian package")
                                    : tr(", Debian package {0}", source.where);
    case FreeFontSource::Kind::MakersPage:
        return source.where.empty() ? "" : tr(", from {0}", source.where);
    }
    // Both kinds return above, so this is reached only by a value that is neither.
    return {};
}

std::string alternativesSection(const AuditReport& report) {
    // The heading's number comes from count() and the lines from the test in the loop; both go by
    // Place::Licensed and must change together.
    const std::size_t licensed = report.count(Place::Licensed);
    if (licensed == 0) {
        return {};
    }
    std::string out = tr("\nFree alternatives to the fonts that need a licence ({0}):\n", licensed);
    for (const AuditedFont& audited : report.fonts) {
        if (audited.place == Place::Licensed) {
            out.append(alternativesLine(audited)).append(1, '\n');
        }
    }
    return out;
}

std::string alternativesCell(const AuditedFont& audited) {
    if (audited.place != Place::Licensed) {
        return {};
    }
    if (audited.alternatives.offered.empty()) {
        // A font that needs a licence but has no class gets an empty cell, the same as one that
        // needs none. "none" and the "; " below do not go through tr, so the cell reads alike in
        // every language.
        return audited.alternatives.typefaceClass.empty() ? "" : "none";
    }
    std::string cell;
    for (const OfferedAlternative& alternative : audited.alternatives.offered) {
        cell.append(cell.empty() ? "" : "; ").append(alternative.font.name);
    }
    return cell;
}

} // namespace quorvale
