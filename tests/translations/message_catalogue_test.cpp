// SPDX-License-Identifier: MIT
// The .po reader and the lookup behind tr(): what msgfmt accepts is read
// the same way, what it rejects is a failure naming the line.

#include "base/message_catalogue.h"
#include "base/translation.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

// Feeds .po text held in string literals to the reader and checks what comes back. Each Lookup row
// is appended to this header, parsed and asked for one message; each Malformed row is parsed on
// its own and its whole error text compared. Further tests cover language tags, placeholders, the
// embedded catalogues and finished lines. The language set with setMessageLanguage outlives the
// call and steers later tr() and translatedLine() calls, so the tests that change it put English
// back at the end.
constexpr std::string_view kHeader = "msgid \"\"\n"
                                     "msgstr \"\"\n"
                                     "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                     "\"Plural-Forms: nplurals=1; plural=0;\\n\"\n\n";

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct Lookup {
    std::string name;
    std::string po; // after the header
    // Empty stands for an entry without msgctxt.
    std::string context;
    std::string msgid;
    std::optional<std::string> expected; // nothing: no translation
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Lookup;
// without it a failing row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Lookup& c) {
    return out << c.name;
}

class CatalogueLookup : public testing::TestWithParam<Lookup> {};

TEST_P(CatalogueLookup, FindsWhatMsgfmtWouldCarry) {
    const Lookup& c = GetParam();
    const Result<MessageCatalogue> catalogue =
        readMessageCatalogue(std::string(kHeader) + c.po, "test.po");
    ASSERT_TRUE(catalogue) << catalogue.error();
    const std::string* found = catalogue->find(c.context, c.msgid);
    // The catalogue has already parsed here, so such a row expects the message to be absent, not
    // the reading to fail.
    if (!c.expected) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, *c.expected);
}

// The literals are escaped twice, for C++ and for the .po syntax: in the escapes row the reader
// sees \101 and \x42, octal for 65 and hexadecimal for 66, hence A and B. In
// no_context_after_context no blank line parts the entries, so a msgid after a msgstr must itself
// begin a new entry and drop the earlier msgctxt.
INSTANTIATE_TEST_SUITE_P(
    Po, CatalogueLookup,
    testing::Values(
        Lookup{"plain", "msgid \"Usage\"\nmsgstr \"用法\"\n", "", "Usage", "用法"},
        Lookup{"continued_lines",
               "msgid \"\"\n\"Reading \"\n\"fonts\"\nmsgstr \"\"\n\"正在读取\"\n\"字体\"\n", "",
               "Reading fonts", "正在读取字体"},
        Lookup{"escapes", "msgid \"a\\n\\t\\\"b\\\" \\\\ \\101\\x42\"\nmsgstr \"x\\ny\"\n", "",
               "a\n\t\"b\" \\ AB", "x\ny"},
        Lookup{"context_apart",
               "msgctxt \"heading\"\nmsgid \"Fonts\"\nmsgstr \"字体列表\"\n\n"
               "msgid \"Fonts\"\nmsgstr \"字体\"\n",
               "heading", "Fonts", "字体列表"},
        Lookup{"no_context_after_context",
               "msgctxt \"heading\"\nmsgid \"Fonts\"\nmsgstr \"字体列表\"\n"
               "msgid \"Fonts\"\nmsgstr \"字体\"\n",
               "", "Fonts", "字体"},
        Lookup{"fuzzy_is_not_used", "#, fuzzy\nmsgid \"Usage\"\nmsgstr \"用法\"\n", "", "Usage",
               std::nullopt},
        Lookup{"empty_is_untranslated", "msgid \"Usage\"\nmsgstr \"\"\n", "", "Usage",
               std::nullopt},
        Lookup{"obsolete_is_a_comment", "#~ msgid \"Usage\"\n#~ msgstr \"用法\"\n", "", "Usage",
               std::nullopt},
        Lookup{"plural_takes_its_one_form",
               "msgid \"{0} font\"\nmsgid_plural \"{0} fonts\"\nmsgstr[0] \"{0} 个字体\"\n", "",
               "{0} font", "{0} 个字体"},
        Lookup{"comments_and_crlf",
               "# translator\r\n#: cli/main.cpp\r\nmsgid \"Usage\"\r\nmsgstr \"用法\"\r\n", "",
               "Usage", "用法"}),
    [](const testing::TestParamInfo<Lookup>& row) { return row.param.name; });

// The failure is the complete error text, file name included, so rewording a message in the reader
// means changing its row.
struct Malformed {
    std::string name;
    std::string po;
    std::string failure;
};

std::ostream& operator<<(std::ostream& out, const Malformed& c) {
    return out << c.name;
}

class MalformedCatalogue : public testing::TestWithParam<Malformed> {};

// The text goes in without kHeader, so line numbers count from the row's own first line, and the
// rows on charset and plural forms bring a header of their own.
TEST_P(MalformedCatalogue, FailsNamingTheLine) {
    const Malformed& c = GetParam();
    const Result<MessageCatalogue> catalogue = readMessageCatalogue(c.po, "po/zh_CN.po");
    ASSERT_FALSE(catalogue);
    EXPECT_EQ(catalogue.error(), c.failure);
}

INSTANTIATE_TEST_SUITE_P(
    Po, MalformedCatalogue,
    testing::Values(
        Malformed{"msgstr_alone", "msgstr \"x\"\n", "po/zh_CN.po:1: msgstr without msgid"},
        Malformed{"unquoted", "msgid Usage\n", "po/zh_CN.po:1: a string not in double quotes"},
        Malformed{"bad_escape", "msgid \"a\\q\"\n",
                  "po/zh_CN.po:1: a string with a malformed escape or a bare quote"},
        Malformed{"stray_string", "\"x\"\n", "po/zh_CN.po:1: a string that continues nothing"},
        Malformed{"unknown_keyword", "msgid \"a\"\nmsgtext \"b\"\n",
                  "po/zh_CN.po:2: unknown keyword msgtext"},
        Malformed{"msgid_without_msgstr", "msgid \"a\"\n",
                  "po/zh_CN.po: msgid \"a\" without msgstr"},
        Malformed{"two_plural_forms",
                  "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n",
                  "po/zh_CN.po: only catalogues with one plural form (nplurals=1) are read"},
        Malformed{"not_utf8", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=GBK\\n\"\n",
                  "po/zh_CN.po: the catalogue is not in UTF-8"}),
    [](const testing::TestParamInfo<Malformed>& row) { return row.param.name; });

// Bare zh counts as Simplified. Tags outside Chinese fall to English, as do the empty tag and zu,
// which shares only its first letter with zh.
TEST(MessageLanguage, FollowsTheLanguageTag) {
    const std::pair<std::string_view, MessageLanguage> cases[] = {
        {"zh-cn", MessageLanguage::SimplifiedChinese},
        {"zh-sg", MessageLanguage::SimplifiedChinese},
        {"zh", MessageLanguage::SimplifiedChinese},
        {"zh-hans", MessageLanguage::SimplifiedChinese},
        {"zh-tw", MessageLanguage::TraditionalChinese},
        {"zh-hk", MessageLanguage::TraditionalChinese},
        {"zh-mo", MessageLanguage::TraditionalChinese},
        {"zh-hant-tw", MessageLanguage::TraditionalChinese},
        {"en", MessageLanguage::English},
        {"en-us", MessageLanguage::English},
        {"de-de", MessageLanguage::English},
        {"zu", MessageLanguage::English},
        {"", MessageLanguage::English}};
    for (const auto& [tag, language] : cases) {
        EXPECT_EQ(messageLanguageForTag(tag), language) << tag;
    }
}

TEST(MessageArguments, FillNumberedPlaceholdersInTheTranslationsOrder) {
    EXPECT_EQ(withArguments("{1} 中的 {0}", {"a.ttf", "fonts"}), "fonts 中的 a.ttf");
    EXPECT_EQ(withArguments("{0} not in {text,json}", {"xml"}), "xml not in {text,json}");
    // An argument may be used twice, and {2} stays as written because only arguments 0 and 1 are
    // given. Braces without a number, like {text,json} above or the lone one below, are kept too.
    EXPECT_EQ(withArguments("{0}{0} {2}", {"a", "b"}), "aa {2}");
    EXPECT_EQ(withArguments("{", {}), "{");
}

// The catalogues carried in the program answer in each language, and
// English is the msgid itself.
TEST(EmbeddedCatalogues, TranslateAMessageInEachLanguage) {
    EXPECT_EQ(translatedMessage(MessageLanguage::SimplifiedChinese, "", "standard input"),
              "标准输入");
    EXPECT_EQ(translatedMessage(MessageLanguage::TraditionalChinese, "", "standard input"),
              "標準輸入");
    EXPECT_EQ(translatedMessage(MessageLanguage::English, "", "standard input"), "standard input");
    // A msgid the catalogue lacks comes back unchanged, so a missing translation shows English
    // rather than nothing.
    EXPECT_EQ(translatedMessage(MessageLanguage::SimplifiedChinese, "", "not a marked message"),
              "not a marked message");
}

TEST(EmbeddedCatalogues, TrSpeaksTheLanguageSet) {
    setMessageLanguage(MessageLanguage::TraditionalChinese);
    EXPECT_EQ(tr("{0}: cannot open it: {1}", "a.txt", "x"), "a.txt: 無法開啟：x");
    setMessageLanguage(MessageLanguage::English);
    EXPECT_EQ(tr("{0}: cannot open it: {1}", "a.txt", "x"), "a.txt: cannot open it: x");
}

// Lines formed in English, as a document's problems are (JSON keeps them
// so), translated where a person reads them.
TEST(TranslatedLine, TranslatesEachMarkedPartAndNothingElse) {
    // The first row is translated at two levels: the file name stays, the message around it is
    // replaced, and its argument, Permission denied, is translated in its own right.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a.ttf: cannot open it: Permission denied", "a.ttf: 无法打开：权限不够"},
        {"Permission denied", "权限不够"},
        // Only messages formed in English are read so: a progress line's
        // shape ("{0}: {1} of {2}") is not.
        {"a.json: an older report of x than y", "a.json: an older report of x than y"},
        {"项目/a.ttf: it is a folder", "项目/a.ttf: 这是一个文件夹"},
        // A font's own words in quotation marks stay as they are.
        {"b.ttf: \"it is a folder\"", "b.ttf: \"it is a folder\""},
        {"Arial", "Arial"},
        {"Some words: of a font", "Some words: of a font"},
        {"", ""}};
    setMessageLanguage(MessageLanguage::SimplifiedChinese);
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(translatedLine(line), expected) << line;
    }
    setMessageLanguage(MessageLanguage::English);
    EXPECT_EQ(translatedLine("a.ttf: cannot open it: Permission denied"),
              "a.ttf: cannot open it: Permission denied");
}

} // namespace
} // namespace quorvale
