// SPDX-License-Identifier: MIT
#include "audit/package_evidence.h"
#include "register/licence_register.h"
#include "reports/csv_row.h"
#include "reports/font_report.h"
#include "reports/report_alternatives.h"
#include "reports/report_owned.h"
#include "text/csv_field.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

// Writes the font audit as CSV: a header row, then a row for each font, built by rowOf() from the
// audit's answer, the file's evidence, the declared licence and the packages. Columns are matched
// by position alone, so the order of values in rowOf() and its helpers must follow the header in
// formatCsv(). Values that are lacking become empty fields instead of being dropped. The columns
// on owned licences appear when the report is reconciled, and that one flag governs header and
// rows alike.
constexpr std::string_view kValueSeparator = "; ";

std::vector<std::string> licenceFields(const std::optional<DeclaredLicence>& licence) {
    if (!licence) {
        return {"", "", ""};
    }
    return {std::string(verdictName(licence->verdict)), licence->spdx,
            asOneLineText(licence->basis)};
}

// The packages that installed the font's files, the least free licence they
// give (its SPDX expression, else its name as written), and the verdict from
// the files and packages together.
std::vector<std::string> packageFields(const ScannedFont& font) {
    std::vector<std::string> packages;
    for (const FaceSource& face : font.faces) {
        if (face.package &&
            std::find(packages.begin(), packages.end(), face.package->package) == packages.end()) {
            packages.push_back(asOneLineField(face.package->package));
        }
    }
    const std::optional<PackageLicence> licence = packageLicenceOf(font);
    const std::optional<LicenceAnswer> answer = licenceAnswerOf(font);
    // Five fields, in the order of the header's package, package_licence, verdict, reason and
    // maker. This verdict is the overall answer for the font, apart from the licence_verdict
    // column, which holds what its files declare.
    return {joinedValues(packages),
            !licence                ? ""
            : licence->spdx.empty() ? asOneLineText(licence->licenceName)
                                    : licence->spdx,
            answer ? std::string(verdictName(answer->verdict)) : "",
            answer ? asOneLineText(answer->reason) : "",
            font.maker ? asOneLineField(font.maker->name) : ""};
}

std::vector<std::string> rowOf(const AuditedFont& audited, bool reconciled) {
    const ScannedFont& font = audited.font;
    // A font without evidence gets a default one, so its fields come out empty with no test at
    // each. The fsType stays optional: 0 is a meaningful value in the OS/2 table, so an absent one
    // is written as an empty field, not as 0.
    const FaceEvidence evidence = font.evidence.value_or(FaceEvidence{});
    std::vector<std::string> row = {
        asOneLineField(font.family.name),
        asOneLineField(joinedValues(font.family.otherNames)),
        std::string(placeName(audited.place)),
        audited.status,
        audited.row ? std::to_string(*audited.row) : "",
        audited.recordName,
        withBreaksAndControlCharactersReplaced(joinedValues(font.files)),
        asOneLineText(evidence.copyright),
        asOneLineField(evidence.manufacturer),
        asOneLineField(evidence.vendorId),
        asOneLineText(evidence.licenceDescription),
        asOneLineText(evidence.licenceUrl),
        evidence.fsType ? std::to_string(*evidence.fsType) : "",
        evidence.fsType ? embeddingDescription(*evidence.fsType) : ""};
    // The returned vector lives until the loop ends, so its strings can be moved out rather than
    // copied.
    for (std::string& field : licenceFields(font.declaredLicence)) {
        row.push_back(std::move(field));
    }
    for (std::string& field : packageFields(font)) {
        row.push_back(std::move(field));
    }
    row.push_back(alternativesCell(audited));
    // ownedCsvCells() is called even when the font has no standing, as the header has its columns
    // for all the rows once the report is reconciled.
    if (reconciled) {
        for (std::string& field : ownedCsvCells(audited.owned)) {
            row.push_back(std::move(field));
        }
    }
    return row;
}

} // namespace

// The separator is written once there is text before it, so empty values at the start leave no
// trace: "", "a" gives "a", while "a", "", "b" gives "a; ; b".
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
        // Quoting is left to csvField(), field by field, so the comma added here stays outside any
        // quotes.
        out.append(i == 0 ? "" : ",").append(csvField(fields[i]));
    }
    out.append("\r\n");
}

std::string formatCsv(const AuditReport& report) {
    std::string out;
    std::vector<std::string> header = {"name",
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
                                       "reason",
                                       "maker",
                                       "alternatives"};
    // Appended at the end, where rowOf() puts its owned cells, so the columns before them keep
    // their positions whether or not the report is reconciled.
    if (report.reconciled) {
        const std::vector<std::string> owned = ownedCsvHeader();
        header.insert(header.end(), owned.begin(), owned.end());
    }
    appendCsvRow(out, header);
    // Rows keep the order of the report's fonts. With no fonts the result is the header row alone.
    for (const AuditedFont& font : report.fonts) {
        appendCsvRow(out, rowOf(font, report.reconciled));
    }
    return out;
}

} // namespace quorvale
