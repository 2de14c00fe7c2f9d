// SPDX-License-Identifier: MIT
#include "reports/report_alternatives.h"

#include "text/text_encoding.h"

namespace quorvale {

std::string alternativesLine(const AuditedFont& audited) {
    const Alternatives& alternatives = audited.alternatives;
    std::string line = asOneLineField(audited.font.family.name);
    if (alternatives.typefaceClass.empty()) {
        return line.append(": not in the table of alternatives");
    }
    line.append(" (").append(alternatives.typefaceClass).append("): ");
    if (alternatives.offered.empty()) {
        return line.append("no free font of its class");
    }
    for (std::size_t i = 0; i < alternatives.offered.size(); ++i) {
        line.append(i == 0 ? "" : "; ").append(alternativeText(alternatives.offered[i]));
    }
    return line;
}

std::string alternativeText(const OfferedAlternative& alternative) {
    const FreeFont& font = alternative.font;
    std::string text = font.name;
    if (!font.otherNames.empty()) {
        text.append(" / ").append(font.otherNames.front());
    }
    text.append(" (").append(font.spdx);
    if (alternative.metricCompatible) {
        text.append(", metric-compatible");
    }
    if (alternative.installed.value_or(false)) {
        text.append(", installed");
    } else {
        text.append(whereToGetText(freeFontSource(font)));
    }
    return text.append(")");
}

std::string whereToGetText(const FreeFontSource& source) {
    switch (source.kind) {
    case FreeFontSource::Kind::DebianPackage:
        return source.where.empty() ? ", no Debian package" : ", Debian package " + source.where;
    case FreeFontSource::Kind::MakersPage:
        return source.where.empty() ? "" : ", from " + source.where;
    }
    return {};
}

std::string alternativesSection(const AuditReport& report) {
    const std::size_t licensed = report.count(Place::Licensed);
    if (licensed == 0) {
        return {};
    }
    std::string out = "\nFree alternatives to the fonts that need a licence (" +
                      std::to_string(licensed) + "):\n";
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
        return audited.alternatives.typefaceClass.empty() ? "" : "none";
    }
    std::string cell;
    for (const OfferedAlternative& alternative : audited.alternatives.offered) {
        cell.append(cell.empty() ? "" : "; ").append(alternative.font.name);
    }
    return cell;
}

} // namespace quorvale
