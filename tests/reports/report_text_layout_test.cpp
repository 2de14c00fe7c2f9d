// SPDX-License-Identifier: MIT
// The text report's lines: one per family, where the name ends and the
// verdict and reason begin plain to a reader (in columns at a terminal,
// behind a separator elsewhere), each under the heading that names what it
// is, and never longer than a line unless asked to be.

#include "reports/font_report.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

AuditedFont unlisted(const std::string& name, const std::string& spdx) {
    AuditedFont font;
    font.font.family.name = name;
    DeclaredLicence licence;
    licence.verdict = LicenceVerdict::Free;
    licence.spdx = spdx;
    licence.basis = "stated";
    font.font.faces.push_back({"font.ttf", 0, {}, {}, licence, std::nullopt});
    font.font.declaredLicence = licence;
    return font;
}

// A font the database knows, with the record's status.
AuditedFont listed(const std::string& name, Place place, const std::string& status) {
    AuditedFont font;
    font.font.family.name = name;
    font.place = place;
    font.status = status;
    font.recordName = name;
    return font;
}

AuditReport reportOf(std::vector<AuditedFont> fonts) {
    AuditReport report;
    report.fonts = std::move(fonts);
    return report;
}

// The reason a line ends with: the licence named by its identifier alone.
std::string why(const std::string& spdx) {
    return "the font names the " + spdx + ", which allows commercial use";
}

// The lines under `heading`, up to the blank line that ends them.
std::string section(const std::string& text, const std::string& heading) {
    const std::size_t from = text.find(heading);
    if (from == std::string::npos) {
        return "(no " + heading + ")";
    }
    std::string lines = text.substr(from, text.find("\n\n", from) - from);
    if (!lines.empty() && lines.back() == '\n') {
        lines.pop_back();
    }
    return lines;
}

TEST(TextReportLayout, ColumnsAlignAfterTheWidestNameAndVerdictCountingWideCharactersTwice) {
    const AuditReport report = reportOf({unlisted("DejaVu Math TeX Gyre", "Bitstream-Vera"),
                                         unlisted("文泉驿正黑", "GPL-2.0-or-later"),
                                         listed("思源黑体", Place::Free, "免费可商用")});
    // 文泉驿正黑 is five characters and ten columns; the widest name is
    // DejaVu Math TeX Gyre, twenty columns; the widest verdict 免费可商用,
    // ten.
    EXPECT_EQ(section(formatText(report, TextLayout::Columns), "Free for commercial use ("),
              "Free for commercial use (3):\n"
              "DejaVu Math TeX Gyre  free        " +
                  why("Bitstream-Vera") +
                  "\n"
                  "文泉驿正黑            free        " +
                  why("GPL-2.0-or-later") +
                  "\n"
                  "思源黑体              免费可商用  in the licence database as 思源黑体");
}

TEST(TextReportLayout, ElsewhereASeparatorEndsTheNameAndTheVerdict) {
    const AuditReport report = reportOf({unlisted("WenQuanYi Zen Hei", "GPL-2.0-or-later")});
    EXPECT_EQ(section(formatText(report, TextLayout::Separated), "Free for commercial use ("),
              "Free for commercial use (1):\nWenQuanYi Zen Hei | free | " +
                  why("GPL-2.0-or-later"));
}

// A database's 未知 is not free, and a heading over a section says what is
// in it; a section with nothing in it has no heading.
TEST(TextReportLayout, EachHeadingHoldsExactlyWhatItNames) {
    const std::string text = formatText(reportOf({listed("Tahoma", Place::Free, "未知"),
                                                  listed("Arial", Place::Licensed, "商用需授权"),
                                                  listed("隶书", Place::Free, "免费可商用")}));
    EXPECT_EQ(section(text, "Licence unknown ("),
              "Licence unknown (1):\nTahoma | 未知 | in the licence database as Tahoma");
    EXPECT_EQ(section(text, "Free for commercial use ("),
              "Free for commercial use (1):\n隶书 | 免费可商用 | in the licence database as 隶书");
    EXPECT_EQ(section(text, "Needs a licence, by the licence database ("),
              "Needs a licence, by the licence database (1):\nArial | 商用需授权 | in the licence "
              "database as Arial");
    EXPECT_EQ(text.find("Restricted by"), std::string::npos) << text;
    // The summary at the top and again at the end.
    const std::string summary = "Fonts: 3 (0 not in the licence database, judged by their files); "
                                "needs a licence: 1; restricted: 0; licence unknown: 1; free: 1.\n";
    EXPECT_TRUE(text.starts_with(summary)) << text;
    EXPECT_TRUE(text.ends_with("\n" + summary)) << text;
}

// A long reason is cut to one line at a terminal; --verbose gives it whole,
// and the sentence that decided, quoted under it.
TEST(TextReportLayout, ALongReasonIsCutUnlessVerbose) {
    AuditedFont font = unlisted("Long Reason", "");
    const std::string sentence = "Free for any use " + std::string(200, 'x') + ".";
    const std::string reason = "the font's own statement " + std::string(200, 'y');
    for (DeclaredLicence* licence :
         {&font.font.faces.front().licence, &*font.font.declaredLicence}) {
        licence->basis = sentence;
        licence->reason = reason;
        licence->note = LicenceNote::OwnStatement;
    }
    const AuditReport report = reportOf({font});
    const std::string brief = section(formatText(report), "Free for commercial use (");
    const std::string line = brief.substr(brief.find('\n') + 1);
    EXPECT_EQ(line.find('\n'), std::string::npos) << brief;
    EXPECT_TRUE(line.ends_with("…")) << line;
    EXPECT_LE(line.size(), std::string("Long Reason | free | ").size() + 90 + 2) << line;
    const std::string verbose =
        section(formatText(report, TextLayout::Separated, true), "Free for commercial use (");
    EXPECT_NE(verbose.find("\n    \"" + sentence + "\""), std::string::npos) << verbose;
}

} // namespace
} // namespace quorvale
