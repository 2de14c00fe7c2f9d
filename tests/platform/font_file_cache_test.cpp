// SPDX-License-Identifier: MIT
#include "platform/font_file_cache.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

FontFileCache sample() {
    FontFileCache cache;
    cache.listsChanged = {134418527797780430, 0};
    cache.folders = {{"C:\\Windows\\Fonts", 134418527597290404}};
    cache.listed = 0xcbf29ce484222325u;
    const std::string collection = "C:\\Windows\\Fonts\\simsun.ttc";
    cache.files.push_back({collection,
                           {15323200, 132223104000000000},
                           {{{collection, 0}, {"SimSun", "宋体"}, {}},
                            {{collection, 1}, {"NSimSun", "新宋体"}, {"NSimSun Pro", "NSimSun"}}}});
    // A bitmap font: installed, no names, not to be read again.
    cache.files.push_back({"C:\\Windows\\Fonts\\coure.fon", {23408, 1}, {}});
    return cache;
}

TEST(FontFileCache, ReadsBackWhatItKept) {
    const FontFileCache cache = sample();
    const auto parsed = parsedFontFileCache(serialisedFontFileCache(cache));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, cache);
}

TEST(FontFileCache, AnEmptyOneToo) {
    const auto parsed = parsedFontFileCache(serialisedFontFileCache({}));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, FontFileCache{});
}

// A cache that is not whole is no cache: every file is read again rather
// than some fonts losing their names.
TEST(FontFileCache, NothingFromADamagedOne) {
    const std::string kept = serialisedFontFileCache(sample());
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = kept;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"another version", replaced("cache 1", "cache 2")},
        {"cut short", kept.substr(0, kept.size() / 2)},
        {"without its end", kept.substr(0, kept.size() - 4)},
        {"more after its end", kept + "file\t1\t1\tC:\\x.ttf\n"},
        {"a size that is not a number", replaced("15323200", "15e6")},
        {"a negative face", replaced("face\t1", "face\t-1")},
        {"an unknown record", replaced("other\tNSimSun Pro", "typo\tNSimSun Pro")},
        {"a name without a face", replaced("face\t0\n", "")},
        {"a face without a file", replaced("file\t15323200\t132223104000000000\t"
                                           "C:\\Windows\\Fonts\\simsun.ttc\n",
                                           "")},
        {"an empty name", replaced("legacy\tSimSun", "legacy\t")},
        {"a folder without its path", replaced("\tC:\\Windows\\Fonts\n", "\t\n")},
        {"a time that is not a number", replaced("\t0\n", "\tnever\n")},
        {"the files' lists among the files", replaced("file\t23408", "lists\t1\nfile\t23408")},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_FALSE(parsedFontFileCache(text)) << name;
    }
}

// What would split a record is not kept: the file or name is read again.
TEST(FontFileCache, LeavesOutWhatWouldSplitARecord) {
    FontFileCache cache = sample();
    cache.files[0].faces[0].otherFamilies.push_back("Two\tfields");
    cache.files.push_back({"C:\\odd\nname.ttf", {1, 1}, {}});
    cache.folders.push_back({"C:\\odd\tfolder", 1});
    cache.folders.push_back({"", 2});
    const auto parsed = parsedFontFileCache(serialisedFontFileCache(cache));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, sample());
}

} // namespace
} // namespace quorvale
