// SPDX-License-Identifier: MIT
#include "cli/scan/csv_row.h"
#include "cli/scan/package_evidence.h"
#include "cli/scan/report_alternatives.h"
#include "cli/scan/report_formats.h"

#include <algorithm>

namespace quorvale {
namespace {

constexpr std::string_view kValueSeparator = "; ";

// A spreadsheet runs a cell that starts with one of these as a formula
// (=HYPERLINK(...)), and font names and evidence come from third-party files.
bool readAsFormula(std::string_view field) {
    return !field.empty() &&
           std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

// RFC 4180 quoting; a cell that would be read as a formula gets a leading
// single quote, which spreadsheets show as text.
std::string cell(std::string_view field) {
    std::string text = readAsFormula(field) ? "'" + std::string(field) : std::string(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out.append(c == '"' ? 2 : 1, c);
    }
    return out.append(1, '"');
}

std::vector<std::string> licenceFields(const std::optional<DeclaredLicence>& licence) {
    if (!licence) {
        return {"", "", ""};
    }
    return {std::string(verdictName(licence->verdict)), licence->spdx, licence->basis};
}

// The packages that installed the font's files, the least free licence they
// give (its SPDX expression, else its name as written), and the verdict from
// the files and packages together.
std::vector<std::string> packageFields(const ScannedFont& font) {
    std::vector<std::string> packages;
    for (const FaceSource& face : font.faces) {
        if (face.package &&
            std::find(packages.begin(), packages.end(), face.package->package) == packages.end()) {
            packages.push_back(face.package->package);
        }
    }
    const std::optional<PackageLicence> licence = packageLicenceOf(font);
    const std::optional<LicenceAnswer> answer = licenceAnswerOf(font);
    return {joinedValues(packages),
            !licence                ? ""
            : licence->spdx.empty() ? licence->licenceName
                                    : licence->spdx,
            answer ? std::string(verdictName(answer->verdict)) : ""};
}

std::vector<std::string> rowOf(const AuditedFont& audited) {
    const ScannedFont& font = audited.font;
    const FaceEvidence evidence = font.evidence.value_or(FaceEvidence{});
    std::vector<std::string> row = {font.family.name,
                                    joinedValues(font.family.otherNames),
                                    std::string(placeName(audited.place)),
                                    audited.status,
                                    audited.row ? std::to_string(*audited.row) : "",
                                    audited.recordName,
                                    joinedValues(font.files),
                                    oneLineText(evidence.copyright),
                                    evidence.manufacturer,
                                    evidence.vendorId,
                                    oneLineText(evidence.licenceDescription),
                                    oneLineText(evidence.licenceUrl),
                                    evidence.fsType ? std::to_string(*evidence.fsType) : "",
                                    evidence.fsType ? embeddingDescription(*evidence.fsType) : ""};
    for (std::string& field : licenceFields(font.declaredLicence)) {
        row.push_back(std::move(field));
    }
    for (std::string& field : packageFields(font)) {
        row.push_back(std::move(field));
    }
    row.push_back(alternativesCell(audited));
    return row;
}

} // namespace

std::string joinedValues(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& value : values) {
        if (!out.empty()) {
            out.append(kValueSeparator);
        }
        out.append(value);
    }
    return out;
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out.append(i == 0 ? "" : ",").append(cell(fields[i]));
    }
    out.append("\r\n");
}

std::string formatCsv(const AuditReport& report) {
    std::string out;
    appendCsvRow(out, {"name",
                       "other_names",
                       "place",
                       "status",
                       "row",
                       "record",
                       "files",
                       "copyright",
                       "manufacturer",
                       "vendor_id",
                       "licence_description",
                       "licence_url",
                       "fs_type",
                       "embedding",
                       "licence_verdict",
                       "licence_spdx",
                       "licence_basis",
                       "package",
                       "package_licence",
                       "verdict",
                       "alternatives"});
    for (const AuditedFont& font : report.fonts) {
        appendCsvRow(out, rowOf(font));
    }
    return out;
}

} // namespace quorvale
