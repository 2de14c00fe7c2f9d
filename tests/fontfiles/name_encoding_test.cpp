// SPDX-License-Identifier: MIT
// What font files' own fields say: the embedding permission in words, and
// the East Asian encodings older fonts use for their names.
#include "fontfiles/font_face.h"
#include "fontfiles/legacy_encoding.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

using namespace std::string_literals;

struct EmbeddingCase {
    std::uint16_t fsType;
    std::string words;
};

std::ostream& operator<<(std::ostream& out, const EmbeddingCase& c) {
    return out << "fsType " << c.fsType;
}

class Embedding : public testing::TestWithParam<EmbeddingCase> {};

TEST_P(Embedding, DescribesFsType) {
    EXPECT_EQ(embeddingDescription(GetParam().fsType), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, Embedding,
    testing::Values(EmbeddingCase{0x0000, "installable"}, EmbeddingCase{0x0002, "restricted"},
                    EmbeddingCase{0x0004, "preview and print"}, EmbeddingCase{0x0008, "editable"},
                    // Several exclusive bits: the least restrictive governs.
                    EmbeddingCase{0x000A, "editable"},
                    EmbeddingCase{0x0302, "restricted, no subsetting, bitmap only"}),
    test::PrintedCaseName());

struct LegacyCase {
    std::string name;
    LegacyEncoding encoding;
    std::string bytes;
    std::string utf8;
};

std::ostream& operator<<(std::ostream& out, const LegacyCase& c) {
    return out << c.name;
}

class LegacyTable : public testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyTable, DecodesTheOldEastAsianEncodings) {
#ifdef _WIN32
    // The Windows build decodes through the system's code pages: Windows
    // maps undefined Shift JIS bytes into the private use area where iconv
    // gives U+FFFD.
    if (GetParam().name == "Undefined") {
        GTEST_SKIP() << "decoded differently by wine's code pages";
    }
#endif
    EXPECT_EQ(utf8FromLegacy(GetParam().bytes, GetParam().encoding), GetParam().utf8);
}

using E = LegacyEncoding;
INSTANTIATE_TEST_SUITE_P(
    Names, LegacyTable,
    testing::Values(
        LegacyCase{"Gb2312", E::Gbk, "\xCB\xCE\xCC\xE5", "宋体"},
        LegacyCase{"Gb2312WithAscii", E::Gbk, "Song \xCB\xCE\xCC\xE5", "Song 宋体"},
        LegacyCase{"Big5", E::Big5, "\xA7\xBA\xC5\xE9", "宋體"},
        LegacyCase{"ShiftJis", E::ShiftJis, "\x96\xBE\x92\xA9", "明朝"},
        LegacyCase{"Wansung", E::Wansung, "\xB1\xBC\xB8\xB2", "굴림"},
        LegacyCase{"Johab", E::Johab, "\x88\x61", "가"},
        LegacyCase{"MacJapanese", E::MacJapanese, "\x96\xBE\x92\xA9", "明朝"},
        LegacyCase{"MacChineseSimplified", E::MacChineseSimplified, "\xCB\xCE\xCC\xE5", "宋体"},
        LegacyCase{"MacChineseTraditional", E::MacChineseTraditional, "\xA7\xBA\xC5\xE9", "宋體"},
        LegacyCase{"MacKorean", E::MacKorean, "\xB1\xBC\xB8\xB2", "굴림"},
        // A sequence the encoding does not define, or one cut off
        // at the end, is marked and the rest still read.
        LegacyCase{"Undefined", E::ShiftJis, "\xA0\x96\xBE\x92\xA9", "\xEF\xBF\xBD明朝"},
        LegacyCase{"CutOff", E::Gbk, "\xCB\xCE\xCC", "宋\xEF\xBF\xBD"},
        LegacyCase{"Empty", E::Big5, "", ""}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace quorvale
