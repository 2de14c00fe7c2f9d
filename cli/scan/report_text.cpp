// SPDX-License-Identifier: MIT
#include "cli/scan/package_evidence.h"
#include "cli/scan/report_alternatives.h"
#include "cli/scan/report_formats.h"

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

// How one declaration reads in a line: its SPDX identifier, else the
// sentence that decided it (both sentences where two licences disagree),
// then why, where the verdict is not what they alone suggest.
std::string licenceLabel(const DeclaredLicence& licence) {
    std::string label;
    if (!licence.spdx.empty()) {
        label = licence.spdx;
    } else if (!licence.basis.empty()) {
        label = "\"" + oneLineText(licence.basis) + "\"";
        if (!licence.otherBasis.empty()) {
            label += " and \"" + oneLineText(licence.otherBasis) + "\"";
        }
    } else {
        return "nothing declared";
    }
    if (!licence.reason.empty()) {
        label += " (" + licence.reason + ")";
    }
    return label;
}

// How a package's licence reads: "package fonts-x: OFL-1.1", with the
// reason when it is not free.
std::string packageLabel(const PackageLicence& package) {
    std::string label = "package " + package.package + ": ";
    if (!package.spdx.empty()) {
        label += package.spdx;
    } else if (!package.licenceName.empty()) {
        label += "\"" + package.licenceName + "\"";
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

// The family's name, each different licence its faces declare, and what
// their packages say.
std::string unlistedLine(const ScannedFont& font) {
    std::vector<std::string> labels;
    for (const FaceSource& face : font.faces) {
        std::string label = licenceLabel(face.licence);
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
            labels.push_back(std::move(label));
        }
    }
    std::string line = font.family.name;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        line.append(i == 0 ? " " : " / ").append(labels[i]);
    }
    appendPackageLabels(line, font);
    return line;
}

void appendUnlisted(std::string& out, const AuditReport& report) {
    const std::size_t unlisted = report.count(Place::Unlisted);
    out.append("Not in the licence database: ")
        .append(std::to_string(unlisted))
        .append(unlisted == 1 ? " font" : " fonts");
    if (unlisted == 0) {
        out.append(1, '\n');
        return;
    }
    out.append(", by the licence their files declare\n");
    for (const LicenceVerdict verdict :
         {LicenceVerdict::Free, LicenceVerdict::Restricted, LicenceVerdict::Unknown}) {
        std::vector<std::string> lines;
        for (const AuditedFont& audited : report.fonts) {
            if (audited.place == Place::Unlisted && declaredVerdict(audited.font) == verdict) {
                lines.push_back(unlistedLine(audited.font));
            }
        }
        if (!lines.empty()) {
            out.append(1, '\n');
            appendSection(out, verdictName(verdict), lines);
        }
    }
}

} // namespace

std::string formatText(const AuditReport& report) {
    std::string out;
    appendSection(out, "Licence needed for commercial use", report.lists.licensed);
    out.append(1, '\n');
    appendSection(out, "Free for commercial use or status unknown", report.lists.free);
    out.append(1, '\n');
    appendUnlisted(out, report);
    out.append(alternativesSection(report));
    return out;
}

std::string formatReport(const AuditReport& report, ReportFormat format) {
    switch (format) {
    case ReportFormat::Json:
        return formatJson(report);
    case ReportFormat::Csv:
        return formatCsv(report);
    case ReportFormat::Text:
        break;
    }
    return formatText(report);
}

} // namespace quorvale
