// SPDX-License-Identifier: MIT
// The text report's lines for fonts the database does not know: where the
// name ends and the licence begins must be plain to a reader, in a column at
// a terminal and behind a separator elsewhere.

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

AuditReport reportOf(std::vector<AuditedFont> fonts) {
    AuditReport report;
    report.fonts = std::move(fonts);
    return report;
}

// The reason each line ends with: the licence named by its identifier alone.
std::string why(const std::string& spdx) {
    return "; why: the font names the " + spdx + ", which allows commercial use";
}

std::string section(const std::string& text) {
    const std::size_t from = text.find("free (");
    std::string lines = text.substr(from, text.find("\n\n", from) - from);
    if (!lines.empty() && lines.back() == '\n') {
        lines.pop_back();
    }
    return lines;
}

TEST(TextReportLayout, ColumnsAlignAfterTheWidestNameCountingWideCharactersTwice) {
    const AuditReport report =
        reportOf({unlisted("DejaVu Math TeX Gyre", "Bitstream-Vera"),
                  unlisted("文泉驿正黑", "GPL-2.0-or-later"), unlisted("Ab", "OFL-1.1")});
    // 文泉驿正黑 is five characters and ten columns; the widest name is
    // DejaVu Math TeX Gyre, twenty columns.
    EXPECT_EQ(section(formatText(report, TextLayout::Columns)),
              "free (3):\n"
              "DejaVu Math TeX Gyre  Bitstream-Vera" +
                  why("Bitstream-Vera") +
                  "\n"
                  "文泉驿正黑            GPL-2.0-or-later" +
                  why("GPL-2.0-or-later") +
                  "\n"
                  "Ab                    OFL-1.1" +
                  why("OFL-1.1"));
}

TEST(TextReportLayout, ElsewhereASeparatorEndsTheName) {
    const AuditReport report = reportOf({unlisted("WenQuanYi Zen Hei", "GPL-2.0-or-later")});
    EXPECT_EQ(section(formatText(report, TextLayout::Separated)),
              "free (1):\nWenQuanYi Zen Hei | GPL-2.0-or-later" + why("GPL-2.0-or-later"));
}

} // namespace
} // namespace quorvale
