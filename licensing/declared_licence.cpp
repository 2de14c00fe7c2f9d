// SPDX-License-Identifier: MIT
#include "licensing/declared_licence.h"

#include "base/run_digest.h"
#include "base/translation.h"
#include "licensing/gpl_statement.h"
#include "licensing/licence_names.h"
#include "licensing/licence_patterns.h"
#include "licensing/licence_sentences.h"
#include "licensing/licence_text_match.h"
#include "licensing/licence_texts.h"
#include "licensing/licence_url.h"
#include "licensing/name_markers.h"
#include "licensing/text_search.h"
#include "licensing/use_rules.h"
#include "licensing/use_sentences.h"
#include "text/normalised_text.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvale {
namespace {

// `text` with each whole-word `phrase` read as `with`, blanks kept single;
// each new byte traces back to where the phrase began.
void replacePhrase(NormalisedText& text, std::string_view phrase, std::string_view with) {
    if (findWords(text.text, phrase) == std::string_view::npos) {
        return;
    }
    NormalisedText out;
    const auto push = [&](char c, std::uint32_t origin) {
        if (c == ' ' && (out.text.empty() || out.text.back() == ' ')) {
            return;
        }
        out.text.push_back(c);
        out.origin.push_back(origin);
    };
    // The look-alike word moves with the text; one inside a replaced phrase
    // stays marked where the phrase was.
    const auto copy = [&](std::size_t at) {
        if (at == text.lookAlikeAt) {
            out.lookAlikeAt = out.text.size();
        }
        push(text.text[at], text.origin[at]);
    };
    std::size_t copied = 0;
    for (std::size_t at = findWords(text.text, phrase); at != std::string_view::npos;
         at = findWords(text.text, phrase, at + phrase.size())) {
        for (; copied < at; ++copied) {
            copy(copied);
        }
        if (text.lookAlikeAt >= at && text.lookAlikeAt < at + phrase.size()) {
            out.lookAlikeAt = out.text.size();
        }
        for (const char c : with) {
            push(c, text.origin[at]);
        }
        copied = at + phrase.size();
    }
    for (; copied < text.text.size(); ++copied) {
        copy(copied);
    }
    out.lookAlikeAt = std::min(out.lookAlikeAt, out.text.size());
    if (text.lookAlikeAt == std::string::npos) {
        out.lookAlikeAt = std::string::npos;
    }
    if (!out.text.empty() && out.text.back() == ' ') {
        out.text.pop_back();
        out.origin.pop_back();
    }
    out.origin.push_back(text.origin.back());
    text = std::move(out);
}

// One record as the recogniser reads it.
struct Field {
    LicenceSource kind = LicenceSource::None;
    std::uint16_t nameId = 0;
    std::string_view source;
    // Normalised, misspelt words of the vocabulary respelt, "licence" spelt
    // "license", the licences' own clauses left out, a paragraph's end '\n'.
    NormalisedText text;
    // The same with harmless phrases left out and granting contexts read as
    // the commercial word alone: where statements of use are read.
    NormalisedText statements;
    std::vector<UrlInText> textUrls;
    std::vector<UrlInText> statementUrls;
    // False for two records read as one (a licence description with the
    // URL record after it): read for statements of use, not for licences.
    bool namesLicences = true;
    // The whole licence texts found in `statements`, and their spans.
    std::vector<LicenceTextMatch> licenceTexts;
    std::vector<TextSpan> licenceSpans;
    std::vector<TextSpan> licenceSourceSpans; // the same as offsets of the source

    const std::vector<UrlInText>& urlsOf(const NormalisedText& in) const {
        return &in == &text ? textUrls : statementUrls;
    }
};

// `text` with each misspelt word read as the vocabulary's spelling.
void respell(NormalisedText& text, const UseRules& rules) {
    const std::vector<Respelt> words = misspeltWords(text.text, rules);
    if (words.empty()) {
        return;
    }
    NormalisedText out;
    out.lookAlikeAt = text.lookAlikeAt;
    std::size_t copied = 0;
    for (const Respelt& word : words) {
        for (; copied < word.start; ++copied) {
            out.text.push_back(text.text[copied]);
            out.origin.push_back(text.origin[copied]);
        }
        if (text.lookAlikeAt == word.start) {
            out.lookAlikeAt = out.text.size();
        }
        for (const char c : word.spelling) {
            out.text.push_back(c);
            out.origin.push_back(text.origin[word.start]);
        }
        copied = word.start + word.length;
    }
    for (; copied < text.text.size(); ++copied) {
        out.text.push_back(text.text[copied]);
        out.origin.push_back(text.origin[copied]);
    }
    out.origin.push_back(text.origin.back());
    if (out.lookAlikeAt != std::string::npos && out.lookAlikeAt > out.text.size()) {
        out.lookAlikeAt = out.text.size();
    }
    text = std::move(out);
}

// Reads each of `phrases` the text holds as `with`, in the list's order;
// `matcher` finds which it holds in one pass.
void replaceEach(NormalisedText& text, const std::vector<std::string>& phrases,
                 const TermMatcher& matcher, std::string_view with) {
    if (!matcher.anyIn(text.text)) {
        return; // most texts hold none: no list of hits to make
    }
    std::vector<std::size_t> held;
    for (const TermHit& hit : matcher.findAll(text.text)) {
        held.push_back(hit.term);
    }
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    for (const std::size_t phrase : held) {
        replacePhrase(text, phrases[phrase], with);
    }
}

// Whether a record's text, as normalised, can say nothing about use: no word
// of the vocabulary or of a restriction, none a slip away from one, no
// address, nothing disguised. Most of a name table's other records (the
// manufacturer, the designer, the sample text) are such, and are read no
// further.
bool saysNothingOfUse(const NormalisedText& text, const UseRules& rules) {
    return text.lookAlikeAt == std::string::npos && !rules.vocabulary.anyIn(text.text) &&
           !rules.restrictions.anyIn(text.text) && text.text.find('.') == std::string::npos &&
           text.text.find('/') == std::string::npos && misspeltWords(text.text, rules).empty();
}

// Where in `to` the byte of the source at `origin` went: the first byte
// that came from there or after.
std::size_t positionOf(const NormalisedText& to, std::size_t origin) {
    const auto found = std::lower_bound(to.origin.begin(), to.origin.end() - 1, origin);
    return static_cast<std::size_t>(found - to.origin.begin());
}

Field fieldOf(LicenceSource kind, std::uint16_t nameId, std::string_view source,
              const UseRules& rules, NormalisedText normalised) {
    // Whole licence texts are looked for in the text as normalised, before
    // any phrase is read otherwise, so that a licence's own text compares
    // word for word; their spans are then traced to the statements.
    std::vector<LicenceTextMatch> wholeTexts;
    constexpr std::size_t kShortestLicenceText = 400; // no licence's whole text is shorter
    if (normalised.text.size() >= kShortestLicenceText && rules.vocabulary.anyIn(normalised.text)) {
        wholeTexts = LicenceTextMatcher::builtIn().find(normalised.text);
        for (LicenceTextMatch& match : wholeTexts) {
            match.begin = normalised.origin[match.begin];
            match.end = normalised.origin[std::min(match.end, normalised.text.size())];
        }
    }
    Field field{kind, nameId, source, std::move(normalised), {}, {}, {}, true, {}, {}, {}};
    std::string& text = field.text.text;
    for (const std::size_t at : field.text.paragraphBreaks) {
        text[at] = '\n';
    }
    for (std::size_t at = text.find("licenc"); at != std::string::npos;
         at = text.find("licenc", at + 1)) {
        text[at + 5] = 's';
    }
    respell(field.text, rules);
    // The font exception's own sentence names the GPL after a "not"; read it
    // as the exception's name.
    replacePhrase(field.text, fontExceptionSentence(), "gpl font exception");
    replaceEach(field.text, rules.licenceClauses, rules.licenceClauseMatcher, "");
    field.statements = field.text;
    replaceEach(field.statements, rules.harmless, rules.harmlessMatcher, "");
    // A context read may make another ("commercial and noncommercial needs"
    // reads as "commercial needs", then as "commercial purposes").
    for (int pass = 0; pass < 3 && rules.contextMatcher.anyIn(field.statements.text); ++pass) {
        std::vector<std::size_t> contexts;
        for (const TermHit& hit : rules.contextMatcher.findAll(field.statements.text)) {
            contexts.push_back(hit.term);
        }
        if (contexts.empty()) {
            break;
        }
        std::sort(contexts.begin(), contexts.end());
        contexts.erase(std::unique(contexts.begin(), contexts.end()), contexts.end());
        for (const std::size_t context : contexts) {
            replacePhrase(field.statements, rules.contexts[context].first,
                          rules.contexts[context].second);
        }
    }
    field.textUrls = urlsIn(field.text.text);
    field.statementUrls =
        field.statements.text == field.text.text ? field.textUrls : urlsIn(field.statements.text);
    for (LicenceTextMatch& match : wholeTexts) {
        field.licenceSourceSpans.push_back({match.begin, match.end});
        match.begin = positionOf(field.statements, match.begin);
        match.end = positionOf(field.statements, match.end);
        field.licenceSpans.push_back({match.begin, match.end});
    }
    field.licenceTexts = std::move(wholeTexts);
    return field;
}

struct Match {
    const Field* field = nullptr;
    const NormalisedText* in = nullptr;
    std::size_t at = 0;
    std::string spdx;
    std::string title;
    LicenceVerdict verdict = LicenceVerdict::Unknown;
};

std::string basisOf(const Field& field, const NormalisedText& in, std::size_t at) {
    TextSpan sentence{0, in.text.size()};
    for (const TextSpan& each : sentencesOf(in.text)) {
        if (each.start <= at && at < each.end) {
            sentence = each;
            break;
        }
    }
    const std::size_t from = in.origin[sentence.start];
    const std::size_t to =
        sentence.end < in.text.size() ? in.origin[sentence.end] : in.origin.back();
    return oneLineText(field.source.substr(from, to > from ? to - from : 0));
}

std::string basisOf(const Match& match) {
    return basisOf(*match.field, *match.in, match.at);
}

DeclaredLicence decidedBy(const Match& match, LicenceVerdict verdict) {
    DeclaredLicence out;
    out.verdict = verdict;
    out.spdx = match.spdx;
    out.title = match.title;
    out.basis = basisOf(match);
    out.source = match.field->kind;
    out.nameId = match.field->nameId;
    return out;
}

// The version a text states right after a licence's name: ", version 1.1",
// " v2.0", ", versión 1.1"; empty when none.
std::string versionAfter(std::string_view text, std::size_t at) {
    std::string_view rest = text.substr(at);
    for (bool skipped = true; skipped;) {
        skipped = false;
        for (const std::string_view filler :
             {" ", ",", "-", "(ofl)", "versione", "versión", "versão", "versao", "version",
              "версия", "wersja", "sürüm", "phiên bản", "ver.", "ver", "v.", "v"}) {
            if (rest.starts_with(filler)) {
                rest.remove_prefix(filler.size());
                skipped = true;
            }
        }
    }
    std::size_t length = 0;
    while (length < rest.size() &&
           ((rest[length] >= '0' && rest[length] <= '9') || rest[length] == '.')) {
        ++length;
    }
    std::string version(rest.substr(0, length));
    while (!version.empty() && version.back() == '.') {
        version.pop_back();
    }
    if (version.find('.') == std::string::npos && !version.empty()) {
        version += ".0";
    }
    return version;
}

// Whether `text` goes on from `at` to state `version`: ", version 1.1",
// " v1.1", "-1.1"; "2" states "2.0".
bool statesVersion(std::string_view text, std::size_t at, std::string_view version) {
    const std::string stated = versionAfter(text, at);
    return !stated.empty() &&
           (stated == version || (!version.empty() && version.find('.') == std::string_view::npos &&
                                  stated == std::string(version) + ".0"));
}

// Where the row's sentence stands in `text`, outside any URL.
std::size_t findSentence(const LicencePattern& pattern, std::string_view text) {
    const bool needed =
        pattern.alsoNeeds.empty() ||
        std::any_of(pattern.alsoNeeds.begin(), pattern.alsoNeeds.end(),
                    [&](std::string_view word) { return containsWords(text, word); });
    if (!needed) {
        return std::string_view::npos;
    }
    for (const std::string_view sentence : pattern.sentences) {
        for (std::size_t at = findWords(text, sentence); at != std::string_view::npos;
             at = findWords(text, sentence, at + 1)) {
            if (isInsideUrl(text, at)) {
                continue;
            }
            if (pattern.version.empty() ||
                statesVersion(text, at + sentence.size(), pattern.version)) {
                return at;
            }
        }
    }
    return std::string_view::npos;
}

std::optional<Match> findPattern(const LicencePattern& pattern, const Field& field,
                                 const NormalisedText& in) {
    for (const std::string_view url : pattern.urls) {
        if (const std::size_t at = findLicenceUrl(field.urlsOf(in), url);
            at != std::string_view::npos) {
            return Match{
                &field,         &in, at, std::string(pattern.spdx), std::string(pattern.title),
                pattern.verdict};
        }
    }
    if (const std::size_t at = findSentence(pattern, in.text); at != std::string_view::npos) {
        return Match{&field,         &in, at, std::string(pattern.spdx), std::string(pattern.title),
                     pattern.verdict};
    }
    return std::nullopt;
}

// The first restriction in one record: a restricting licence or a phrase
// that limits use, wherever it stands.
std::optional<Match> findRestriction(const Field& field, const UseRules& rules) {
    const NormalisedText& in = field.statements;
    for (const LicencePattern& pattern : restrictingLicencePatterns()) {
        if (std::optional<Match> match = findPattern(pattern, field, in)) {
            return match;
        }
    }
    // Not inside a licence's own text: the OFL's "shall not be used to
    // promote" is the licence's condition, not a restriction of the font.
    if (TermHit first; field.licenceSpans.empty()) {
        if (!rules.restrictions.findFirst(in.text, first)) {
            return std::nullopt;
        }
        return Match{&field, &in, first.start, "", "", LicenceVerdict::Restricted};
    }
    for (const TermHit& hit : rules.restrictions.findAll(in.text)) {
        const bool ownText = std::any_of(
            field.licenceSpans.begin(), field.licenceSpans.end(),
            [&](const TextSpan& span) { return span.start <= hit.start && hit.end <= span.end; });
        if (!ownText) {
            return Match{&field, &in, hit.start, "", "", LicenceVerdict::Restricted};
        }
    }
    return std::nullopt;
}

// What the face says of the GPL as a whole: its records may name it in one
// place and state the version, "or later" or the font exception in another.
struct GplTerms {
    GplMention mention;
    bool fontException = false;
};

GplTerms gplTermsOf(const std::vector<Field>& fields) {
    GplTerms terms;
    for (const Field& field : fields) {
        terms.fontException = terms.fontException || statesFontException(field.text.text) ||
                              std::any_of(field.licenceTexts.begin(), field.licenceTexts.end(),
                                          [](const LicenceTextMatch& match) {
                                              return match.spdx == "Font-exception-2.0";
                                          });
        if (const std::optional<GplMention> gpl = findGpl(field.text.text, field.textUrls)) {
            if (terms.mention.version.empty()) {
                terms.mention.version = gpl->version;
            }
            terms.mention.orLater = terms.mention.orLater || gpl->orLater;
        }
    }
    return terms;
}

// Whether the byte of the source at `origin` lies in a licence's whole text
// found in the record: the GPL named inside the LPPL's text is no licence
// of the font's.
bool insideWholeText(const Field& field, std::size_t origin) {
    return std::any_of(
        field.licenceSourceSpans.begin(), field.licenceSourceSpans.end(),
        [origin](const TextSpan& span) { return span.start <= origin && origin < span.end; });
}

// A licence's title for people, from its text's file: "SIL Open Font
// License 1.1".
std::string licenceTitle(std::string_view spdx) {
    static const auto* const titles = [] {
        auto* byLicence = new std::vector<std::pair<std::string, std::string>>;
        for (const LicenceTextFile& file : embeddedLicenceTextFiles()) {
            if (const Result<LicenceText> text = parseLicenceText(file)) {
                byLicence->emplace_back(text->spdx, text->title);
            }
        }
        return byLicence;
    }();
    for (const auto& [licence, title] : *titles) {
        if (licence == spdx) {
            return title;
        }
    }
    return std::string(spdx);
}

// What a licence allows, as the names table says: free where it allows
// commercial use, restricted where it does not (CC BY-NC), else unknown.
LicenceVerdict verdictOf(std::string_view spdx) {
    const std::optional<LicenceUse> use = LicenceNames::builtIn().useOf(spdx);
    if (!use) {
        return LicenceVerdict::Unknown;
    }
    switch (use->use) {
    case CommercialUse::Allowed:
        return LicenceVerdict::Free;
    case CommercialUse::NotAllowed:
        return LicenceVerdict::Restricted;
    case CommercialUse::Unknown:
        break;
    }
    return LicenceVerdict::Unknown;
}

// Licences named in words (licensing/rules/licence-names.txt), found in one
// pass. A name counts only where it reads as a licence's name: it holds the
// word "license" or a version, or a word for "licence" stands just before or
// after it ("licence MIT", "MIT License"): "mit" alone is German for "with".
struct NamedLicences {
    std::vector<std::string> names;
    TermMatcher matcher;
};

const NamedLicences& namedLicences() {
    static const auto* const named = [] {
        auto* out = new NamedLicences;
        const std::string_view text = embeddedLicenceNamesText();
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view line = text.substr(start, end - start);
            start = end + 1;
            // A licence's SPDX identifier is a name of it too ("MIT", "OFL-1.1").
            const bool isName = line.starts_with("name |");
            if (!isName && !line.starts_with("licence |")) {
                continue;
            }
            const std::size_t from = line.find('|') + 1;
            const std::size_t to = line.find('|', from);
            std::string_view name = line.substr(from, to - from);
            while (!name.empty() && name.front() == ' ') {
                name.remove_prefix(1);
            }
            while (!name.empty() && name.back() == ' ') {
                name.remove_suffix(1);
            }
            std::string written = isName ? std::string(name) : ruleForm(name);
            if (written.size() >= 3 &&
                std::find(out->names.begin(), out->names.end(), written) == out->names.end()) {
                out->names.push_back(std::move(written));
            }
        }
        out->matcher = TermMatcher(out->names);
        return out;
    }();
    return *named;
}

bool readsAsLicenceName(std::string_view text, std::string_view name, std::size_t start,
                        std::size_t end, const UseRules& rules) {
    if (name.find("license") != std::string_view::npos ||
        name.find_first_of("0123456789") != std::string_view::npos || name.size() >= 12) {
        return true;
    }
    const std::size_t before = start >= 20 ? start - 20 : 0;
    const std::string_view around = text.substr(before, std::min(text.size(), end + 16) - before);
    return rules.licenceWords.anyIn(around);
}

// Every licence named in words in a record, as evidence: a name that stands
// for one licence, or for several told apart by the version stated after
// it; a name left ambiguous names the licences and decides nothing.
std::vector<Match> findNamedLicences(const Field& field, const UseRules& rules) {
    std::vector<Match> found;
    const NamedLicences& named = namedLicences();
    const std::string_view text = field.statements.text;
    if (!named.matcher.anyIn(text)) {
        return found;
    }
    for (const TermHit& hit : named.matcher.findAll(text)) {
        const std::string& name = named.names[hit.term];
        if (!readsAsLicenceName(text, name, hit.start, hit.end, rules) ||
            isInsideUrl(text, hit.start)) {
            continue;
        }
        LicenceByName licence = licenceByName(name);
        std::string spdx = licence.spdx;
        if (licence.kind == LicenceByName::Kind::Ambiguous) {
            const std::string version = versionAfter(text, hit.end);
            for (const std::string& candidate : licence.candidates) {
                if (!version.empty() && candidate.ends_with("-" + version)) {
                    spdx = candidate;
                }
            }
        }
        if (spdx.empty() || spdx.starts_with("GPL") || spdx.starts_with("LGPL") ||
            spdx.find("xception") != std::string::npos) {
            continue; // ambiguous, or the GNU licences and their exceptions, read apart
        }
        found.push_back(
            {&field, &field.statements, hit.start, spdx, licenceTitle(spdx), verdictOf(spdx)});
    }
    return found;
}

// A licence recognised by its whole text. The GNU licences allow commercial
// use of a font only with the font exception; without it the verdict is
// withheld, as for the GPL named.
Match wholeTextMatch(const Field& field, const LicenceTextMatch& text, const GplTerms& gplTerms) {
    const bool gnu = text.spdx.starts_with("GPL-") || text.spdx.starts_with("LGPL-");
    if (gnu && gplTerms.fontException) {
        const std::string spdx = text.spdx + " WITH Font-exception-2.0";
        return {&field,
                &field.statements,
                text.begin,
                spdx,
                licenceTitle(text.spdx) + " with the font exception",
                LicenceVerdict::Free};
    }
    const LicenceVerdict verdict = gnu ? LicenceVerdict::Unknown : verdictOf(text.spdx);
    return {&field, &field.statements, text.begin, text.spdx, licenceTitle(text.spdx), verdict};
}

std::vector<Match> findLicences(const Field& field, const GplTerms& gplTerms,
                                const UseRules& rules) {
    std::vector<Match> found;
    for (const LicenceTextMatch& text : field.licenceTexts) {
        if (!text.exception) {
            found.push_back(wholeTextMatch(field, text, gplTerms));
        }
    }
    for (const LicencePattern& pattern : licencePatterns()) {
        if (std::optional<Match> match = findPattern(pattern, field, field.text)) {
            found.push_back(std::move(*match));
        }
    }
    if (const std::optional<GplMention> gpl = findGpl(field.text.text, field.textUrls);
        gpl && !insideWholeText(field, field.text.origin[gpl->at])) {
        const bool exception = gplTerms.fontException;
        found.push_back({&field, &field.text, gpl->at, gplSpdx(gplTerms.mention, exception),
                         gplTitle(gplTerms.mention, exception),
                         exception ? LicenceVerdict::Free : LicenceVerdict::Unknown});
    }
    // A licence named in words decides only where no licence's own words,
    // address or text did: "Bitstream Vera" inside the Arev licence's
    // sentence names the licence Arev derives from.
    if (found.empty()) {
        found = findNamedLicences(field, rules);
    }
    return found;
}

// Where the text that names a licence takes it back: a negation anywhere in
// it ("does not apply", "formerly"), or in the licence's sentence a "not"
// before its name or an "except" after it.
std::size_t findNegation(const Match& match, const UseRules& rules) {
    const std::string_view text = match.in->text;
    // A licence's own whole text ("this Public License does not apply" where
    // exceptions apply) takes nothing back.
    const std::vector<TextSpan>& own = match.field->licenceSourceSpans;
    const auto inOwnText = [&own, &match](std::size_t at) {
        const std::size_t origin = match.in->origin[at];
        return std::any_of(own.begin(), own.end(), [origin](const TextSpan& span) {
            return span.start <= origin && origin < span.end;
        });
    };
    for (const TermHit& hit : rules.licenceNegations.findAll(text)) {
        if (!inOwnText(hit.start)) {
            return hit.start;
        }
    }
    if (inOwnText(match.at)) {
        return std::string_view::npos;
    }
    const Sentence sentence = sentenceAround(text, match.at);
    const std::string_view before = text.substr(sentence.start, match.at - sentence.start);
    constexpr std::array<std::string_view, 4> kBefore = {"not", "never", "unlike", "except"};
    if (findFirstOf(before, kBefore) != std::string_view::npos ||
        before.find("n't") != std::string_view::npos) {
        return match.at;
    }
    const std::string_view after = text.substr(match.at, sentence.end - match.at);
    if (const std::size_t at = findWords(after, "except"); at != std::string_view::npos) {
        return match.at + at;
    }
    return std::string_view::npos;
}

DeclaredLicence withheld(DeclaredLicence licence, LicenceNote note, std::string reason) {
    licence.verdict = LicenceVerdict::Unknown;
    licence.note = note;
    licence.reason = std::move(reason);
    return licence;
}

// A URL names a licence, a sentence its version: SIL's one address serves
// both versions of the OFL.
const Match& mostSpecific(const std::vector<Match>& matches) {
    const Match& first = matches.front();
    const auto family = [](std::string_view spdx) { return spdx.substr(0, spdx.find('-')); };
    for (const Match& later : matches) {
        if (later.field->kind != LicenceSource::LicenceUrl &&
            first.field->kind == LicenceSource::LicenceUrl &&
            family(later.spdx) == family(first.spdx)) {
            return later;
        }
    }
    return first;
}

// The records as read, and the texts made by joining two of them.
struct Fields {
    std::vector<Field> fields;
    std::deque<std::string> joined;
};

// A licence description (ID 13) and the URL record (ID 14) after it are also
// read as one text: a sentence may run on from one into the other.
void addJoined(Fields& out, std::string_view description, std::string_view url,
               const UseRules& rules) {
    if (description.empty() || url.empty()) {
        return;
    }
    // A description that ends its last sentence runs on into nothing.
    std::string_view end = description;
    while (!end.empty() && (end.back() == ' ' || end.back() == '\n' || end.back() == '\r')) {
        end.remove_suffix(1);
    }
    if (end.ends_with('.') || end.ends_with('!') || end.ends_with('?') ||
        end.ends_with("\xE3\x80\x82") || end.ends_with("\xEF\xBC\x81") ||
        end.ends_with("\xEF\xBC\x9F")) {
        return;
    }
    const std::string& text =
        out.joined.emplace_back(std::string(description) + "\n" + std::string(url));
    Field field =
        fieldOf(LicenceSource::LicenceDescription, 13, text, rules, normalisedForMatching(text));
    field.namesLicences = false;
    out.fields.push_back(std::move(field));
}

// Reads the texts as recordsRead leaves them.
void fieldsOf(const LicenceTexts& texts, const UseRules& rules, Fields& out) {
    std::vector<Field>& fields = out.fields;
    fields.reserve(4 + 2 * texts.otherRecords.size());
    fields.push_back(fieldOf(LicenceSource::LicenceUrl, 14, texts.licenceUrl, rules,
                             normalisedForMatching(texts.licenceUrl)));
    fields.push_back(fieldOf(LicenceSource::LicenceDescription, 13, texts.licenceDescription, rules,
                             normalisedForMatching(texts.licenceDescription)));
    fields.push_back(fieldOf(LicenceSource::Copyright, 0, texts.copyright, rules,
                             normalisedForMatching(texts.copyright)));
    // Other records in the same order of trust: URLs, then descriptions, then
    // copyrights, then the other names.
    for (const LicenceSource kind : {LicenceSource::LicenceUrl, LicenceSource::LicenceDescription,
                                     LicenceSource::Copyright, LicenceSource::NameRecord}) {
        for (const LicenceTextRecord& record : texts.otherRecords) {
            const bool seen = std::any_of(fields.begin(), fields.end(), [&](const Field& field) {
                return field.kind == record.source && field.source == record.text;
            });
            if (record.source != kind || seen) {
                continue;
            }
            fields.push_back(fieldOf(kind, record.nameId, record.text, rules,
                                     normalisedForMatching(record.text)));
        }
    }
    addJoined(out, texts.licenceDescription, texts.licenceUrl, rules);
    for (std::size_t at = 0; at + 1 < texts.otherRecords.size(); ++at) {
        const LicenceTextRecord& record = texts.otherRecords[at];
        const LicenceTextRecord& next = texts.otherRecords[at + 1];
        if (record.source == LicenceSource::LicenceDescription &&
            next.source == LicenceSource::LicenceUrl &&
            !(record.text == texts.licenceDescription && next.text == texts.licenceUrl)) {
            addJoined(out, record.text, next.text, rules);
        }
    }
}

// The first sentence of `wanted` kind in any record.
std::optional<Match> firstSentence(const std::vector<Field>& fields,
                                   const std::vector<std::vector<ReadSentence>>& read,
                                   SentenceKind wanted) {
    for (std::size_t at = 0; at < fields.size(); ++at) {
        for (const ReadSentence& sentence : read[at]) {
            if (sentence.kind == wanted) {
                return Match{&fields[at], &fields[at].statements, sentence.at, "",
                             "",          LicenceVerdict::Unknown};
            }
        }
    }
    return std::nullopt;
}

// Where a sentence names a licence: a row of the licence table (its name,
// with or without its version), an address, the GNU GPL.
std::vector<TextSpan> licenceNamesIn(std::string_view sentence) {
    std::vector<TextSpan> spans;
    const std::vector<UrlInText> urls = urlsIn(sentence);
    for (const UrlInText& url : urls) {
        std::size_t end = sentence.find(' ', url.at);
        spans.push_back({url.at, end == std::string_view::npos ? sentence.size() : end});
    }
    for (const LicencePattern& pattern : licencePatterns()) {
        for (const std::string_view name : pattern.sentences) {
            for (std::size_t at = findWords(sentence, name); at != std::string_view::npos;
                 at = findWords(sentence, name, at + 1)) {
                spans.push_back({at, at + name.size()});
            }
        }
    }
    const NamedLicences& named = namedLicences();
    for (const TermHit& hit : named.matcher.findAll(sentence)) {
        if (readsAsLicenceName(sentence, named.names[hit.term], hit.start, hit.end,
                               builtInUseRules())) {
            spans.push_back({hit.start, hit.end});
        }
    }
    for (const std::string_view name :
         {"gnu general public license", "gnu lesser general public license",
          "general public license", "gnu gpl", "gpl", "lgpl", "font exception"}) {
        for (std::size_t at = findWords(sentence, name); at != std::string_view::npos;
             at = findWords(sentence, name, at + 1)) {
            spans.push_back({at, at + name.size()});
        }
    }
    return spans;
}

// What the licences named say together: the most specific free one, or
// "unknown" with the reason when one withholds the verdict.
DeclaredLicence fromLicences(const std::vector<Match>& licences) {
    std::vector<Match> free;
    std::vector<Match> doubtful;
    for (const Match& match : licences) {
        (match.verdict == LicenceVerdict::Free ? free : doubtful).push_back(match);
    }
    if (doubtful.empty()) {
        return decidedBy(mostSpecific(free), LicenceVerdict::Free);
    }
    const Match& gpl = doubtful.front();
    if (free.empty()) {
        return withheld(decidedBy(gpl, LicenceVerdict::Unknown),
                        LicenceNote::GplWithoutFontException,
                        inEnglish("the {0}: a document that embeds the font may have to be "
                                  "released under the GPL, so the font's commercial use is not "
                                  "clear",
                                  gpl.title));
    }
    DeclaredLicence both =
        withheld(decidedBy(free.front(), LicenceVerdict::Unknown), LicenceNote::LicencesDisagree,
                 inEnglish("two licences that disagree: the {0} and the {1}", free.front().title,
                           gpl.title));
    both.spdx.clear();
    both.title.clear();
    both.otherBasis = basisOf(gpl);
    return both;
}

DeclaredLicence recognise(const std::vector<Field>& fields, const UseRules& rules) {
    for (const Field& field : fields) {
        if (const std::optional<Match> restriction = findRestriction(field, rules)) {
            return decidedBy(*restriction, LicenceVerdict::Restricted);
        }
    }
    // Every sentence that speaks of use, record by record.
    std::vector<std::vector<ReadSentence>> read;
    read.reserve(fields.size());
    for (const Field& field : fields) {
        read.push_back(
            readUseSentences(field.statements.text, rules, field.licenceSpans, licenceNamesIn));
    }
    if (const std::optional<Match> restriction =
            firstSentence(fields, read, SentenceKind::Restriction)) {
        return decidedBy(*restriction, LicenceVerdict::Restricted);
    }
    const GplTerms gplTerms = gplTermsOf(fields);
    std::vector<Match> licences;
    for (const Field& field : fields) {
        if (field.namesLicences) {
            std::vector<Match> found = findLicences(field, gplTerms, rules);
            licences.insert(licences.end(), found.begin(), found.end());
        }
    }
    // A licence that forbids commercial use, by its text or its name.
    for (const Match& match : licences) {
        if (match.verdict == LicenceVerdict::Restricted) {
            return decidedBy(match, LicenceVerdict::Restricted);
        }
    }
    for (const Match& match : licences) {
        if (const std::size_t at = findNegation(match, rules); at != std::string_view::npos) {
            Match negation = match;
            negation.at = at;
            DeclaredLicence doubtful = decidedBy(negation, LicenceVerdict::Unknown);
            doubtful.spdx.clear();
            doubtful.title.clear();
            doubtful.note = LicenceNote::LicenceTakenBack;
            doubtful.reason =
                inEnglish("the text names the {0} but also takes it back", match.title);
            return doubtful;
        }
    }
    if (const std::optional<Match> conditional =
            firstSentence(fields, read, SentenceKind::ConditionalGrant)) {
        DeclaredLicence doubtful = decidedBy(*conditional, LicenceVerdict::Unknown);
        doubtful.note = LicenceNote::ConditionalGrant;
        doubtful.reason = NE_("the font grants use only with a condition, or asks a question");
        return doubtful;
    }
    if (const std::optional<Match> unexplained =
            firstSentence(fields, read, SentenceKind::Unexplained)) {
        DeclaredLicence doubtful = decidedBy(*unexplained, LicenceVerdict::Unknown);
        doubtful.note = LicenceNote::UnexplainedStatement;
        doubtful.reason = NE_("a statement about the font's use that no rule explains");
        return doubtful;
    }
    for (const Field& field : fields) {
        if (field.text.lookAlikeAt != std::string::npos) {
            DeclaredLicence doubtful = decidedBy(
                Match{&field, &field.text, field.text.lookAlikeAt, "", "", LicenceVerdict::Unknown},
                LicenceVerdict::Unknown);
            doubtful.note = LicenceNote::LookAlikeLetters;
            doubtful.reason =
                NE_("a word is disguised: it mixes Latin letters with Cyrillic or Greek "
                    "ones that only look Latin, or is written in small capitals");
            return doubtful;
        }
    }
    if (!licences.empty()) {
        return fromLicences(licences);
    }
    if (const std::optional<Match> grant = firstSentence(fields, read, SentenceKind::Grant)) {
        DeclaredLicence own = decidedBy(*grant, LicenceVerdict::Free);
        own.note = LicenceNote::OwnStatement;
        own.reason = NE_("the font's own statement of free commercial use, not a standard licence");
        return own;
    }
    // Beside a licence text or a pointer to one, even one not recognised,
    // "all rights reserved" is the holder's notice and no more.
    const bool pointsToALicence = firstSentence(fields, read, SentenceKind::Pointer).has_value() ||
                                  std::any_of(fields.begin(), fields.end(), [](const Field& field) {
                                      return field.kind != LicenceSource::Copyright &&
                                             field.kind != LicenceSource::NameRecord &&
                                             !field.text.text.empty();
                                  });
    for (const Field& field : fields) {
        if (TermHit hit;
            !pointsToALicence && rules.reserved.findFirst(field.statements.text, hit)) {
            DeclaredLicence reserved = decidedBy(
                Match{&field, &field.statements, hit.start, "", "", LicenceVerdict::Unknown},
                LicenceVerdict::Unknown);
            reserved.note = LicenceNote::AllRightsReserved;
            reserved.reason =
                NE_("its maker reserves all rights, and this font carries no licence");
            return reserved;
        }
    }
    return {};
}

// The texts as a report shows them, kept as read elsewhere: a control
// character reads as U+FFFD and CR LF as one line break, so that what the
// rules match and the sentence a report quotes are the same whatever bytes
// the font hid in them. A text that needs nothing is not copied.
class ShownTexts {
public:
    explicit ShownTexts(const LicenceTexts& texts) : texts_(texts) {
        texts_.licenceUrl = shown(texts.licenceUrl);
        texts_.licenceDescription = shown(texts.licenceDescription);
        texts_.copyright = shown(texts.copyright);
        otherRecords_.reserve(texts.otherRecords.size());
        for (const LicenceTextRecord& record : texts.otherRecords) {
            otherRecords_.push_back({record.source, shown(record.text), record.nameId});
        }
        texts_.otherRecords = otherRecords_;
    }
    ShownTexts(const ShownTexts&) = delete;
    ShownTexts& operator=(const ShownTexts&) = delete;

    const LicenceTexts& texts() const { return texts_; }

private:
    std::string_view shown(std::string_view text) {
        return isSafeWithLineBreaks(text) ? text : made_.emplace_back(withLineBreaksKept(text));
    }

    LicenceTexts texts_;
    std::vector<LicenceTextRecord> otherRecords_;
    std::deque<std::string> made_; // the texts made safe; a deque keeps them in place
};

DeclaredLicence restrictedByName(const LicenceTextRecord& name) {
    DeclaredLicence restricted;
    restricted.verdict = LicenceVerdict::Restricted;
    restricted.basis = oneLineText(name.text);
    restricted.source = LicenceSource::NameRecord;
    restricted.nameId = name.nameId;
    restricted.reason = "the font's own name marks it as a demo, trial or personal-use copy";
    return restricted;
}

// The other records a recognition reads, in their order: the font's own
// names are read for markers alone, and a name record that says nothing of
// use is read no further. The faces of a family differ in just these, so
// what is left is the same for all of them, and is recognised once. Each run
// of records left out leaves one gap (a record of no source, which no field
// reads), for a licence description and the address after it are read as one
// text only where they stand side by side.
std::vector<LicenceTextRecord> recordsRead(std::span<const LicenceTextRecord> records,
                                           const UseRules& rules) {
    std::vector<LicenceTextRecord> read;
    bool gap = false;
    for (const LicenceTextRecord& record : records) {
        const bool left = record.text.empty() || isMarkedFontName(record.nameId) ||
                          (record.source == LicenceSource::NameRecord &&
                           saysNothingOfUse(normalisedForMatching(record.text), rules));
        if (left && !gap) {
            read.push_back({LicenceSource::None, {}, 0});
        }
        if (!left) {
            read.push_back(record);
        }
        gap = left;
    }
    return read;
}

// What a recognition reads of a face's texts: as shown, with the other
// records recordsRead leaves. The answer to these is the same for every face
// that has them, before its own names are read for markers.
class ReadTexts {
public:
    ReadTexts(const LicenceTexts& texts, const UseRules& rules) : shown_(texts) {
        read_ = shown_.texts();
        others_ = recordsRead(read_.otherRecords, rules);
        read_.otherRecords = others_;
    }
    ReadTexts(const ReadTexts&) = delete;
    ReadTexts& operator=(const ReadTexts&) = delete;

    const LicenceTexts& shown() const { return shown_.texts(); }
    const LicenceTexts& read() const { return read_; }

private:
    ShownTexts shown_;
    LicenceTexts read_;
    std::vector<LicenceTextRecord> others_;
};

// Why no text can be read, when the rules for reading them could not be.
std::optional<DeclaredLicence> rulesFailure() {
    const std::string& failure = builtInUseRules().failure.empty()
                                     ? builtInLicencePatterns().failure
                                     : builtInUseRules().failure;
    if (failure.empty()) {
        return std::nullopt;
    }
    DeclaredLicence doubt;
    doubt.reason = "Quorvale's rules for reading licence texts could not be read (" + failure + ")";
    doubt.basis = doubt.reason;
    return doubt;
}

// The answer to what ReadTexts reads.
DeclaredLicence recogniseRead(const LicenceTexts& texts) {
    const UseRules& rules = builtInUseRules();
    Fields fields;
    fieldsOf(texts, rules, fields);
    DeclaredLicence licence = recognise(fields.fields, rules);
    if (licence.verdict == LicenceVerdict::Free && !texts.complete) {
        return withheld(std::move(licence), LicenceNote::NameTableNotReadWhole,
                        NE_("the font's name table was not read whole (too much text, or a record "
                            "in an encoding that cannot be read), and its unread part may "
                            "restrict use"));
    }
    return licence;
}

// A restriction the texts state is the better reason to quote; a name
// marked as a demo restricts whatever else the texts say.
DeclaredLicence withNameMarkers(DeclaredLicence licence, const LicenceTexts& shown) {
    if (licence.verdict != LicenceVerdict::Restricted) {
        if (const std::optional<LicenceTextRecord> marked =
                markedFontName(shown.otherRecords, builtInUseRules())) {
            return restrictedByName(*marked);
        }
    }
    return licence;
}

DeclaredLicence recogniseOnce(const LicenceTexts& texts) {
    if (std::optional<DeclaredLicence> doubt = rulesFailure()) {
        return std::move(*doubt);
    }
    const ReadTexts read(texts, builtInUseRules());
    return withNameMarkers(recogniseRead(read.read()), read.shown());
}

} // namespace

void prepareRecogniser() {
    // The whole-text matcher needs none of the others: made beside them.
    const std::jthread matcher([] { LicenceTextMatcher::builtIn(); });
    builtInUseRules();
    builtInLicencePatterns();
    makeLicenceSentenceTable();
    licenceTitle("");
}

DeclaredLicence recogniseLicence(const LicenceTexts& texts) {
    return recogniseOnce(texts);
}

LicenceRecogniser::RememberedTexts::RememberedTexts(const LicenceTexts& texts)
    : complete(texts.complete) {
    records.emplace_back(LicenceSource::LicenceUrl, 14, texts.licenceUrl);
    records.emplace_back(LicenceSource::LicenceDescription, 13, texts.licenceDescription);
    records.emplace_back(LicenceSource::Copyright, 0, texts.copyright);
    for (const LicenceTextRecord& record : texts.otherRecords) {
        records.emplace_back(record.source, record.nameId, record.text);
    }
}

namespace {

// Every face of a family, and every copy of a file, declares the same texts
// but for its own names: a run works each answer out once. Kept by the
// texts' digest, so a text costs the memo 16 bytes, not its length; never
// destroyed, for reading threads may still ask while the program ends.
class RecognisedTexts {
public:
    static RecognisedTexts& ofThisRun() {
        static auto* const memo = new RecognisedTexts;
        return *memo;
    }

    const DigestKeys& keys() const { return keys_; }

    // The answer to texts of `digest`, or nothing when the caller is to work
    // it out and settle() it. The faces of a family are read at once by
    // several threads: while one works an answer out, the others wait for it
    // rather than work it out again.
    std::optional<DeclaredLicence> findOrClaim(const Digest128& digest) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (const auto found = answers_.find(digest); found != answers_.end()) {
                found->second.used = true;
                return found->second.licence;
            }
            if (working_.insert(digest).second) {
                return std::nullopt;
            }
            changed_.wait(lock);
        }
    }

    // Gives the answer to a claimed digest; none when working it out failed,
    // so that a waiting thread claims it in turn.
    void settle(const Digest128& digest, const DeclaredLicence* licence) {
        {
            const std::lock_guard lock(mutex_);
            working_.erase(digest);
            if (licence != nullptr && answers_.size() < kMostAnswers) {
                answers_.emplace(digest, Answer{*licence, true});
                anyNew_ = true;
            }
        }
        changed_.notify_all();
    }

    void know(const DigestKeys& keys, std::vector<KnownAnswer> answers) {
        const std::lock_guard lock(mutex_);
        if (!answers_.empty() || !working_.empty()) {
            return; // answers under the run's own keys are already made
        }
        keys_ = keys;
        // Earlier answers come those last used first; a quarter of the room
        // is left for this run's new ones, so that answers no run uses any
        // more fall out of the kept file in time.
        for (KnownAnswer& known : answers) {
            if (answers_.size() == kMostKnown) {
                break;
            }
            answers_.emplace(known.digest, Answer{std::move(known.licence), false});
        }
    }

    RunAnswers answers() {
        const std::lock_guard lock(mutex_);
        RunAnswers run;
        run.anyNew = anyNew_;
        for (const bool used : {true, false}) { // what this run used first
            for (const auto& [digest, answer] : answers_) {
                if (answer.used == used) {
                    run.answers.push_back({digest, answer.licence});
                }
            }
        }
        return run;
    }

private:
    struct Answer {
        DeclaredLicence licence;
        bool used = false; // by this run
    };
    struct DigestHash {
        std::size_t operator()(const Digest128& digest) const {
            return static_cast<std::size_t>(digest[0]);
        }
    };

    static constexpr std::size_t kMostAnswers = 1u << 14;
    static constexpr std::size_t kMostKnown = kMostAnswers / 4 * 3;
    std::mutex mutex_;
    std::condition_variable changed_;
    DigestKeys keys_ = randomDigestKeys();
    std::unordered_map<Digest128, Answer, DigestHash> answers_;
    std::unordered_set<Digest128, DigestHash> working_;
    bool anyNew_ = false;
};

// The digest of what a recognition reads.
Digest128 digestOf(const LicenceTexts& read, const DigestKeys& keys) {
    RunDigest digest(keys);
    const auto addRecord = [&](LicenceSource source, std::uint16_t nameId, std::string_view text) {
        digest.addNumber(static_cast<std::uint64_t>(source));
        digest.addNumber(nameId);
        digest.addNumber(text.size()); // so that no two lists of texts hash alike by their joins
        digest.add(text.data(), text.size());
    };
    digest.addNumber(read.complete ? 1 : 0);
    addRecord(LicenceSource::LicenceUrl, 14, read.licenceUrl);
    addRecord(LicenceSource::LicenceDescription, 13, read.licenceDescription);
    addRecord(LicenceSource::Copyright, 0, read.copyright);
    for (const LicenceTextRecord& record : read.otherRecords) {
        addRecord(record.source, record.nameId, record.text);
    }
    return digest.finish();
}

// The run's answer to what ReadTexts reads, worked out here if no thread has.
DeclaredLicence rememberedAnswer(const LicenceTexts& read) {
    RecognisedTexts& recognised = RecognisedTexts::ofThisRun();
    const Digest128 digest = digestOf(read, recognised.keys());
    if (std::optional<DeclaredLicence> answer = recognised.findOrClaim(digest)) {
        return std::move(*answer);
    }
    // Settled with the answer, or with none when working it out throws.
    struct Claim {
        RecognisedTexts& memo;
        const Digest128& digest;
        bool settled = false;
        ~Claim() {
            if (!settled) {
                memo.settle(digest, nullptr);
            }
        }
    } claim{recognised, digest};
    DeclaredLicence answer = recogniseRead(read);
    recognised.settle(digest, &answer);
    claim.settled = true;
    return answer;
}

} // namespace

DeclaredLicence LicenceRecogniser::recognise(const LicenceTexts& texts) {
    RememberedTexts key(texts);
    if (last_ && last_->first == key) {
        return last_->second;
    }
    DeclaredLicence licence;
    if (std::optional<DeclaredLicence> doubt = rulesFailure()) {
        licence = std::move(*doubt);
    } else {
        const ReadTexts read(texts, builtInUseRules());
        licence = withNameMarkers(rememberedAnswer(read.read()), read.shown());
    }
    last_.emplace(std::move(key), licence);
    return licence;
}

void knowEarlierAnswers(const DigestKeys& keys, std::vector<KnownAnswer> answers) {
    RecognisedTexts::ofThisRun().know(keys, std::move(answers));
}

DigestKeys answerDigestKeys() {
    return RecognisedTexts::ofThisRun().keys();
}

RunAnswers answersOfThisRun() {
    return RecognisedTexts::ofThisRun().answers();
}

std::string oneLineText(std::string_view text) {
    return withBlanksCollapsed(text);
}

const DeclaredLicence& leastFree(const DeclaredLicence& a, const DeclaredLicence& b) {
    if (a.verdict == b.verdict) {
        return a.basis.empty() && !b.basis.empty() ? b : a;
    }
    return b.verdict < a.verdict ? b : a;
}

std::string_view verdictName(LicenceVerdict verdict) {
    switch (verdict) {
    case LicenceVerdict::Free:
        return "free";
    case LicenceVerdict::Restricted:
        return "restricted";
    case LicenceVerdict::Unknown:
        break;
    }
    return "unknown";
}

std::string_view sourceName(LicenceSource source) {
    switch (source) {
    case LicenceSource::LicenceUrl:
        return "licenceUrl";
    case LicenceSource::LicenceDescription:
        return "licenceDescription";
    case LicenceSource::Copyright:
        return "copyright";
    case LicenceSource::FileChanged:
        return "fileChanged";
    case LicenceSource::NameRecord:
        return "nameRecord";
    case LicenceSource::None:
        break;
    }
    return {};
}

} // namespace quorvale
