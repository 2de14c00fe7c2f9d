// SPDX-License-Identifier: MIT
#include "platform/family_list_cache.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

FamilyListSource sampleSource() {
    return {{134418527797780430, 0},
            {{"C:\\Windows\\Fonts", 134418527597290404}, {"C:\\Users\\张\\Fonts", 7}},
            0xcbf29ce484222325u};
}

std::vector<FontFamily> sampleFamilies() {
    const std::string collection = "C:\\Windows\\Fonts\\simsun.ttc";
    return {{"宋体", {"SimSun"}, {{collection, 0}}},
            {"新宋体", {"NSimSun", "NSimSun Pro"}, {{collection, 1}}},
            // GDI's vertical family: listed, with no names or files of its own.
            {"@宋体", {}, {}},
            {"Arial",
             {},
             {{"C:\\Windows\\Fonts\\arial.ttf", 0}, {"C:\\Windows\\Fonts\\arialbd.ttf", 0}}}};
}

TEST(FamilyListCache, ReadsBackWhatItKept) {
    const auto text = serialisedFamilyList(sampleSource(), sampleFamilies());
    ASSERT_TRUE(text);
    const auto parsed = parsedFamilyList(*text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (KeptFamilyList{sampleSource(), sampleFamilies()}));
}

TEST(FamilyListCache, AnEmptyOneToo) {
    const auto text = serialisedFamilyList({}, {});
    ASSERT_TRUE(text);
    const auto parsed = parsedFamilyList(*text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, KeptFamilyList{});
}

// A list that is not whole is no list: the fetch makes it again rather than
// answer with families missing or cut.
TEST(FamilyListCache, NothingFromADamagedOne) {
    const std::string kept = *serialisedFamilyList(sampleSource(), sampleFamilies());
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = kept;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"another version", replaced("list 1", "list 2")},
        {"the files' cache", replaced("quorvale-family-list 1", "quorvale-font-file-cache 1")},
        {"cut short", kept.substr(0, kept.size() / 2)},
        {"without its end", kept.substr(0, kept.size() - 4)},
        {"more after its end", kept + "family\tX\n"},
        {"a digest that is not a number", replaced("shown\t", "shown\tx")},
        {"a source record among the families",
         replaced("family\tArial", "shown\t1\nfamily\tArial")},
        {"a negative face", replaced("face\t1", "face\t-1")},
        {"a face without its file",
         replaced("face\t1\tC:\\Windows\\Fonts\\simsun.ttc", "face\t1\t")},
        {"an unknown record", replaced("other\tNSimSun Pro", "typo\tNSimSun Pro")},
        {"a name before any family", replaced("family\t宋体\n", "")},
        {"an empty family name", replaced("family\tArial", "family\t")},
        {"too many fields", replaced("other\tSimSun", "other\tSim\tSun\tx\ty")},
        {"a folder without its path", replaced("\tC:\\Windows\\Fonts\n", "\t\n")},
        {"the files' lists among the families",
         replaced("family\tArial", "lists\t1\nfamily\tArial")},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_FALSE(parsedFamilyList(text)) << name;
    }
}

// Leaving a name out would change the answer: such a list is not kept.
TEST(FamilyListCache, KeepsNothingThatWouldSplitARecord) {
    std::vector<FontFamily> families = sampleFamilies();
    families[1].otherNames.push_back("Two\tfields");
    EXPECT_FALSE(serialisedFamilyList(sampleSource(), families));
    families = sampleFamilies();
    families[0].faces[0].file = "C:\\odd\nname.ttc";
    EXPECT_FALSE(serialisedFamilyList(sampleSource(), families));
    FamilyListSource source = sampleSource();
    source.folders[0].path = "C:\\odd\rfolder";
    EXPECT_FALSE(serialisedFamilyList(source, sampleFamilies()));
    source.folders[0].path.clear();
    EXPECT_FALSE(serialisedFamilyList(source, sampleFamilies()));
}

} // namespace
} // namespace quorvale
