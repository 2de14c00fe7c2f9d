// SPDX-License-Identifier: MIT
#include "licensing/licence_text_match.h"
#include "tests/fixtures/case_names.h"
#include "text/normalised_text.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace quorvale {
namespace {

std::vector<std::string> licenceIds() {
    return LicenceTextMatcher::builtIn().licences();
}

std::string bodyOf(const std::string& spdx) {
    for (const LicenceTextFile& file : embeddedLicenceTextFiles()) {
        if (file.name == spdx + ".txt") {
            return std::string(parseLicenceText(file).value().body);
        }
    }
    ADD_FAILURE() << "no licence text " << spdx;
    return {};
}

// The text's words, blanks between; `change` may alter or drop (return
// false) the word at each position.
std::string rewritten(const std::string& text,
                      const std::function<bool(std::size_t, std::string&)>& change) {
    std::istringstream in(text);
    std::string out;
    std::string word;
    for (std::size_t at = 0; in >> word; ++at) {
        if (change(at, word)) {
            out.append(out.empty() ? "" : " ").append(word);
        }
    }
    return out;
}

std::vector<LicenceTextMatch> matchesIn(std::string_view source) {
    return LicenceTextMatcher::builtIn().find(normalisedForMatching(source).text);
}

std::string idsOf(const std::vector<LicenceTextMatch>& matches) {
    std::string ids;
    for (const LicenceTextMatch& match : matches) {
        ids.append(ids.empty() ? "" : " ").append(match.spdx);
    }
    return ids;
}

TEST(LicenceTexts, EveryEmbeddedFileLoads) {
    const Result<LicenceTextMatcher> loaded =
        LicenceTextMatcher::fromFiles(embeddedLicenceTextFiles());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_GE(loaded->licences().size(), 22u);
}

class EachLicence : public testing::TestWithParam<std::string> {};

TEST_P(EachLicence, IsFoundInItsOwnText) {
    const std::vector<LicenceTextMatch> found = matchesIn(bodyOf(GetParam()));
    ASSERT_EQ(idsOf(found), GetParam());
    EXPECT_GE(found.front().coverage, 0.999);
    EXPECT_TRUE(found.front().departures.empty());
}

TEST_P(EachLicence, IsFoundWithTyposAndAnotherCopyrightHolder) {
    const std::string changed = rewritten(bodyOf(GetParam()), [](std::size_t at, std::string& w) {
        if (at % 50 == 7 && w.size() > 3) {
            w.erase(1, 1); // a typo: a letter left out
        } else if (at % 50 == 31) {
            w = "Quorvale"; // a word replaced
        }
        return true;
    });
    const std::string text =
        "Copyright (c) 2031 The Example Type Foundry and its contributors.\n" + changed;
    const std::vector<LicenceTextMatch> found = matchesIn(text);
    ASSERT_EQ(idsOf(found), GetParam());
    EXPECT_LT(found.front().coverage, 1.0);
    EXPECT_FALSE(found.front().departures.empty());
    for (const Departure& departure : found.front().departures) {
        EXPECT_LE(found.front().begin, departure.begin);
        EXPECT_LE(departure.begin, departure.end);
        EXPECT_LE(departure.end, found.front().end);
    }
}

// A sentence slipped into a licence's text, or one word changed, leaves the
// licence recognised, but the departure covers what was changed so that it
// is read as the text's own words.
TEST_P(EachLicence, MarksWordsAddedOrChangedAsDepartures) {
    const std::string body = bodyOf(GetParam());
    const std::size_t middle = body.find(' ', body.size() / 2);
    for (const std::string& added :
         {std::string(" Commercial use of these fonts is forbidden. "), std::string(" not ")}) {
        const std::string changed = body.substr(0, middle) + added + body.substr(middle + 1);
        const NormalisedText text = normalisedForMatching(changed);
        const std::vector<LicenceTextMatch> found = LicenceTextMatcher::builtIn().find(text.text);
        ASSERT_EQ(idsOf(found), GetParam()) << added;
        // Where the added words are in the normalised text.
        const std::size_t from = static_cast<std::size_t>(
            std::lower_bound(text.origin.begin(), text.origin.end(), middle + 1) -
            text.origin.begin());
        const std::size_t to = static_cast<std::size_t>(
            std::lower_bound(text.origin.begin(), text.origin.end(), middle + added.size() - 1) -
            text.origin.begin());
        // Common words may line up on either side of an addition, so the
        // departures can come in pieces; one inside it is what the sentence
        // reader needs.
        EXPECT_TRUE(std::any_of(found[0].departures.begin(), found[0].departures.end(),
                                [&](const Departure& d) { return d.begin < to && from < d.end; }))
            << "\"" << text.text.substr(from, to - from) << "\" is not marked";
    }
}

TEST(LicenceTexts, MarksWordsLeftOutAsADeparture) {
    // "... does not apply to any document created using the fonts" without
    // its "not" says the opposite.
    std::string body = bodyOf("OFL-1.1");
    const std::string sentence = "does not apply";
    const std::size_t at = body.find(sentence);
    ASSERT_NE(at, std::string::npos);
    body.replace(at, sentence.size(), "does apply");
    const NormalisedText text = normalisedForMatching(body);
    const std::vector<LicenceTextMatch> found = LicenceTextMatcher::builtIn().find(text.text);
    ASSERT_EQ(idsOf(found), "OFL-1.1");
    ASSERT_EQ(found[0].departures.size(), 1u);
    const std::size_t there = text.text.find("does apply");
    EXPECT_EQ(found[0].departures[0].begin, there + 4);
    EXPECT_EQ(found[0].departures[0].end, there + 5);
}

TEST_P(EachLicence, IsFoundInsideALongerTextWithItsSpan) {
    // Words no licence holds, to see where the span stops.
    const std::string before = "This family is made for posters and kiosks. Its maker sells "
                               "licences for kiosks; write to the address below.\n\n";
    const std::string after = "\n\nA kiosk needs a separate licence from the maker.";
    const std::string body = bodyOf(GetParam());
    const NormalisedText text = normalisedForMatching(before + body + after);
    const std::vector<LicenceTextMatch> found = LicenceTextMatcher::builtIn().find(text.text);
    ASSERT_EQ(idsOf(found), GetParam());
    // The span covers the licence and nothing of the sentences around it.
    const std::string_view covered =
        std::string_view(text.text).substr(found[0].begin, found[0].end - found[0].begin);
    const std::string_view outside = std::string_view(text.text).substr(found[0].end);
    EXPECT_EQ(covered.find("kiosk"), std::string_view::npos) << covered.substr(0, 80);
    EXPECT_NE(outside.find("a kiosk needs a separate licence"), std::string_view::npos);
    EXPECT_GE(text.origin[found[0].begin], before.size());
    EXPECT_LE(text.origin[found[0].end], before.size() + body.size());
}

// What is found in a licence's text other than another licence's whole
// text it quotes word for word (the Liberation fonts' licence holds the
// GPL's font exception), which a damaged copy may still hold; compared as
// normalised, for a quoted text may run on over a no-break space.
std::string idsBesidesQuoted(const std::vector<LicenceTextMatch>& matches,
                             const std::string& ownSpdx, const std::string& body) {
    const auto words = [](const std::string& text) { return normalisedForMatching(text).text; };
    const std::string ownWords = words(body);
    std::vector<LicenceTextMatch> others;
    for (const LicenceTextMatch& match : matches) {
        if (match.spdx == ownSpdx ||
            ownWords.find(words(bodyOf(match.spdx))) == std::string::npos) {
            others.push_back(match);
        }
    }
    return idsOf(others);
}

TEST_P(EachLicence, IsNotFoundWithATenthOfItsWordsMissing) {
    const std::string body = bodyOf(GetParam());
    const std::string everyTenth =
        rewritten(body, [](std::size_t at, std::string&) { return at % 10 != 4; });
    EXPECT_EQ(idsBesidesQuoted(matchesIn(everyTenth), GetParam(), body), "")
        << "every tenth word left out";
    std::size_t words = 0;
    (void)rewritten(body, [&](std::size_t, std::string&) { return ++words, true; });
    const std::string middle = rewritten(body, [&](std::size_t at, std::string&) {
        return at < words * 45 / 100 || at >= words * 56 / 100;
    });
    EXPECT_EQ(idsBesidesQuoted(matchesIn(middle), GetParam(), body), "")
        << "a tenth left out of the middle";
}

// The same words in another order are not the licence: only the order
// check tells a licence from a text that talks about the same things.
TEST_P(EachLicence, IsNotFoundInItsWordsShuffled) {
    std::vector<std::string> words;
    (void)rewritten(bodyOf(GetParam()), [&](std::size_t, std::string& w) {
        words.push_back(w);
        return true;
    });
    std::mt19937 random(7);
    std::shuffle(words.begin(), words.end(), random);
    std::string shuffled;
    for (const std::string& w : words) {
        shuffled.append(w).append(" ");
    }
    EXPECT_EQ(idsOf(matchesIn(shuffled)), "");
}

INSTANTIATE_TEST_SUITE_P(Licences, EachLicence, testing::ValuesIn(licenceIds()),
                         test::PrintedCaseName());

TEST(LicenceTexts, VersionsOfOneLicenceAreToldApart) {
    for (const auto& [one, other] : std::vector<std::pair<std::string, std::string>>{
             {"OFL-1.0", "OFL-1.1"},
             {"GPL-2.0", "GPL-3.0"},
             {"LGPL-2.1", "LGPL-3.0"},
             {"BSD-2-Clause", "BSD-3-Clause"},
             // Nearly all of the NonCommercial text is the Attribution one.
             {"CC-BY-4.0", "CC-BY-NC-4.0"}}) {
        EXPECT_EQ(idsOf(matchesIn(bodyOf(one))), one);
        EXPECT_EQ(idsOf(matchesIn(bodyOf(other))), other);
    }
    // The 2-clause text is nearly all of the 3-clause one: a 3-clause text
    // that names its holder in the third clause, as most do, covers the
    // 2-clause text better than its own, and is still the 3-clause licence
    // by the words only it has.
    std::string named = bodyOf("BSD-3-Clause");
    const std::string holder = "the copyright holder nor";
    named.replace(named.find(holder), holder.size(), "The Example Type Foundry, Inc. nor");
    EXPECT_EQ(idsOf(matchesIn(named)), "BSD-3-Clause");
}

TEST(LicenceTexts, FindsSeveralLicencesInOneText) {
    const std::string text = "Fonts:\n" + bodyOf("OFL-1.1") + "\nScripts:\n" + bodyOf("MIT") +
                             "\nThe GPL part:\n" + bodyOf("GPL-3.0") + "\n" +
                             bodyOf("Font-exception-2.0") + "\nAgain:\n" + bodyOf("OFL-1.1");
    const std::vector<LicenceTextMatch> found = matchesIn(text);
    EXPECT_EQ(idsOf(found), "OFL-1.1 MIT GPL-3.0 Font-exception-2.0 OFL-1.1");
    ASSERT_EQ(found.size(), 5u);
    EXPECT_TRUE(found[3].exception);
    EXPECT_FALSE(found[2].exception);
}

TEST(LicenceTexts, NamesAndFragmentsAreNotTexts) {
    for (const std::string_view text :
         {"", "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
          "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
          "software",
          "Licensed under the Apache License, Version 2.0 (the \"License\"); you may not use this "
          "file except in compliance with the License."}) {
        EXPECT_EQ(idsOf(matchesIn(text)), "") << text;
    }
}

struct BadFile {
    std::string name;
    std::string fileName;
    std::string contents;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const BadFile& c) {
    return out << c.name;
}

class RefusedLicenceText : public testing::TestWithParam<BadFile> {};

TEST_P(RefusedLicenceText, NamesTheFileAndLine) {
    const BadFile& c = GetParam();
    const LicenceTextFile file{c.fileName, c.contents};
    const Result<LicenceTextMatcher> loaded = LicenceTextMatcher::fromFiles({&file, 1});
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), c.message);
}

const std::string kWords = [] {
    std::string words;
    for (int i = 0; i < 50; ++i) {
        words += "word" + std::to_string(i) + " ";
    }
    return words;
}();

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLicenceText,
    testing::Values(
        BadFile{"no_header", "MIT.txt", kWords,
                "MIT.txt line 1: the header ends without a line holding only \"#\""},
        BadFile{"no_source", "MIT.txt", "# licence: MIT\n# title: MIT License\n#\n" + kWords,
                "MIT.txt line 1: the header needs a licence, a title and a source"},
        BadFile{"wrong_file", "OFL-1.1.txt",
                "# licence: MIT\n# title: MIT\n# source: here\n#\n" + kWords,
                "OFL-1.1.txt line 1: the licence MIT belongs in MIT.txt"},
        BadFile{"unknown_key", "MIT.txt", "# licence: MIT\n# version: 1\n#\n" + kWords,
                "MIT.txt line 2: \"version\" is not a header key"},
        BadFile{"too_short", "MIT.txt",
                "# licence: MIT\n# title: MIT\n# source: here\n#\nPermission is granted.\n",
                "MIT.txt line 5: the text has fewer than 40 words"}),
    test::PrintedCaseName());

TEST(LicenceTexts, RefusesALicenceGivenTwice) {
    const std::string contents = "# licence: MIT\n# title: MIT\n# source: here\n#\n" + kWords;
    const LicenceTextFile files[] = {{"MIT.txt", contents}, {"MIT.txt", contents}};
    const Result<LicenceTextMatcher> loaded = LicenceTextMatcher::fromFiles(files);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "MIT.txt: the licence MIT is given twice");
}

} // namespace
} // namespace quorvale
