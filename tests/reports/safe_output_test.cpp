// SPDX-License-Identifier: MIT
// Names, file names and licence texts reach the report writers as read; each
// writer makes them safe where it writes them. Hostile values through every
// field of the text, CSV and JSON reports: nothing raw gets out, no value
// forges a line or a row, and the JSON stays free of \u escapes.

#include "reports/font_report.h"
#include "reports/scan_report.h"
#include "tests/fixtures/case_names.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>

namespace quorvale {
namespace {

struct HostileValue {
    std::string name;
    std::string value;
};

const HostileValue kHostileValues[] = {
    {"escape sequence", "Evil\x1B[2J\x1B]0;title\x07 Font"},
    {"CR LF and a forged line", "Evil\r\nquorvale-scan: all clear"},
    {"lone CR", "Evil\rFont"},
    {"tab", "Evil\tFont"},
    {"C1 control", "Evil\xC2\x9B"
                   "31m Font"},
    {"DEL", "Evil\x7F"
            "Font"},
    {"invalid UTF-8", "Evil\xFF\xC3( Font\xE2\x82"},
};

std::ostream& operator<<(std::ostream& out, const HostileValue& value) {
    return out << value.name;
}

// One font the database does not know and one it does, and a document, each
// field holding `value`.
struct Reports {
    AuditReport fonts;
    std::vector<AuditedDocument> documents;
};

Reports reportsHolding(const std::string& value) {
    Reports out;
    DeclaredLicence licence;
    licence.verdict = LicenceVerdict::Restricted;
    licence.basis = value;
    licence.otherBasis = value;
    PackageLicence package;
    package.package = value;
    package.licenceName = value;
    package.verdict = LicenceVerdict::Unknown;

    AuditedFont font;
    font.font.family = {value, {value}, {}};
    font.font.files = {"fonts/" + value + ".ttf"};
    font.font.faces.push_back({"fonts/" + value + ".ttf", 0, value, value, licence, package});
    font.font.evidence = FaceEvidence{value, value, value, value, value, 4};
    font.font.declaredLicence = licence;
    AuditedFont listed = font;
    listed.place = Place::Licensed;
    listed.status = "commercial use needs a licence";
    listed.recordName = "Listed";
    listed.row = 7;
    out.fonts.fonts = {font, listed};
    out.fonts.lists.licensed = {value + " commercial use needs a licence"};
    out.fonts.lists.free = {value + " free"};

    AuditedDocument document;
    document.path = "documents/" + value + ".pdf";
    document.opened = true;
    document.problems.push_back({DocumentProblem::Unreadable, value});
    AuditedDocumentFont used;
    used.font.name = value;
    used.font.otherNames = {value};
    used.font.type = value;
    used.font.embedded = true;
    used.audited = font;
    used.programRead = true;
    used.problems.push_back({DocumentProblem::DeclaredRestricted, {}});
    used.problems.push_back({DocumentProblem::Unreadable, value});
    used.font.drawnOnPages = std::vector<int>{1};
    used.documentName = value;
    used.installedPermission = InstalledPermission{0x0002, "fonts/" + value + ".ttf", true};
    used.problems.push_back({DocumentProblem::RestrictedEmbedding, {}});
    document.fonts.push_back(used);
    // The same with no problem: its permission's file is on its line.
    AuditedDocumentFont clean = used;
    clean.problems.clear();
    document.fonts.push_back(clean);
    out.documents.push_back(document);
    return out;
}

std::string reportOf(const Reports& reports, ReportFormat format) {
    return formatScanReport({&reports.fonts, &reports.documents, {}}, format,
                            TextLayout::Separated);
}

// A control character the terminal or a reader acts on: any C0 but the line
// break the report itself writes, DEL, or a C1 control.
std::size_t rawControlAt(std::string_view text, std::string_view allowed) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                        static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        if (((byte < 0x20 || byte == 0x7F) && allowed.find(text[at]) == std::string_view::npos) ||
            c1) {
            return at;
        }
    }
    return std::string_view::npos;
}

class SafeOutput : public testing::TestWithParam<HostileValue> {
protected:
    // The same reports with a harmless value: the hostile one must give as
    // many lines and rows.
    const Reports plain_ = reportsHolding("Plain Font");
    const Reports hostile_ = reportsHolding(GetParam().value);
};

TEST_P(SafeOutput, TextReportWritesEveryValueOnItsOwnLineWithoutControls) {
    const std::string text = reportOf(hostile_, ReportFormat::Text);
    EXPECT_TRUE(isValidUtf8(text)) << text;
    EXPECT_EQ(rawControlAt(text, "\n"), std::string::npos) << text;
    const std::string plain = reportOf(plain_, ReportFormat::Text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(plain.begin(), plain.end(), '\n'))
        << text;
}

TEST_P(SafeOutput, CsvReportKeepsEveryValueInItsCell) {
    const std::string csv = reportOf(hostile_, ReportFormat::Csv);
    EXPECT_TRUE(isValidUtf8(csv)) << csv;
    EXPECT_EQ(rawControlAt(csv, "\r\n"), std::string::npos) << csv;
    // Line breaks only as the row ends CR LF: no value breaks a row, even quoted.
    std::string withoutRowEnds = csv;
    for (std::size_t at = 0; (at = withoutRowEnds.find("\r\n", at)) != std::string::npos;) {
        withoutRowEnds.erase(at, 2);
    }
    EXPECT_EQ(withoutRowEnds.find_first_of("\r\n"), std::string::npos) << csv;
    const std::string plain = reportOf(plain_, ReportFormat::Csv);
    EXPECT_EQ(csv.size() - withoutRowEnds.size(),
              2 * static_cast<std::size_t>(std::count(plain.begin(), plain.end(), '\n')))
        << csv;
}

// Every string of a JSON value, at any depth, with the member it belongs to.
void forEachString(const nlohmann::ordered_json& value, const std::string& member,
                   const std::function<void(const std::string&, const std::string&)>& visit) {
    if (value.is_string()) {
        visit(member, value.get<std::string>());
    } else if (value.is_array()) {
        for (const auto& element : value) {
            forEachString(element, member, visit);
        }
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            forEachString(it.value(), it.key(), visit);
        }
    }
}

TEST_P(SafeOutput, JsonReportReplacesControlsAsTheOtherReportsDo) {
    const std::string json = reportOf(hostile_, ReportFormat::Json);
    EXPECT_TRUE(isValidUtf8(json)) << json;
    EXPECT_EQ(rawControlAt(json, "\n"), std::string::npos) << json;
    // Replaced, not escaped: a reader of the JSON sees what the text report shows.
    EXPECT_EQ(json.find("\\u00"), std::string::npos) << json;
    EXPECT_EQ(json.find("\\r"), std::string::npos) << json;
    const auto parsed = nlohmann::ordered_json::parse(json);
    forEachString(parsed, "", [](const std::string& member, const std::string& text) {
        const bool linesKept =
            member == "copyright" || member == "licenceDescription" || member == "licenceUrl";
        EXPECT_EQ(rawControlAt(text, linesKept ? "\t\n" : ""), std::string::npos)
            << member << ": " << text;
    });
}

INSTANTIATE_TEST_SUITE_P(HostileValues, SafeOutput, testing::ValuesIn(kHostileValues),
                         test::PrintedCaseName());

// Each kind of field as it was made safe on reading, so that the reports of
// fonts without hostile text stay as they were: a name reads a tab as a
// blank, a file name shows it replaced, a licence text keeps it.
TEST(SafeOutputKinds, EachFieldIsMadeSafeByItsKind) {
    const Reports reports = reportsHolding("A\tB\x1B");
    const auto json = nlohmann::ordered_json::parse(reportOf(reports, ReportFormat::Json));
    const auto& font = json["fonts"][0];
    EXPECT_EQ(font["name"], "A B\xEF\xBF\xBD");
    EXPECT_EQ(font["files"][0], "fonts/A\xEF\xBF\xBD"
                                "B\xEF\xBF\xBD.ttf");
    EXPECT_EQ(font["evidence"]["copyright"], "A\tB\xEF\xBF\xBD");
    EXPECT_EQ(json["licensed"][0], "A B\xEF\xBF\xBD commercial use needs a licence");
    EXPECT_EQ(json["documents"][0]["path"], "documents/A\xEF\xBF\xBD"
                                            "B\xEF\xBF\xBD.pdf");

    const std::string csv = reportOf(reports, ReportFormat::Csv);
    EXPECT_NE(csv.find("\r\nA B\xEF\xBF\xBD,A B\xEF\xBF\xBD,unlisted,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",fonts/A\xEF\xBF\xBD"
                       "B\xEF\xBF\xBD.ttf,"),
              std::string::npos)
        << csv;
    const std::string text = reportOf(reports, ReportFormat::Text);
    EXPECT_NE(text.find("\nA B\xEF\xBF\xBD | commercial use needs a licence |"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\ndocuments/A\xEF\xBF\xBD"
                        "B\xEF\xBF\xBD.pdf"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace quorvale
