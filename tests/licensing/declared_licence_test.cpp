// SPDX-License-Identifier: MIT
#include "licensing/declared_licence.h"
#include "licensing/licence_names.h"
#include "licensing/licence_texts.h"

#include <gtest/gtest.h>
#include <thread>

namespace quorvale {
namespace {

using V = LicenceVerdict;
using S = LicenceSource;

struct LicenceCase {
    std::string name; // names the row in test output
    LicenceTexts texts;
    V verdict;
    std::string spdx;
    S source;
};

std::ostream& operator<<(std::ostream& out, const LicenceCase& c) {
    return out << c.name;
}

class DeclaredLicenceTable : public testing::TestWithParam<LicenceCase> {};

TEST_P(DeclaredLicenceTable, GivesVerdictLicenceAndSource) {
    const LicenceCase& c = GetParam();
    const DeclaredLicence licence = recogniseLicence(c.texts);
    EXPECT_EQ(licence.verdict, c.verdict) << licence.basis;
    EXPECT_EQ(licence.spdx, c.spdx);
    EXPECT_EQ(licence.source, c.source);
    EXPECT_EQ(licence.basis.empty(), c.source == S::None);
}

LicenceCase url(std::string name, std::string_view address, std::string spdx) {
    return {std::move(name), {address, "", ""}, V::Free, std::move(spdx), S::LicenceUrl};
}
LicenceCase described(std::string name, std::string_view text, V verdict, std::string spdx) {
    return {std::move(name), {"", text, ""}, verdict, std::move(spdx), S::LicenceDescription};
}

// The sentences are the licences' own, as fonts in the wild carry them.
INSTANTIATE_TEST_SUITE_P(
    Licences, DeclaredLicenceTable,
    testing::Values(
        url("OflUrl", "http://scripts.sil.org/OFL", "OFL-1.1"),
        url("OflNewUrl", "https://openfontlicense.org", "OFL-1.1"),
        described("Ofl11",
                  "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
                  "This license is available with a FAQ at: http://scripts.sil.org/OFL",
                  V::Free, "OFL-1.1"),
        LicenceCase{"Ofl10ByUrlAndSentence",
                    {"http://scripts.sil.org/OFL",
                     "This Font Software is licensed under the SIL Open Font License, Version 1.0.",
                     ""},
                    V::Free,
                    "OFL-1.0",
                    S::LicenceDescription},
        url("Apache", "http://www.apache.org/licenses/LICENSE-2.0", "Apache-2.0"),
        described("ApacheSentence", "Licensed under the Apache License, Version 2.0", V::Free,
                  "Apache-2.0"),
        url("Ubuntu", "http://font.ubuntu.com/ufl/", "UFL-1.0"),
        described("UbuntuBritishSpelling",
                  "This Font Software is licensed under the Ubuntu Font Licence, Version 1.0.",
                  V::Free, "UFL-1.0"),
        described("GplFontException",
                  "This font is free software; you can redistribute it and/or modify it under the "
                  "terms of the GNU General Public License as published by the Free Software "
                  "Foundation; either version 2 of the License, or (at your option) any later "
                  "version. As a special exception, if you create a document which uses this "
                  "font, and embed this font or unaltered portions of this font into the "
                  "document, this font does not by itself cause the resulting document to be "
                  "covered by the GNU General Public License.",
                  V::Free, "GPL-2.0-or-later WITH Font-exception-2.0"),
        described("Gpl3FontException",
                  "Copyleft 2002-2012 Free Software Foundation. Licensed under GNU GPL version 3 "
                  "or later, with font exception. As a special exception, if you create a document "
                  "which uses this font, and embed this font or unaltered portions of this font "
                  "into the document, this font does not by itself cause the resulting document "
                  "to be covered by the GNU General Public License.",
                  V::Free, "GPL-3.0-or-later WITH Font-exception-2.0"),
        described("Lppl",
                  "This work may be distributed and/or modified under the conditions of the LaTeX "
                  "Project Public License, either version 1.3c of this license or (at your "
                  "option) any later version.",
                  V::Free, "LPPL-1.3c"),
        described("Gust",
                  "This work is released under the GUST Font License -- see "
                  "http://tug.org/fonts/licenses/GUST-FONT-LICENSE.txt for details.",
                  V::Free, "LicenseRef-GUST-Font-License"),
        url("DejaVu", "http://dejavu.sourceforge.net/wiki/index.php/License", "Bitstream-Vera"),
        described("BitstreamVera",
                  "Bitstream Vera Fonts Copyright\n------------------------------\n\nCopyright (c) "
                  "2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark of "
                  "Bitstream, Inc.\n\nPermission is hereby granted, free of charge, to any person "
                  "obtaining a copy of the fonts accompanying this license (\xE2\x80\x9C"
                  "Fonts\xE2\x80\x9D) and\nassociated documentation files (the \"Font "
                  "Software\"), to reproduce and distribute the Font Software, including without "
                  "limitation the rights to use, copy, merge, publish, distribute, and/or sell "
                  "copies of the Font Software.",
                  V::Free, "Bitstream-Vera"),
        described("Arev",
                  "Permission is hereby granted, free of charge, to any person obtaining a copy of "
                  "the fonts accompanying this license (\"Fonts\") and associated documentation "
                  "files (the \"Font Software\"), to reproduce and distribute the modifications "
                  "to the Bitstream Vera Font Software.",
                  V::Free, "Arev"),
        described("Mit",
                  "Permission is hereby granted, free of charge, to any person obtaining a copy of "
                  "this software and associated documentation files (the \"Software\"), to deal in "
                  "the Software without restriction.",
                  V::Free, "MIT"),
        url("Cc0", "https://creativecommons.org/publicdomain/zero/1.0/", "CC0-1.0"),
        url("CcBy", "http://creativecommons.org/licenses/by/4.0/", "CC-BY-4.0"),
        described("CcBySentence",
                  "This work is licensed under a Creative Commons Attribution 3.0 Unported "
                  "License.",
                  V::Free, "CC-BY-3.0"),
        url("Ipa", "http://ipafont.ipa.go.jp/ipa_font_license_v1.html", "IPA"),
        LicenceCase{"IpaInCopyright",
                    {"", "",
                     "Copyright(c) Information-technology Promotion Agency, Japan (IPA), "
                     "2003-2011. You must accept \"http://ipafont.ipa.go.jp/ipa_font_license_v1."
                     "html\" to use this product."},
                    V::Free,
                    "IPA",
                    S::Copyright},
        described("Arphic",
                  "ARPHIC PUBLIC LICENSE\n\nCopyright (C) 1999 Arphic Technology Co., Ltd.\n11Fl. "
                  "No.168, Yung Chi Rd., Taipei, 110 Taiwan\nAll rights reserved except as "
                  "specified below.",
                  V::Free, "Arphic-1999"),
        // The OFL's own preamble says a requirement "does not apply": its own
        // words take nothing back.
        described("OflFullTextPreamble",
                  "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007. PREAMBLE. The fonts, "
                  "including any derivative works, can be bundled, embedded, redistributed and/or "
                  "sold with any software provided that any reserved names are not used by "
                  "derivative works. The requirement for fonts to remain under this license does "
                  "not apply to any document created using the fonts or their derivatives. 5) The "
                  "Font Software, modified or unmodified, in part or in whole, must be distributed "
                  "entirely under this license, and must not be distributed under any other "
                  "license.",
                  V::Free, "OFL-1.1"),
        described("GplAndLaterInWordsWithException",
                  "The use of this font is granted subject to the GNU General Public License V2 "
                  "and later with font exception.",
                  V::Free, "GPL-2.0-or-later WITH Font-exception-2.0"),
        LicenceCase{"GplByItsAddressWithException",
                    {"https://www.gnu.org/licenses/gpl-3.0.html",
                     "As a special exception, if you create a document which uses this font, and "
                     "embed this font or unaltered portions of this font into the document, this "
                     "font does not by itself cause the resulting document to be covered by the "
                     "GNU General Public License.",
                     ""},
                    V::Free,
                    "GPL-3.0-only WITH Font-exception-2.0",
                    S::LicenceDescription},
        LicenceCase{"OflInCopyright",
                    {"", "",
                     "Copyright (c) 2010-2013 by tyPoland Lukasz Dziedzic with Reserved Font Name "
                     "\"Carlito\". Licensed under the SIL Open Font License, Version 1.1."},
                    V::Free,
                    "OFL-1.1",
                    S::Copyright}),
    [](const auto& row) { return row.param.name; });

// What must never come out "free".
INSTANTIATE_TEST_SUITE_P(
    NeverFree, DeclaredLicenceTable,
    testing::Values(
        LicenceCase{"Nothing", {"", "", ""}, V::Unknown, "", S::None},
        LicenceCase{"ReservedFontNameAlone",
                    {"", "", "Copyright 2020 The Foundry, with Reserved Font Name \"Fixture\"."},
                    V::Unknown,
                    "",
                    S::None},
        // Loose words grant nothing, and all rights stay reserved: a notice,
        // not a restriction.
        LicenceCase{"LooseWordsGrantNothing",
                    {"", "", "This is an open font, free to download. All rights reserved."},
                    V::Unknown,
                    "",
                    S::Copyright},
        // Beside a licence text, even one not recognised, it is the holder's notice.
        LicenceCase{
            "AllRightsReservedBesideALicenceText",
            {"", "Licence: see the file LICENSE.", "Copyright 2020 Foundry. All rights reserved."},
            V::Unknown,
            "",
            S::None},
        // The GPL is named, with its version; the verdict is withheld for want
        // of the font exception.
        described("PlainGplWithoutFontException",
                  "Licensed under the GNU General Public License, version 2.", V::Unknown,
                  "GPL-2.0-only"),
        LicenceCase{"PersonalUseTextMentioningOfl",
                    {"http://scripts.sil.org/OFL",
                     "This demo is free for personal use only. The full family will be released "
                     "under the SIL Open Font License, Version 1.1.",
                     ""},
                    V::Restricted,
                    "",
                    S::LicenceDescription},
        described("NotLicensedUnderOfl",
                  "This font is not licensed under the SIL Open Font License, Version 1.1. "
                  "Contact the foundry.",
                  V::Unknown, ""),
        described("NonCommercial",
                  "Free for non-commercial projects. Licensed under the Apache License, Version "
                  "2.0.",
                  V::Restricted, ""),
        described("Eula",
                  "You may use this font as permitted by the EULA for the product in which this "
                  "font is included to display and print content.",
                  V::Restricted, ""),
        described("CommercialUseRequiresALicence",
                  "Commercial use requires a licence from the foundry.", V::Restricted, ""),
        LicenceCase{"CcByNcUrl",
                    {"https://creativecommons.org/licenses/by-nc/4.0/", "", ""},
                    V::Restricted,
                    "CC-BY-NC-4.0",
                    S::LicenceUrl},
        LicenceCase{
            "RestrictionInCopyrightBeatsOflUrl",
            {"https://openfontlicense.org", "", "Copyright 2021 Foundry. Not for commercial use."},
            V::Restricted,
            "",
            S::Copyright},
        // A look-alike word after a clause of the licence's own that is left
        // out reads as the Latin word it looks like.
        described("LookAlikeAfterTheLicencesOwnClause",
                  "Licensed under the Apache License, Version 2.0; you may not use this file "
                  "except in compliance with the License. Personal use \u043Enly.",
                  V::Restricted, ""),
        // Digits and letters side by side are two words.
        described("RestrictionRightAfterAVersion", "Licensed under OFL v1.1non-commercial.",
                  V::Restricted, ""),
        // A sentence that opens on commercial use and asks for contact.
        described("ForCommercialUseContactTheAuthor",
                  "For commercial use, please contact the author. Licensed under the SIL Open "
                  "Font License, Version 1.1.",
                  V::Restricted, ""),
        // A GPL path on another host names nothing.
        LicenceCase{"GplPathOnAnotherHost",
                    {"https://example.com/licenses/gpl-3.0.html", "", ""},
                    V::Unknown,
                    "",
                    S::None}),
    [](const auto& row) { return row.param.name; });

// Words of a grant that a restriction's rules would otherwise catch.
INSTANTIATE_TEST_SUITE_P(
    Grants, DeclaredLicenceTable,
    testing::Values(described("NoAttributionRequired",
                              "Free for commercial use, no attribution required.", V::Free, ""),
                    // "noncommercially" is not "noncommercial", and the "permission"
                    // that is granted is no permission to ask for.
                    described("CommerciallyAndNoncommercially",
                              "Unlimited permission is granted to use, copy, and distribute it, "
                              "with or without modification, either commercially and "
                              "noncommercially.",
                              V::Free, ""),
                    // A grant beside "contact us" may be conditional: not free, and no
                    // restriction either.
                    described("FreeForCommercialUseThenContact",
                              "Free for commercial use, contact us for custom glyphs.", V::Unknown,
                              ""),
                    // "When used commercially, please credit the maker": no restriction,
                    // but a condition, quoted.
                    described("KoreanCreditWhenUsedCommercially",
                              "상업적 사용 시 출처를 표기해 주세요.", V::Unknown, ""),
                    described("JapaneseCreditWhenUsedCommercially",
                              "商用利用の場合はクレジット表記をお願いします。", V::Unknown, "")),
    [](const auto& row) { return row.param.name; });

TEST(DeclaredLicence, BasisIsTheDecidingSentenceAsWritten) {
    const DeclaredLicence licence = recogniseLicence(
        {"",
         "Copyright 2026 Fixture Type Co.\nThis Font Software is licensed under the SIL Open\n"
         "Font License, Version 1.1. This license is available with a FAQ.",
         ""});
    EXPECT_EQ(licence.basis,
              "This Font Software is licensed under the SIL Open Font License, Version 1.1.");
    EXPECT_EQ(licence.title, "SIL Open Font License 1.1");
}

// The answers a run remembers are kept by everything the answer depends on:
// the same words in another field, another record, or in a name table not
// read whole must be worked out afresh, never given an earlier "free".
TEST(LicenceRecogniser, RemembersAnswersOnlyForTheSameTexts) {
    constexpr std::string_view kOfl = "This Font Software is licensed under the SIL Open Font "
                                      "License, Version 1.1.";
    const LicenceTextRecord restriction{LicenceSource::Copyright, "For personal use only."};
    struct Asked {
        LicenceTexts texts;
        LicenceVerdict verdict;
    };
    const std::vector<Asked> questions = {
        {{"", kOfl, ""}, LicenceVerdict::Free},
        {{"", kOfl, "", {}, false}, LicenceVerdict::Unknown},
        {{"", kOfl, "", {&restriction, 1}}, LicenceVerdict::Restricted},
        {{"", kOfl, ""}, LicenceVerdict::Free},
        {{"", "", kOfl, {}, false}, LicenceVerdict::Unknown},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Asked& asked : questions) {
            // A recogniser of its own each time: what it gives comes from the run's memory.
            EXPECT_EQ(LicenceRecogniser().recognise(asked.texts).verdict, asked.verdict)
                << "round " << round << ": " << asked.texts.licenceDescription << " / "
                << asked.texts.copyright << ", complete " << asked.texts.complete;
            EXPECT_EQ(LicenceRecogniser().recognise(asked.texts), recogniseLicence(asked.texts));
        }
    }
}

// The faces of a family share one answer, for they differ only in records
// a recognition does not read: their own names, read for markers alone, and
// records that say nothing of use. Each face's own names still count, and a
// record that is left out still parts those around it.
TEST(LicenceRecogniser, FacesOfAFamilyShareAnAnswerButNotTheirNames) {
    constexpr std::string_view kOfl = "This Font Software is licensed under the SIL Open Font "
                                      "License, Version 1.1. Shared by faces of a family.";
    struct Face {
        std::string name;
        std::vector<LicenceTextRecord> others;
        V verdict;
        std::string basis = {}; // when it matters which sentence decides
    };
    const std::vector<Face> faces = {
        {"regular", {{S::NameRecord, "Fixture Sans", 1}, {S::NameRecord, "Regular", 2}}, V::Free},
        {"demo style",
         {{S::NameRecord, "Fixture Sans", 1}, {S::NameRecord, "Demo", 2}},
         V::Restricted,
         "Demo"},
        {"bold", {{S::NameRecord, "Fixture Sans", 1}, {S::NameRecord, "Bold", 2}}, V::Free},
        {"personal-use full name",
         {{S::NameRecord, "Fixture Sans", 1}, {S::NameRecord, "Fixture Sans PersonalUseOnly", 4}},
         V::Restricted},
        {"a PostScript name", {{S::NameRecord, "FixtureSans-Bold", 6}}, V::Free},
        {"a restriction in another record",
         {{S::NameRecord, "Not for commercial use.", 10}},
         V::Restricted},
        {"the description and URL side by side",
         {{S::LicenceDescription, "Commercial use is not", 13}, {S::LicenceUrl, "permitted.", 14}},
         V::Restricted,
         "Commercial use is not permitted."},
        {"a name between the description and URL",
         {{S::LicenceDescription, "Commercial use is not", 13},
          {S::NameRecord, "Fixture Sans", 1},
          {S::LicenceUrl, "permitted.", 14}},
         V::Restricted,
         "Commercial use is not"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Face& face : faces) {
            const LicenceTexts texts{"", kOfl, "", face.others};
            const DeclaredLicence licence = LicenceRecogniser().recognise(texts);
            EXPECT_EQ(licence.verdict, face.verdict) << "round " << round << ": " << face.name;
            if (!face.basis.empty()) {
                EXPECT_EQ(licence.basis, face.basis) << "round " << round << ": " << face.name;
            }
        }
    }
}

// Threads that ask at once for texts no one has asked for wait for one
// answer, and all get it, whatever they asked before.
TEST(LicenceRecogniser, ThreadsAskingAtOnceGetTheSameAnswer) {
    const std::vector<std::string> descriptions = {
        "Threads fixture one. This Font Software is licensed under the SIL Open Font License, "
        "Version 1.1.",
        "Threads fixture two. For personal use only.",
        "Threads fixture three. Commercial use requires a licence.",
    };
    std::vector<DeclaredLicence> expected;
    for (const std::string& description : descriptions) {
        expected.push_back(recogniseLicence({"", description, ""}));
    }
    constexpr int kThreads = 8;
    std::vector<std::vector<DeclaredLicence>> got(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 50; ++round) {
                    for (std::size_t d = 0; d < descriptions.size(); ++d) {
                        const std::size_t which = (d + static_cast<std::size_t>(t)) % 3;
                        LicenceRecogniser recogniser;
                        if (round == 0) {
                            got[static_cast<std::size_t>(t)].push_back(
                                recogniser.recognise({"", descriptions[which], ""}));
                        } else {
                            recogniser.recognise({"", descriptions[which], ""});
                        }
                    }
                }
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        for (std::size_t d = 0; d < descriptions.size(); ++d) {
            EXPECT_EQ(got[static_cast<std::size_t>(t)][d],
                      expected[(d + static_cast<std::size_t>(t)) % 3])
                << "thread " << t << ", text " << d;
        }
    }
}

TEST(DeclaredLicence, FamilyTakesTheLeastFreeFace) {
    const DeclaredLicence free = recogniseLicence({"http://scripts.sil.org/OFL", "", ""});
    const DeclaredLicence unknown;
    const DeclaredLicence restricted = recogniseLicence({"", "For personal use only.", ""});
    EXPECT_EQ(leastFree(free, unknown), unknown);
    EXPECT_EQ(leastFree(unknown, restricted), restricted);
    EXPECT_EQ(leastFree(restricted, free), restricted);
    EXPECT_EQ(leastFree(free, free), free);
}

} // namespace
} // namespace quorvale

namespace quorvale {
namespace {

// Every licence text the recogniser knows, alone as a font's licence
// description: recognised by its text and given its verdict; and never free
// with a restriction after it.
TEST(DeclaredLicence, EachKnownLicenceTextIsRecognisedAndARestrictionAfterItStillCounts) {
    for (const LicenceTextFile& file : embeddedLicenceTextFiles()) {
        const Result<LicenceText> text = parseLicenceText(file);
        ASSERT_TRUE(text) << text.error();
        if (text->exception) {
            continue;
        }
        const std::string body(text->body);
        const DeclaredLicence alone = recogniseLicence({"", body, ""});
        const bool gnu = text->spdx.starts_with("GPL-") || text->spdx.starts_with("LGPL-");
        const std::optional<LicenceUse> use = LicenceNames::builtIn().useOf(text->spdx);
        ASSERT_TRUE(use) << text->spdx;
        const LicenceVerdict expected = gnu ? LicenceVerdict::Unknown
                                        : use->use == CommercialUse::Allowed ? LicenceVerdict::Free
                                        : use->use == CommercialUse::NotAllowed
                                            ? LicenceVerdict::Restricted
                                            : LicenceVerdict::Unknown;
        EXPECT_EQ(verdictName(alone.verdict), verdictName(expected))
            << text->spdx << ": " << alone.reason << " / " << alone.basis;
        if (expected == LicenceVerdict::Free) {
            EXPECT_EQ(alone.spdx, text->spdx);
        }
        const DeclaredLicence restricted =
            recogniseLicence({"", body + "\n\nThis font is for personal use only.", ""});
        EXPECT_EQ(verdictName(restricted.verdict), "restricted") << text->spdx;
    }
}

} // namespace
} // namespace quorvale
