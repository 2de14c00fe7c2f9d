// SPDX-License-Identifier: MIT
#include "fontfiles/sfnt_family_names.h"
#include "tests/sfnt/sfnt_builder.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

using sfnt::NameRecord;
using Names = std::vector<std::string>;

ReadBytes readerOf(const std::string& file) {
    return [&file](std::uint64_t offset, std::size_t count) -> std::optional<std::string> {
        if (offset > file.size() || count > file.size() - offset) {
            return std::nullopt;
        }
        return file.substr(offset, count);
    };
}

std::optional<std::vector<SfntFaceFamilyNames>> namesOf(const std::string& file) {
    return readSfntFamilyNames(readerOf(file), file.size());
}

struct NamesCase {
    const char* name;
    std::vector<NameRecord> records;
    Names legacy;
    Names other;
};

class FaceFamilyNames : public testing::TestWithParam<NamesCase> {};

// The names GDI lists a face under, and those a licence record may know it
// by: its typographic family, and the family DirectWrite groups it under.
TEST_P(FaceFamilyNames, AreReadFromTheNameTable) {
    const NamesCase& c = GetParam();
    const auto faces = namesOf(sfnt::fontWithNameTable(sfnt::nameTable(c.records)));
    ASSERT_TRUE(faces);
    ASSERT_EQ(faces->size(), 1u);
    EXPECT_EQ(faces->front().index, 0);
    EXPECT_EQ(faces->front().legacyFamilies, c.legacy);
    EXPECT_EQ(faces->front().otherFamilies, c.other);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaceFamilyNames,
    testing::Values(
        NamesCase{"EveryLanguage",
                  {NameRecord::windows(1, "LiSu"), NameRecord::windowsIn(0x804, 1, "隶书"),
                   NameRecord::windows(2, "Regular")},
                  {"LiSu", "隶书"},
                  {}},
        NamesCase{"WidthIsNotPartOfTheFamily",
                  {NameRecord::windows(1, "Liberation Sans Narrow"),
                   NameRecord::windows(2, "Bold Italic")},
                  {"Liberation Sans Narrow"},
                  {"Liberation Sans"}},
        NamesCase{
            "TheFamilysFirstWordStays",
            {NameRecord::windows(1, "Book Condensed Antiqua"), NameRecord::windows(2, "Italic")},
            {"Book Condensed Antiqua"},
            {"Book Antiqua"}},
        NamesCase{"OtherStylesArePartOfIt",
                  {NameRecord::windows(1, "Allerta"), NameRecord::windows(2, "Stencil")},
                  {"Allerta"},
                  {"Allerta Stencil"}},
        NamesCase{"TypographicAndWwsNames",
                  {NameRecord::windows(1, "Roboto Condensed Light"),
                   NameRecord::windows(2, "Italic"), NameRecord::windows(16, "Roboto Condensed"),
                   NameRecord::windows(17, "Light Italic"),
                   NameRecord::windows(21, "Roboto Condensed")},
                  {"Roboto Condensed Light"},
                  {"Roboto Condensed", "Roboto"}},
        NamesCase{"RepeatsInAnotherCaseOnce",
                  {NameRecord::windows(1, "Mono"), NameRecord::mac(1, "MONO"),
                   NameRecord::windows(16, "mono")},
                  {"Mono"},
                  {}}),
    [](const testing::TestParamInfo<NamesCase>& param) { return std::string(param.param.name); });

TEST(SfntFamilyNames, EachFaceOfACollectionAtItsIndex) {
    const auto faces =
        namesOf(sfnt::collectionOfOneFont(sfnt::nameTable({NameRecord::windows(1, "Ming")}), 3));
    ASSERT_TRUE(faces);
    ASSERT_EQ(faces->size(), 3u);
    EXPECT_EQ((*faces)[2].index, 2);
    EXPECT_EQ((*faces)[2].legacyFamilies, Names{"Ming"});
}

// A face without any family name gives the list nothing to find.
TEST(SfntFamilyNames, NamelessFacesAreLeftOut) {
    const auto faces =
        namesOf(sfnt::fontWithNameTable(sfnt::nameTable({NameRecord::windows(4, "Full")})));
    ASSERT_TRUE(faces);
    EXPECT_TRUE(faces->empty());
}

TEST(SfntFamilyNames, NothingFromWhatIsNotPlainSfnt) {
    const std::string font =
        sfnt::fontWithNameTable(sfnt::nameTable({NameRecord::windows(1, "Cut")}));
    for (const std::string& file :
         {std::string("MZ\x90\0 a bitmap font", 18), font.substr(0, 40), std::string()}) {
        EXPECT_FALSE(namesOf(file)) << file.size();
    }
}

} // namespace
} // namespace quorvale
