// SPDX-License-Identifier: MIT
#include "licensing/package_licence.h"

#include "base/translation.h"
#include "text/name_folding.h"

#include <algorithm>
#include <optional>

namespace quorvale {
namespace {

constexpr std::string_view kGplReason = NE_(
    "the GPL without the font exception: a document that embeds the font may come under the GPL");

// Licences Debian names by a short name of its own or by SPDX's, folded to
// lower case; versions and "or later" are handled apart for the GNU
// licences. Only licences that allow commercial use are free here: the
// archive a package comes from proves nothing.
struct NamedLicence {
    std::string_view name;
    std::string_view spdx;
    std::string_view title;
    LicenceVerdict verdict;
    std::string_view reason;
};

constexpr auto kFree = LicenceVerdict::Free;
constexpr auto kUnknown = LicenceVerdict::Unknown;
constexpr std::string_view kShareAlike =
    "a share-alike licence without a font exception: a document that embeds the font may have "
    "to be shared alike";

constexpr NamedLicence kNamedLicences[] = {
    {"ofl-1.1", "OFL-1.1", "SIL Open Font License 1.1", kFree, {}},
    {"sil-ofl-1.1", "OFL-1.1", "SIL Open Font License 1.1", kFree, {}},
    {"ofl-1.1-rfn", "OFL-1.1-RFN", "SIL Open Font License 1.1", kFree, {}},
    {"ofl-1.1-no-rfn", "OFL-1.1-no-RFN", "SIL Open Font License 1.1", kFree, {}},
    {"sil-1.1", "OFL-1.1", "SIL Open Font License 1.1", kFree, {}},
    {"ofl-1.0", "OFL-1.0", "SIL Open Font License 1.0", kFree, {}},
    {"sil-ofl-1.0", "OFL-1.0", "SIL Open Font License 1.0", kFree, {}},
    {"ofl-1.0-rfn", "OFL-1.0-RFN", "SIL Open Font License 1.0", kFree, {}},
    {"ofl", {}, "SIL Open Font License", kFree, {}},
    {"sil-ofl", {}, "SIL Open Font License", kFree, {}},
    {"apache-2.0", "Apache-2.0", "Apache License 2.0", kFree, {}},
    {"apache-2", "Apache-2.0", "Apache License 2.0", kFree, {}},
    {"apache", {}, "Apache License", kFree, {}},
    {"expat", "MIT", "MIT License", kFree, {}},
    {"mit", "MIT", "MIT License", kFree, {}},
    {"x11", "X11", "X11 License", kFree, {}},
    {"bsd-2-clause", "BSD-2-Clause", "BSD 2-clause licence", kFree, {}},
    {"bsd-3-clause", "BSD-3-Clause", "BSD 3-clause licence", kFree, {}},
    {"bsd-4-clause", "BSD-4-Clause", "BSD 4-clause licence", kFree, {}},
    {"isc", "ISC", "ISC License", kFree, {}},
    {"zlib", "Zlib", "zlib License", kFree, {}},
    {"unlicense", "Unlicense", "The Unlicense", kFree, {}},
    {"cc0", "CC0-1.0", "Creative Commons Zero 1.0", kFree, {}},
    {"cc0-1.0", "CC0-1.0", "Creative Commons Zero 1.0", kFree, {}},
    {"public-domain", {}, "public domain", kFree, {}},
    {"public domain", {}, "public domain", kFree, {}},
    {"cc-by-2.0", "CC-BY-2.0", "Creative Commons Attribution 2.0", kFree, {}},
    {"cc-by-2.5", "CC-BY-2.5", "Creative Commons Attribution 2.5", kFree, {}},
    {"cc-by-3.0", "CC-BY-3.0", "Creative Commons Attribution 3.0", kFree, {}},
    {"cc-by-4.0", "CC-BY-4.0", "Creative Commons Attribution 4.0", kFree, {}},
    {"cc-by-sa-3.0", "CC-BY-SA-3.0", "Creative Commons Attribution-ShareAlike 3.0", kUnknown,
     kShareAlike},
    {"cc-by-sa-4.0", "CC-BY-SA-4.0", "Creative Commons Attribution-ShareAlike 4.0", kUnknown,
     kShareAlike},
    {"bitstream-vera", "Bitstream-Vera", "Bitstream Vera Fonts licence", kFree, {}},
    {"bitstream vera", "Bitstream-Vera", "Bitstream Vera Fonts licence", kFree, {}},
    {"arev", "Arev", "Arev Fonts licence", kFree, {}},
    {"bitstream-charter", "Bitstream-Charter", "Bitstream Charter licence", kFree, {}},
    {"ipa", "IPA", "IPA Font License", kFree, {}},
    {"ipa-1.0", "IPA", "IPA Font License", kFree, {}},
    {"arphic", "Arphic-1999", "Arphic Public License", kFree, {}},
    {"arphic-1999", "Arphic-1999", "Arphic Public License", kFree, {}},
    {"arphic-public-license", "Arphic-1999", "Arphic Public License", kFree, {}},
    {"lppl-1.3c", "LPPL-1.3c", "LaTeX Project Public License 1.3c", kFree, {}},
    {"lppl", {}, "LaTeX Project Public License", kFree, {}},
    {"gust-font-license", "LicenseRef-GUST-Font-License", "GUST Font License", kFree, {}},
    {"gfl", "LicenseRef-GUST-Font-License", "GUST Font License", kFree, {}},
    {"ufl-1.0", "UFL-1.0", "Ubuntu Font Licence 1.0", kFree, {}},
    {"ubuntu-font-licence-1.0", "UFL-1.0", "Ubuntu Font Licence 1.0", kFree, {}},
    {"ubuntu-font-license-1.0", "UFL-1.0", "Ubuntu Font Licence 1.0", kFree, {}},
    {"baekmuk", "Baekmuk", "Baekmuk licence", kFree, {}},
    {"mplus", "mplus", "M+ Fonts licence", kFree, {}},
    {"mpl-2.0", "MPL-2.0", "Mozilla Public License 2.0", kFree, {}},
    {"gfdl",
     {},
     "GNU Free Documentation License",
     kUnknown,
     "the GNU Free Documentation License is not a font licence"},
    // Names Debian's font packages give licences of their own.
    {"open-font-license", {}, "SIL Open Font License", kFree, {}},
    {"ipa-1", "IPA", "IPA Font License", kFree, {}},
    {"bitstream-vera-fonts", "Bitstream-Vera", "Bitstream Vera Fonts licence", kFree, {}},
    {"bitstream-vera-copyright", "Bitstream-Vera", "Bitstream Vera Fonts licence", kFree, {}},
    {"bitstreamvera", "Bitstream-Vera", "Bitstream Vera Fonts licence", kFree, {}},
    {"bitstream", {}, "Bitstream fonts licence", kFree, {}},
    {"baekmuk-mit-like", "Baekmuk", "Baekmuk licence", kFree, {}},
    {"m+fonts", "mplus", "M+ Fonts licence", kFree, {}},
    {"m+font", "mplus", "M+ Fonts licence", kFree, {}},
    {"umefont", {}, "Ume Font licence", kFree, {}},
    {"paratype-free-font-license", {}, "ParaType Free Font Licence", kFree, {}},
    {"ogdl-tw-1.0", "OGDL-Taiwan-1.0", "Open Government Data License Taiwan 1.0", kFree, {}},
    {"epl-2.0", "EPL-2.0", "Eclipse Public License 2.0", kFree, {}},
    {"edl-1.0", "BSD-3-Clause", "Eclipse Distribution License 1.0", kFree, {}},
};

PackageLicence licence(LicenceVerdict verdict, std::string spdx, std::string title,
                       std::string reason) {
    PackageLicence out;
    out.verdict = verdict;
    out.spdx = std::move(spdx);
    out.title = std::move(title);
    out.reason = std::move(reason);
    return out;
}

PackageLicence unrecognised(std::string_view name) {
    return licence(LicenceVerdict::Unknown, {}, {},
                   "\"" + std::string(name) + "\" is not a licence Quorvale recognises");
}

// "gpl-2+", "gpl-2.0+", "gplv3", "gpl-3.0-or-later", "gpl": the GNU family,
// its version and whether later versions may be chosen.
struct GnuLicence {
    std::string_view family; // "GPL", "LGPL", "AGPL"
    std::string version;     // "2.0", "2.1", "3.0"; empty for any version
    bool orLater = false;
};

std::optional<GnuLicence> gnuLicenceOf(std::string_view name) {
    GnuLicence gnu;
    for (const std::string_view family : {"agpl", "lgpl", "gpl"}) {
        if (name.starts_with(family)) {
            gnu.family = family == "gpl" ? "GPL" : family == "lgpl" ? "LGPL" : "AGPL";
            name.remove_prefix(family.size());
            break;
        }
    }
    if (gnu.family.empty()) {
        return std::nullopt;
    }
    if (name.starts_with("-") || name.starts_with("v") || name.starts_with(" ")) {
        name.remove_prefix(1);
    }
    if (name.ends_with("+")) {
        gnu.orLater = true;
        name.remove_suffix(1);
    } else if (name.ends_with("-or-later")) {
        gnu.orLater = true;
        name.remove_suffix(9);
    } else if (name.ends_with("-only")) {
        name.remove_suffix(5);
    }
    if (name.empty()) {
        gnu.orLater = true; // no version: any version may be chosen
        return gnu;
    }
    if (name == "1" || name == "2" || name == "3" || name == "1.0" || name == "2.0" ||
        name == "3.0" || name == "2.1") {
        gnu.version = name.size() == 1 ? std::string(name) + ".0" : std::string(name);
        return gnu;
    }
    return std::nullopt;
}

PackageLicence gnuLicence(const GnuLicence& gnu, bool fontException) {
    const std::string version = gnu.version.empty() ? "1.0" : gnu.version;
    std::string spdx = std::string(gnu.family) + "-" +
                       (gnu.family == "LGPL" && version == "1.0" ? "2.0" : version) +
                       (gnu.orLater ? "-or-later" : "-only");
    std::string title = "GNU " + std::string(gnu.family) +
                        (gnu.version.empty() ? "" : " " + gnu.version.substr(0, 1)) +
                        (gnu.orLater && !gnu.version.empty() ? " or later" : "");
    if (fontException) {
        return licence(LicenceVerdict::Free, spdx + " WITH Font-exception-2.0",
                       title + " with the font exception", {});
    }
    std::string reason(kGplReason);
    if (gnu.family != "GPL") {
        reason =
            inEnglish("the {0} without the font exception: a document that embeds the font may "
                      "come under it",
                      gnu.family);
    }
    return licence(LicenceVerdict::Unknown, std::move(spdx), std::move(title), std::move(reason));
}

bool namesNonCommercial(std::string_view name) {
    return name.starts_with("cc-by-nc") || name.find("noncommercial") != std::string_view::npos ||
           name.find("non-commercial") != std::string_view::npos;
}

// One licence, perhaps with an exception: "gpl-2+ with font exception".
PackageLicence termLicence(const std::string& term) {
    const std::string lower = foldAsciiCase(term);
    std::string_view name = lower;
    bool fontException = false;
    bool otherException = false;
    if (const std::size_t with = name.find(" with "); with != std::string_view::npos) {
        const std::string_view exception = name.substr(with + 6);
        // "OFL-1.1 with Reserved Font Names" states a part of the licence.
        if (exception.find("reserved") == std::string_view::npos &&
            exception.find("rfn") == std::string_view::npos) {
            (exception.find("font") != std::string_view::npos ? fontException : otherException) =
                true;
        }
        name = name.substr(0, with);
    } else if (const std::size_t dash = name.find("-with-font"); dash != std::string_view::npos) {
        fontException = true;
        name = name.substr(0, dash);
    } else if (name.ends_with("fe") && gnuLicenceOf(name.substr(0, name.size() - 2))) {
        fontException = true; // "GPL-2+FE"
        name.remove_suffix(2);
    }
    if (namesNonCommercial(name)) {
        return licence(LicenceVerdict::Restricted, {}, {}, "non-commercial use only");
    }
    if (const std::optional<GnuLicence> gnu = gnuLicenceOf(name)) {
        return gnuLicence(*gnu, fontException);
    }
    if (otherException || fontException) {
        return unrecognised(term); // an exception to a licence that needs none: in doubt
    }
    for (const NamedLicence& known : kNamedLicences) {
        if (known.name == name) {
            return licence(known.verdict, std::string(known.spdx), std::string(known.title),
                           std::string(known.reason));
        }
    }
    if (name.starts_with("cc-by-sa")) {
        return licence(LicenceVerdict::Unknown, {}, {}, std::string(kShareAlike));
    }
    if (name.starts_with("lppl-")) {
        return licence(LicenceVerdict::Free, "LPPL-" + std::string(name.substr(5)),
                       "LaTeX Project Public License", {});
    }
    return unrecognised(term);
}

std::string joined(const std::string& a, std::string_view glue, const std::string& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty() || a == b) {
        return a;
    }
    return a + std::string(glue) + b;
}

// `or`: the licensee may choose, so the freest alternative counts.
PackageLicence eitherOf(const PackageLicence& a, const PackageLicence& b) {
    const bool bothNamed = !a.spdx.empty() && !b.spdx.empty();
    const PackageLicence& freer = b.verdict > a.verdict ? b : a;
    PackageLicence out = freer;
    out.spdx = bothNamed ? joined(a.spdx, " OR ", b.spdx) : freer.spdx;
    out.title = joined(a.title, " or ", b.title);
    if (a.verdict == b.verdict && a.verdict != LicenceVerdict::Free) {
        out.reason = joined(a.reason, "; ", b.reason);
    }
    return out;
}

// `and`: every licence binds, so the least free counts.
PackageLicence allOf(const PackageLicence& a, const PackageLicence& b) {
    const bool bothNamed = !a.spdx.empty() && !b.spdx.empty();
    PackageLicence out = leastFree(a, b);
    out.spdx = bothNamed ? joined(a.spdx, " AND ", b.spdx) : std::string();
    out.title = joined(a.title, " and ", b.title);
    out.reason = joined(out.verdict == a.verdict ? a.reason : std::string(), "; ",
                        out.verdict == b.verdict ? b.reason : std::string());
    return out;
}

std::vector<std::string> tokensOf(const std::string& text) {
    std::vector<std::string> tokens;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) {
            tokens.push_back(std::move(word));
            word.clear();
        }
    };
    for (const char c : text) {
        if (c == ' ') {
            flush();
        } else if (c == '(' || c == ')' || c == ',') {
            flush();
            tokens.emplace_back(1, c);
        } else {
            word.push_back(c);
        }
    }
    flush();
    return tokens;
}

// A small recursive-descent reader of licence expressions over tokens.
class ExpressionReader {
public:
    explicit ExpressionReader(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

    std::optional<PackageLicence> read() {
        std::optional<PackageLicence> all = list();
        if (!all || at_ != tokens_.size()) {
            return std::nullopt;
        }
        return all;
    }

private:
    // Operators in any letter case; licence names keep theirs for the report.
    bool next(std::string_view token) const {
        return at_ < tokens_.size() && foldAsciiCase(tokens_[at_]) == token;
    }

    // A comma closes what came before it; the word after it says how the
    // next part joins. A bare comma counts as "and", the safer reading.
    std::optional<PackageLicence> list() {
        std::optional<PackageLicence> result = anyOf();
        while (result && next(",")) {
            ++at_;
            const bool either = next("or");
            if (either || next("and")) {
                ++at_;
            }
            const std::optional<PackageLicence> more = anyOf();
            if (!more) {
                return std::nullopt;
            }
            result = either ? eitherOf(*result, *more) : allOf(*result, *more);
        }
        return result;
    }

    std::optional<PackageLicence> anyOf() {
        std::optional<PackageLicence> result = everyOf();
        while (result && next("or")) {
            ++at_;
            const std::optional<PackageLicence> more = everyOf();
            if (!more) {
                return std::nullopt;
            }
            result = eitherOf(*result, *more);
        }
        return result;
    }

    std::optional<PackageLicence> everyOf() {
        std::optional<PackageLicence> result = single();
        while (result && next("and")) {
            ++at_;
            const std::optional<PackageLicence> more = single();
            if (!more) {
                return std::nullopt;
            }
            result = allOf(*result, *more);
        }
        return result;
    }

    std::optional<PackageLicence> single() {
        if (next("(")) {
            ++at_;
            std::optional<PackageLicence> inner = list();
            if (!inner || !next(")")) {
                return std::nullopt;
            }
            ++at_;
            return inner;
        }
        std::string term;
        while (at_ < tokens_.size() && !next("or") && !next("and") && !next(",") && !next(")")) {
            if (next("(")) {
                // "GPL-2+ (with font exception)": a term's own qualifier.
                std::size_t close = at_;
                while (close < tokens_.size() && tokens_[close] != ")") {
                    ++close;
                }
                if (term.empty() || close == tokens_.size() ||
                    foldAsciiCase(tokens_[at_ + 1]) != "with") {
                    return std::nullopt;
                }
                for (++at_; at_ < close; ++at_) {
                    term.append(1, ' ').append(tokens_[at_]);
                }
                ++at_;
                continue;
            }
            term.append(term.empty() ? "" : " ").append(tokens_[at_++]);
        }
        if (term.empty()) {
            return std::nullopt;
        }
        return termLicence(term);
    }

    std::vector<std::string> tokens_;
    std::size_t at_ = 0;
};

// "SIL Open Font License, Version 1.1 – 26 February 2007": a licence's
// title spelt out, commas and all, rather than a short name.
std::optional<PackageLicence> spelledOutOfl(const std::string& name) {
    if (!name.starts_with("sil open font license") || name.find(" or ") != std::string::npos ||
        name.find(" and ") != std::string::npos) {
        return std::nullopt;
    }
    if (name.find("1.1") != std::string::npos) {
        return licence(LicenceVerdict::Free, "OFL-1.1", "SIL Open Font License 1.1", {});
    }
    if (name.find("1.0") != std::string::npos) {
        return licence(LicenceVerdict::Free, "OFL-1.0", "SIL Open Font License 1.0", {});
    }
    return licence(LicenceVerdict::Free, {}, "SIL Open Font License", {});
}

} // namespace

bool comesFromMainArchive(std::string_view section) {
    return !section.empty() && section.find('/') == std::string_view::npos;
}

const PackageLicence& leastFree(const PackageLicence& a, const PackageLicence& b) {
    return b.verdict < a.verdict ? b : a;
}

PackageLicence licenceOfName(std::string_view licenceName) {
    const std::string name = oneLineText(licenceName);
    PackageLicence out;
    if (name.empty()) {
        out = licence(LicenceVerdict::Unknown, {}, {},
                      "the package's copyright file names no licence for this file");
    } else if (std::optional<PackageLicence> spelt = spelledOutOfl(foldAsciiCase(name))) {
        out = std::move(*spelt);
    } else if (std::optional<PackageLicence> read = ExpressionReader(tokensOf(name)).read()) {
        out = std::move(*read);
    } else {
        out = unrecognised(oneLineText(licenceName));
    }
    out.licenceName = oneLineText(licenceName);
    return out;
}

namespace {

// The part of a prose copyright file about the fonts: a paragraph on the
// Debian packaging ("The Debian packaging is licensed under the GPL") and
// all after it is about the packaging.
std::string_view fontsPart(std::string_view text) {
    for (const std::string_view opening :
         {"\nThe Debian packaging", "\nThe current Debian packaging", "\nThe packaging",
          "\nDebian packaging"}) {
        if (const std::size_t at = text.find(opening); at != std::string_view::npos) {
            text = text.substr(0, at);
        }
    }
    return text;
}

} // namespace

PackageLicence licenceOfFreeFormCopyright(std::string_view text) {
    // Every font file of a package asks about the same copyright file: its
    // text is recognised once a run.
    const DeclaredLicence declared = LicenceRecogniser().recognise({{}, fontsPart(text), {}});
    PackageLicence out;
    if (declared.basis.empty()) {
        out.reason = NE_("the package's copyright file is not in Debian's machine-readable "
                         "copyright format, and names no licence Quorvale recognises");
        return out;
    }
    out.licenceName = oneLineText(declared.basis);
    out.title = declared.title;
    if (declared.verdict == LicenceVerdict::Restricted) {
        out.verdict = LicenceVerdict::Unknown;
        out.reason = NE_("the package's copyright file, not in the machine-readable format, reads "
                         "as restricting use");
        out.inDoubt = true;
        return out;
    }
    out.verdict = declared.verdict;
    out.spdx = declared.spdx;
    out.reason = declared.reason;
    // A sentence the prose leaves in doubt (unexplained, a conditional grant,
    // a licence taken back) stays in doubt whatever the archive; a notice
    // alone lacks evidence, and leaves the answer to it.
    out.inDoubt = declared.verdict == LicenceVerdict::Unknown &&
                  declared.note != LicenceNote::AllRightsReserved;
    return out;
}

PackageLicence packageLicenceOfFile(const std::string& package, std::string_view copyrightText,
                                    std::string_view path) {
    return packageLicenceOfFile(
        package, CopyrightFile{parseDebianCopyright(copyrightText), std::string(copyrightText)},
        path);
}

PackageLicence packageLicenceOfFile(const std::string& package, const CopyrightFile& file,
                                    std::string_view path) {
    const Result<DebianCopyright>& copyright = file.parsed;
    PackageLicence out;
    if (!copyright && !file.text.empty()) {
        out = licenceOfFreeFormCopyright(file.text);
    } else if (!copyright) {
        out.reason = inEnglish("the package's copyright file is {0}", copyright.error());
    } else {
        std::string names;
        const std::vector<std::string> licences = licencesOfInstalledFile(*copyright, path);
        for (const std::string& name : licences) {
            // Stanzas that disagree all bind: the least free decides.
            names.append(names.empty() ? "" : ", and ").append(name);
        }
        out = licenceOfName(names);
        // A short name Quorvale does not know: the licence's text, where the
        // file gives it, is read as a font's own text is.
        if (licences.size() == 1 && out.spdx.empty() && out.verdict == LicenceVerdict::Unknown) {
            if (const std::string_view text = licenceTextOf(*copyright, licences.front());
                !text.empty()) {
                const std::string licenceName = out.licenceName;
                const PackageLicence read = licenceOfFreeFormCopyright(text);
                if (read.verdict != LicenceVerdict::Unknown || !read.licenceName.empty()) {
                    out = read;
                    out.licenceName = licenceName;
                    if (out.verdict == LicenceVerdict::Unknown && out.reason.empty()) {
                        out.reason = inEnglish(
                            "the text of the licence \"{0}\" in the package's copyright file does "
                            "not make clear that commercial use is allowed",
                            licenceName);
                    }
                }
            }
        }
    }
    out.package = package;
    return out;
}

} // namespace quorvale
