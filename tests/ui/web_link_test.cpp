// SPDX-License-Identifier: MIT
#include "tests/fixtures/case_names.h"
#include "ui/web_link.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

struct LinkCase {
    const char* host;
    const char16_t* version;
    const char* expected; // nullptr: no link
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) {
    return out << c.host << " "
               << testing::PrintToString(QString::fromUtf16(c.version).toStdString());
}

class WebLinkTable : public testing::TestWithParam<LinkCase> {};

TEST_P(WebLinkTable, JoinsThePiecesOrGivesNoLink) {
    const LinkCase& c = GetParam();
    const std::optional<QUrl> link = webLink(QString::fromUtf8(c.host), QStringLiteral("tarnwick"),
                                             QString::fromUtf16(c.version));
    if (c.expected == nullptr) {
        EXPECT_FALSE(link.has_value()) << link->toString().toStdString();
        return;
    }
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->toString(QUrl::FullyEncoded).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, WebLinkTable,
    testing::Values(LinkCase{"update.quorvale.example", u"1.01",
                             "http://update.quorvale.example/?v=tarnwick1.01"},
                    LinkCase{"portal.zemlora.example", u"2.0-beta",
                             "http://portal.zemlora.example/?v=tarnwick2.0-beta"},
                    LinkCase{"localhost:8080", u"1.01", "http://localhost:8080/?v=tarnwick1.01"},
                    // An empty version still names the product.
                    LinkCase{"update.quorvale.example", u"",
                             "http://update.quorvale.example/?v=tarnwick"},
                    // Text that would change what the link means gives none.
                    LinkCase{"update.quorvale.example", u"1.01 beta", nullptr},
                    LinkCase{"update.quorvale.example", u"1.01#top", nullptr},
                    LinkCase{"update.quorvale.example", u"1.01%", nullptr},
                    LinkCase{"update.quorvale.example", u"1.01%41", nullptr},
                    LinkCase{"update.quorvale.example", u"1.01\n", nullptr},
                    // The browser receives non-ASCII text percent-encoded, as it would send it.
                    LinkCase{"update.quorvale.example", u"版本",
                             "http://update.quorvale.example/?v=tarnwick%E7%89%88%E6%9C%AC"},
                    LinkCase{"", u"1.01", nullptr}, LinkCase{"evil.example/x", u"1.01", nullptr},
                    LinkCase{"user@evil.example", u"1.01", nullptr}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale
