// SPDX-License-Identifier: MIT
#include "catalogue/licence_patterns.h"

#include <array>

namespace quorvale {
namespace {

using Texts = std::span<const std::string_view>;
constexpr LicenceVerdict kFree = LicenceVerdict::Free;
constexpr LicenceVerdict kRestricted = LicenceVerdict::Restricted;

constexpr std::array<std::string_view, 0> kNone{};

// SIL's address serves both versions of the OFL; the sentence says which.
constexpr std::array<std::string_view, 1> kOfl10Sentences = {"sil open font license, version 1.0"};
constexpr std::array<std::string_view, 5> kOflUrls = {
    "scripts.sil.org/ofl", "scripts.sil.org/cms/scripts/page.php?site_id=nrsi&id=ofl",
    "openfontlicense.org", "opensource.org/licenses/ofl-1.1", "spdx.org/licenses/ofl-1.1"};
constexpr std::array<std::string_view, 3> kOfl11Sentences = {"sil open font license, version 1.1",
                                                             "sil open font license version 1.1",
                                                             "sil open font license 1.1"};

constexpr std::array<std::string_view, 2> kApacheUrls = {"apache.org/licenses/license-2.0",
                                                         "opensource.org/licenses/apache-2.0"};
constexpr std::array<std::string_view, 2> kApacheSentences = {"apache license, version 2.0",
                                                              "apache license version 2.0"};

constexpr std::array<std::string_view, 2> kUbuntuUrls = {"font.ubuntu.com/ufl",
                                                         "ubuntu.com/legal/font-license"};
constexpr std::array<std::string_view, 2> kUbuntuSentences = {"ubuntu font license, version 1.0",
                                                              "ubuntu font license version 1.0"};

// The GPL's font exception, in its own words; without it a GPL font's
// documents could fall under the GPL, so the GPL alone is not enough.
constexpr std::array<std::string_view, 2> kFontException = {
    "this font does not by itself cause the resulting document to be covered by the gnu general "
    "public license",
    "gpl with font exception"};
constexpr std::array<std::string_view, 4> kGpl3 = {"version 3", "gplv3", "gpl v3", "gpl-3"};

constexpr std::array<std::string_view, 1> kLpplUrls = {"latex-project.org/lppl"};
constexpr std::array<std::string_view, 1> kLpplSentences = {"latex project public license"};
constexpr std::array<std::string_view, 1> kLppl13c = {"1.3c"};

constexpr std::array<std::string_view, 2> kGustUrls = {
    "gust.org.pl/fonts/licenses/gust-font-license", "tug.org/fonts/licenses/gust-font-license"};
constexpr std::array<std::string_view, 1> kGustSentences = {"gust font license"};

constexpr std::array<std::string_view, 3> kVeraUrls = {
    "dejavu-fonts.org/wiki/license", "dejavu.sourceforge.net/wiki/index.php/license",
    "gnome.org/fonts"};
constexpr std::array<std::string_view, 1> kVeraSentences = {
    "permission is hereby granted, free of charge, to any person obtaining a copy of the fonts "
    "accompanying this license (\"fonts\") and associated documentation files (the \"font "
    "software\"), to reproduce and distribute the font software"};
constexpr std::array<std::string_view, 1> kArevSentences = {
    "to reproduce and distribute the modifications to the bitstream vera font software"};

constexpr std::array<std::string_view, 1> kMitUrls = {"opensource.org/licenses/mit"};
constexpr std::array<std::string_view, 2> kMitSentences = {
    "permission is hereby granted, free of charge, to any person obtaining a copy of this software "
    "and associated documentation files",
    "licensed under the mit license"};

constexpr std::array<std::string_view, 1> kCc0Urls = {"creativecommons.org/publicdomain/zero/1.0"};
constexpr std::array<std::string_view, 1> kCc0Sentences = {"cc0 1.0 universal"};
constexpr std::array<std::string_view, 1> kCcBy4Urls = {"creativecommons.org/licenses/by/4.0"};
constexpr std::array<std::string_view, 1> kCcBy4Sentences = {
    "creative commons attribution 4.0 international license"};
constexpr std::array<std::string_view, 1> kCcBy3Urls = {"creativecommons.org/licenses/by/3.0"};
constexpr std::array<std::string_view, 1> kCcBy3Sentences = {
    "creative commons attribution 3.0 unported license"};

constexpr std::array<std::string_view, 2> kIpaUrls = {"ipafont.ipa.go.jp/ipa_font_license_v1",
                                                      "ipa.go.jp/osc/ipa_font_license_v1"};
constexpr std::array<std::string_view, 1> kIpaSentences = {"ipa font license agreement v1.0"};

constexpr std::array<std::string_view, 1> kArphicSentences = {"arphic public license"};

constexpr std::array<LicencePattern, 17> kLicences = {{
    {"OFL-1.0", "SIL Open Font License 1.0", kFree, kNone, kOfl10Sentences, kNone},
    {"OFL-1.1", "SIL Open Font License 1.1", kFree, kOflUrls, kOfl11Sentences, kNone},
    {"Apache-2.0", "Apache License 2.0", kFree, kApacheUrls, kApacheSentences, kNone},
    {"UFL-1.0", "Ubuntu Font Licence 1.0", kFree, kUbuntuUrls, kUbuntuSentences, kNone},
    {"GPL-3.0-or-later WITH Font-exception-2.0", "GNU GPL 3 with the font exception", kFree, kNone,
     kFontException, kGpl3},
    {"GPL-2.0-or-later WITH Font-exception-2.0", "GNU GPL 2 with the font exception", kFree, kNone,
     kFontException, kNone},
    {"LicenseRef-GUST-Font-License", "GUST Font License", kFree, kGustUrls, kGustSentences, kNone},
    {"LPPL-1.3c", "LaTeX Project Public License 1.3c", kFree, kNone, kLpplSentences, kLppl13c},
    {"LPPL-1.3c", "LaTeX Project Public License 1.3c", kFree, kLpplUrls, kNone, kNone},
    {"Arev", "Arev Fonts licence", kFree, kNone, kArevSentences, kNone},
    {"Bitstream-Vera", "Bitstream Vera Fonts licence", kFree, kVeraUrls, kVeraSentences, kNone},
    {"MIT", "MIT License", kFree, kMitUrls, kMitSentences, kNone},
    {"CC0-1.0", "Creative Commons Zero 1.0", kFree, kCc0Urls, kCc0Sentences, kNone},
    {"CC-BY-4.0", "Creative Commons Attribution 4.0", kFree, kCcBy4Urls, kCcBy4Sentences, kNone},
    {"CC-BY-3.0", "Creative Commons Attribution 3.0", kFree, kCcBy3Urls, kCcBy3Sentences, kNone},
    {"IPA", "IPA Font License", kFree, kIpaUrls, kIpaSentences, kNone},
    {"Arphic-1999", "Arphic Public License", kFree, kNone, kArphicSentences, kNone},
}};

constexpr std::array<std::string_view, 1> kCcByNc4Urls = {"creativecommons.org/licenses/by-nc/4.0"};
constexpr std::array<std::string_view, 1> kCcByNcSa4Urls = {
    "creativecommons.org/licenses/by-nc-sa/4.0"};
constexpr std::array<std::string_view, 3> kCcByNcUrls = {"creativecommons.org/licenses/by-nc",
                                                         "cc by-nc", "cc-by-nc"};
constexpr std::array<std::string_view, 22> kRestrictions = {
    "personal use only",
    "for personal use",
    "non-commercial",
    "noncommercial",
    "non commercial",
    "not for commercial",
    "no commercial use",
    "commercial use requires",
    "commercial use needs",
    "commercial use is not",
    "commercial use is prohibited",
    "commercial license",
    "may not be used for commercial",
    "purchase a license",
    "must purchase",
    "as permitted by the eula",
    "terms of the eula",
    "end user license agreement",
    "demo version",
    "trial version",
    "for evaluation",
    "attribution-noncommercial",
};

constexpr std::array<LicencePattern, 4> kRestricting = {{
    {"CC-BY-NC-4.0", "Creative Commons Attribution-NonCommercial 4.0", kRestricted, kCcByNc4Urls,
     kNone, kNone},
    {"CC-BY-NC-SA-4.0", "Creative Commons Attribution-NonCommercial-ShareAlike 4.0", kRestricted,
     kCcByNcSa4Urls, kNone, kNone},
    {"", "Creative Commons Attribution-NonCommercial", kRestricted, kNone, kCcByNcUrls, kNone},
    {"", "a licence that limits use", kRestricted, kNone, kRestrictions, kNone},
}};

} // namespace

std::span<const LicencePattern> licencePatterns() {
    return kLicences;
}

std::span<const LicencePattern> restrictionPatterns() {
    return kRestricting;
}

} // namespace quorvale
