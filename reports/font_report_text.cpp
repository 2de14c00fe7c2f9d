// SPDX-License-Identifier: MIT
#include "audit/package_evidence.h"
#include "base/translation.h"
#include "catalogue/record_line.h"
#include "reports/font_report.h"
#include "reports/report_alternatives.h"
#include "reports/report_owned.h"
#include "text/display_width.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <array>

namespace quorvale {
namespace {

// How one declaration reads in a line: its SPDX identifier, else the
// sentence that decided it (both sentences where two licences disagree),
// then why, where the verdict is not what they alone suggest and the
// family's reason (`said`) does not say it already.
std::string licenceLabel(const DeclaredLicence& licence, const std::string& said) {
    std::string label;
    if (!licence.spdx.empty()) {
        label = licence.spdx;
    } else if (!licence.basis.empty()) {
        label = licence.otherBasis.empty() ? tr("\"{0}\"", asOneLineText(licence.basis))
                                           : tr("\"{0}\" and \"{1}\"", asOneLineText(licence.basis),
                                                asOneLineText(licence.otherBasis));
    } else {
        return tr("nothing declared");
    }
    if (!licence.reason.empty() && !said.starts_with(licence.reason)) {
        label = tr("{0} ({1})", label, translatedLine(licence.reason));
    }
    return label;
}

// How a package's licence reads: "package fonts-x: OFL-1.1", with the
// reason when it is not free.
std::string packageLabel(const PackageLicence& package) {
    std::string licence = !package.spdx.empty() ? package.spdx
                          : !package.licenceName.empty()
                              ? tr("\"{0}\"", asOneLineText(package.licenceName))
                              : tr("no licence stated");
    if (package.verdict != LicenceVerdict::Free && !package.reason.empty()) {
        licence = tr("{0} ({1})", licence, translatedLine(package.reason));
    }
    return tr("package {0}: {1}", asOneLineField(package.package), licence);
}

void appendPackageLabels(std::string& line, const ScannedFont& font) {
    std::vector<std::string> labels;
    for (const FaceSource& face : font.faces) {
        if (face.package) {
            std::string label = packageLabel(*face.package);
            if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
                labels.push_back(std::move(label));
            }
        }
    }
    for (const std::string& label : labels) {
        line = tr("{0}; {1}", line, label);
    }
}

// Each different licence the family's faces declare, what their packages
// say and who made it, quoted in full.
std::string unlistedLicences(const ScannedFont& font) {
    const std::optional<LicenceAnswer> answer = licenceAnswerOf(font);
    const std::string said = answer ? answer->reason : std::string();
    std::vector<std::string> labels;
    for (const FaceSource& face : font.faces) {
        std::string label = licenceLabel(face.licence, said);
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
            labels.push_back(std::move(label));
        }
    }
    std::string line;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        line = i == 0 ? labels[i] : tr("{0} / {1}", line, labels[i]);
    }
    appendPackageLabels(line, font);
    // Who made it, where known; why the verdict is what it is stands in the
    // family's own line.
    if (answer && !answer->maker.empty()) {
        const std::string maker = tr("made by {0}", answer->maker);
        line = line.empty() ? maker : tr("{0}; {1}", line, maker);
    }
    return line;
}

// Where the text report lists a font: what the database says of it, else
// what its files (and packages, and maker) say. The database's 未知 is
// unknown, never free.
enum class Standing { NeedsLicence, Restricted, Unknown, Free };

Standing standingOf(const AuditedFont& audited) {
    switch (audited.place) {
    case Place::Licensed:
        return Standing::NeedsLicence;
    case Place::Free:
        return audited.status == kFreeStatus ? Standing::Free : Standing::Unknown;
    case Place::Unlisted:
        break;
    }
    switch (declaredVerdict(audited.font)) {
    case LicenceVerdict::Free:
        return Standing::Free;
    case LicenceVerdict::Restricted:
        return Standing::Restricted;
    case LicenceVerdict::Unknown:
        break;
    }
    return Standing::Unknown;
}

// Each heading names exactly what stands under it.
std::string headingOf(Standing standing, std::size_t count) {
    const std::string number = std::to_string(count);
    switch (standing) {
    case Standing::NeedsLicence:
        return tr("Needs a licence, by the licence database ({0}):\n", number);
    case Standing::Restricted:
        return tr("Restricted by what their files or makers say ({0}):\n", number);
    case Standing::Unknown:
        return tr("Licence unknown ({0}):\n", number);
    case Standing::Free:
        break;
    }
    return tr("Free for commercial use ({0}):\n", number);
}

// A reason longer than this many columns is cut, so that each family keeps
// to one line at a terminal; --verbose and JSON give it whole.
constexpr std::size_t kReasonColumns = 90;

std::string shortened(const std::string& text, std::size_t columns) {
    if (displayWidth(text) <= columns) {
        return text;
    }
    std::size_t width = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        width += displayWidth(std::string_view(text).substr(end, next - end));
        if (width + 1 > columns) {
            break;
        }
        end = next;
    }
    return text.substr(0, end) + "…";
}

struct FamilyLine {
    std::string name;    // as shown
    std::string verdict; // the database's status, or the files' verdict
    std::string reason;  // at most one line
    std::string details; // in full, for --verbose
};

FamilyLine familyLine(const AuditedFont& audited, bool verbose) {
    FamilyLine line{asOneLineField(audited.font.family.name), {}, {}, {}};
    if (audited.place != Place::Unlisted) {
        line.verdict = audited.status;
        line.reason = tr("in the licence database as {0}", audited.recordName);
        return line;
    }
    line.verdict = verdictWords(declaredVerdict(audited.font));
    const std::optional<LicenceAnswer> answer = licenceAnswerOf(audited.font);
    const std::string reason =
        answer ? asOneLineText(translatedLine(answer->reason)) : std::string();
    line.reason = reason.empty() ? tr("nothing declared")
                  : verbose      ? reason
                                 : shortened(reason, kReasonColumns);
    if (verbose) {
        line.details = unlistedLicences(audited.font);
    }
    return line;
}

// The verdict and reason in columns after the longest name and verdict, or
// behind " | ".
std::string laidOut(const FamilyLine& line, std::size_t nameColumns, std::size_t verdictColumns,
                    TextLayout layout) {
    std::string text = line.name;
    if (layout == TextLayout::Columns) {
        text.append(nameColumns - displayWidth(line.name) + 2, ' ')
            .append(line.verdict)
            .append(verdictColumns - displayWidth(line.verdict) + 2, ' ')
            .append(line.reason);
    } else {
        text.append(" | ").append(line.verdict).append(" | ").append(line.reason);
    }
    text.append(1, '\n');
    if (!line.details.empty()) {
        text.append("    ").append(line.details).append(1, '\n');
    }
    return text;
}

} // namespace

std::string fontsSummary(const AuditReport& report) {
    std::array<std::size_t, 4> counts{};
    for (const AuditedFont& audited : report.fonts) {
        ++counts[static_cast<std::size_t>(standingOf(audited))];
    }
    return tr("Fonts: {0} ({1} not in the licence database, judged by their files); needs a "
              "licence: {2}; restricted: {3}; licence unknown: {4}; free: {5}.",
              report.fonts.size(), report.count(Place::Unlisted), counts[0], counts[1], counts[2],
              counts[3]);
}

std::string verdictWords(LicenceVerdict verdict) {
    switch (verdict) {
    case LicenceVerdict::Free:
        return trc("verdict", "free");
    case LicenceVerdict::Restricted:
        return trc("verdict", "restricted");
    case LicenceVerdict::Unknown:
        break;
    }
    return trc("verdict", "unknown");
}

std::string formatText(const AuditReport& report, TextLayout layout, bool verbose) {
    std::array<std::vector<FamilyLine>, 4> sections;
    std::size_t nameColumns = 0;
    std::size_t verdictColumns = 0;
    for (const AuditedFont& audited : report.fonts) {
        FamilyLine line = familyLine(audited, verbose);
        nameColumns = std::max(nameColumns, displayWidth(line.name));
        verdictColumns = std::max(verdictColumns, displayWidth(line.verdict));
        sections[static_cast<std::size_t>(standingOf(audited))].push_back(std::move(line));
    }
    // At the top and again at the end, in sight whichever end a reader sees.
    const std::string summary = fontsSummary(report) + "\n";
    std::string out = summary;
    for (const Standing standing :
         {Standing::NeedsLicence, Standing::Restricted, Standing::Unknown, Standing::Free}) {
        const std::vector<FamilyLine>& lines = sections[static_cast<std::size_t>(standing)];
        if (lines.empty()) {
            continue; // no heading over nothing
        }
        out.append(1, '\n').append(headingOf(standing, lines.size()));
        for (const FamilyLine& line : lines) {
            out.append(laidOut(line, nameColumns, verdictColumns, layout));
        }
    }
    out.append(alternativesSection(report));
    out.append(ownedLicencesSection(report, layout));
    return out.append(1, '\n').append(summary);
}

} // namespace quorvale
