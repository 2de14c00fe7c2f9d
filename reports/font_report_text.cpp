// SPDX-License-Identifier: MIT
#include "audit/package_evidence.h"
#include "reports/font_report.h"
#include "reports/report_alternatives.h"
#include "reports/report_owned.h"
#include "text/display_width.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

void appendSection(std::string& out, std::string_view heading,
                   const std::vector<std::string>& lines) {
    out.append(heading).append(" (").append(std::to_string(lines.size())).append("):\n");
    for (const std::string& line : lines) {
        out.append(line).append(1, '\n');
    }
}

// The result lines hold the fonts' names as read: each is made one safe line.
std::vector<std::string> resultLines(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines) {
        shown.push_back(asOneLineField(line));
    }
    return shown;
}

// How one declaration reads in a line: its SPDX identifier, else the
// sentence that decided it (both sentences where two licences disagree),
// then why, where the verdict is not what they alone suggest and the
// family's reason (`said`) does not say it already.
std::string licenceLabel(const DeclaredLicence& licence, const std::string& said) {
    std::string label;
    if (!licence.spdx.empty()) {
        label = licence.spdx;
    } else if (!licence.basis.empty()) {
        label = "\"" + asOneLineText(licence.basis) + "\"";
        if (!licence.otherBasis.empty()) {
            label += " and \"" + asOneLineText(licence.otherBasis) + "\"";
        }
    } else {
        return "nothing declared";
    }
    if (!licence.reason.empty() && !said.starts_with(licence.reason)) {
        label += " (" + licence.reason + ")";
    }
    return label;
}

// How a package's licence reads: "package fonts-x: OFL-1.1", with the
// reason when it is not free.
std::string packageLabel(const PackageLicence& package) {
    std::string label = "package " + asOneLineField(package.package) + ": ";
    if (!package.spdx.empty()) {
        label += package.spdx;
    } else if (!package.licenceName.empty()) {
        label += "\"" + asOneLineText(package.licenceName) + "\"";
    } else {
        label += "no licence stated";
    }
    if (package.verdict != LicenceVerdict::Free && !package.reason.empty()) {
        label += " (" + package.reason + ")";
    }
    return label;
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
        line.append("; ").append(label);
    }
}

// Each different licence the family's faces declare, and what their
// packages say.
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
        line.append(i == 0 ? "" : " / ").append(labels[i]);
    }
    appendPackageLabels(line, font);
    // Who made it and why the verdict is what it is, in plain words.
    if (answer) {
        if (!answer->maker.empty()) {
            line.append(line.empty() ? "" : "; ").append("made by ").append(answer->maker);
        }
        line.append(line.empty() ? "" : "; ").append("why: ").append(asOneLineText(answer->reason));
    }
    return line;
}

struct UnlistedLine {
    std::string name; // as shown
    std::string licences;
};

// "name | licences", or the licences in a column after the longest name.
std::vector<std::string> laidOut(const std::vector<UnlistedLine>& lines, std::size_t nameColumns,
                                 TextLayout layout) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const UnlistedLine& line : lines) {
        std::string text = line.name;
        if (line.licences.empty()) { // a font known by name alone
            out.push_back(std::move(text));
            continue;
        }
        if (layout == TextLayout::Columns) {
            text.append(nameColumns - displayWidth(line.name) + 2, ' ');
        } else {
            text.append(" | ");
        }
        out.push_back(text.append(line.licences));
    }
    return out;
}

void appendUnlisted(std::string& out, const AuditReport& report, TextLayout layout) {
    const std::size_t unlisted = report.count(Place::Unlisted);
    out.append("Not in the licence database: ")
        .append(std::to_string(unlisted))
        .append(unlisted == 1 ? " font" : " fonts");
    if (unlisted == 0) {
        out.append(1, '\n');
        return;
    }
    out.append(", by the licence their files declare\n");
    std::size_t nameColumns = 0;
    for (const AuditedFont& audited : report.fonts) {
        if (audited.place == Place::Unlisted) {
            nameColumns =
                std::max(nameColumns, displayWidth(asOneLineField(audited.font.family.name)));
        }
    }
    for (const LicenceVerdict verdict :
         {LicenceVerdict::Free, LicenceVerdict::Restricted, LicenceVerdict::Unknown}) {
        std::vector<UnlistedLine> lines;
        for (const AuditedFont& audited : report.fonts) {
            if (audited.place == Place::Unlisted && declaredVerdict(audited.font) == verdict) {
                lines.push_back(
                    {asOneLineField(audited.font.family.name), unlistedLicences(audited.font)});
            }
        }
        if (!lines.empty()) {
            out.append(1, '\n');
            appendSection(out, verdictName(verdict), laidOut(lines, nameColumns, layout));
        }
    }
}

} // namespace

std::string formatText(const AuditReport& report, TextLayout layout) {
    std::string out;
    appendSection(out, "Licence needed for commercial use", resultLines(report.lists.licensed));
    out.append(1, '\n');
    appendSection(out, "Free for commercial use or status unknown", resultLines(report.lists.free));
    out.append(1, '\n');
    appendUnlisted(out, report, layout);
    out.append(alternativesSection(report));
    out.append(ownedLicencesSection(report, layout));
    return out;
}

std::string formatReport(const AuditReport& report, ReportFormat format, TextLayout layout) {
    switch (format) {
    case ReportFormat::Json:
        return formatJson(report);
    case ReportFormat::Csv:
        return formatCsv(report);
    case ReportFormat::Text:
        break;
    }
    return formatText(report, layout);
}

} // namespace quorvale
