// SPDX-License-Identifier: MIT
#include "catalogue/declared_licence.h"

#include "catalogue/licence_patterns.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace quorvale {
namespace {

// A text folded for matching: ASCII lower case, typographic quotes made
// plain, runs of white space made one blank, "licence" spelt "license".
// `origin` maps each folded byte, and the end, back to the source text so
// that the deciding sentence can be quoted as the font wrote it.
struct FoldedText {
    std::string text;
    std::vector<std::size_t> origin;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The three-byte UTF-8 quotes U+2018, U+2019, U+201C and U+201D.
std::optional<char> plainQuote(std::string_view source, std::size_t at) {
    if (source.size() - at < 3 || source.substr(at, 2) != "\xE2\x80") {
        return std::nullopt;
    }
    switch (static_cast<unsigned char>(source[at + 2])) {
    case 0x98:
    case 0x99:
        return '\'';
    case 0x9C:
    case 0x9D:
        return '"';
    default:
        return std::nullopt;
    }
}

FoldedText fold(std::string_view source) {
    FoldedText out;
    for (std::size_t at = 0; at < source.size();) {
        if (isSpace(source[at])) {
            if (!out.text.empty() && out.text.back() != ' ') {
                out.text.push_back(' ');
                out.origin.push_back(at);
            }
            ++at;
        } else if (const std::optional<char> quote = plainQuote(source, at)) {
            out.text.push_back(*quote);
            out.origin.push_back(at);
            at += 3;
        } else {
            const char c = source[at];
            out.text.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            out.origin.push_back(at);
            ++at;
        }
    }
    for (std::size_t at = out.text.find("licence"); at != std::string::npos;
         at = out.text.find("licence", at + 1)) {
        out.text[at + 5] = 's';
    }
    out.origin.push_back(source.size());
    return out;
}

// Where `phrase` occurs in `text` as whole words, from `from` on.
std::size_t findWords(std::string_view text, std::string_view phrase, std::size_t from = 0) {
    for (std::size_t at = text.find(phrase, from); at != std::string_view::npos;
         at = text.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
        const bool endsWord = end == text.size() || !isWordCharacter(text[end]);
        if (startsWord && endsWord) {
            return at;
        }
    }
    return std::string_view::npos;
}

bool containsWords(std::string_view text, std::string_view phrase) {
    return findWords(text, phrase) != std::string_view::npos;
}

bool endsSentence(std::string_view text, std::size_t at) {
    const char c = text[at];
    return (c == '.' || c == '!' || c == '?') && at + 1 < text.size() && text[at + 1] == ' ';
}

struct Sentence {
    std::size_t start = 0;
    std::size_t end = 0; // one past its last character
};

Sentence sentenceAround(std::string_view text, std::size_t at) {
    Sentence sentence;
    for (std::size_t i = at; i > 0; --i) {
        if (endsSentence(text, i - 1)) {
            sentence.start = i + 1;
            break;
        }
    }
    sentence.end = text.size();
    for (std::size_t i = at; i < text.size(); ++i) {
        if (endsSentence(text, i)) {
            sentence.end = i + 1;
            break;
        }
    }
    return sentence;
}

// "Not licensed under the OFL" names the OFL too; a licence named after a
// negation in the same sentence is a reason for doubt, never for "free".
bool isNegated(std::string_view text, std::size_t at) {
    const Sentence sentence = sentenceAround(text, at);
    const std::string_view before = text.substr(sentence.start, at - sentence.start);
    constexpr std::array<std::string_view, 6> kNegations = {"not",    "no longer",  "never",
                                                            "unlike", "instead of", "except"};
    for (const std::string_view negation : kNegations) {
        if (containsWords(before, negation)) {
            return true;
        }
    }
    return before.find("n't") != std::string_view::npos;
}

struct Field {
    std::string_view source;
    FoldedText folded;
    LicenceSource kind;
};

struct Match {
    const LicencePattern* pattern = nullptr;
    const Field* field = nullptr;
    std::size_t at = 0;
};

std::optional<std::size_t> findPattern(const LicencePattern& pattern, std::string_view text) {
    for (const std::string_view url : pattern.urls) {
        if (const std::size_t at = findWords(text, url); at != std::string_view::npos) {
            return at;
        }
    }
    const bool needed =
        pattern.alsoNeeds.empty() ||
        std::any_of(pattern.alsoNeeds.begin(), pattern.alsoNeeds.end(),
                    [&](std::string_view word) { return containsWords(text, word); });
    if (!needed) {
        return std::nullopt;
    }
    for (const std::string_view sentence : pattern.sentences) {
        if (const std::size_t at = findWords(text, sentence); at != std::string_view::npos) {
            return at;
        }
    }
    return std::nullopt;
}

// Every row that the field names, in table order.
void collectMatches(std::span<const LicencePattern> patterns, const Field& field,
                    std::vector<Match>& matches) {
    for (const LicencePattern& pattern : patterns) {
        if (const std::optional<std::size_t> at = findPattern(pattern, field.folded.text)) {
            matches.push_back({&pattern, &field, *at});
        }
    }
}

std::string basisOf(const Match& match) {
    const FoldedText& folded = match.field->folded;
    const Sentence sentence = sentenceAround(folded.text, match.at);
    const std::size_t from = folded.origin[sentence.start];
    const std::size_t to = folded.origin[sentence.end];
    return oneLineText(match.field->source.substr(from, to - from));
}

DeclaredLicence decidedBy(const Match& match, LicenceVerdict verdict) {
    return {verdict, std::string(match.pattern->spdx), std::string(match.pattern->title),
            basisOf(match), match.field->kind};
}

std::string_view licenceFamily(std::string_view spdx) {
    return spdx.substr(0, spdx.find('-'));
}

// A URL names a licence, the description its version: SIL's one address
// serves both versions of the OFL.
const Match& mostSpecific(const std::vector<Match>& matches) {
    const Match& first = matches.front();
    for (const Match& later : matches) {
        if (later.field->kind == LicenceSource::LicenceDescription &&
            first.field->kind == LicenceSource::LicenceUrl &&
            licenceFamily(later.pattern->spdx) == licenceFamily(first.pattern->spdx)) {
            return later;
        }
    }
    return first;
}

} // namespace

DeclaredLicence recogniseLicence(const LicenceTexts& texts) {
    const std::array<Field, 3> fields = {{
        {texts.licenceUrl, fold(texts.licenceUrl), LicenceSource::LicenceUrl},
        {texts.licenceDescription, fold(texts.licenceDescription),
         LicenceSource::LicenceDescription},
        {texts.copyright, fold(texts.copyright), LicenceSource::Copyright},
    }};
    std::vector<Match> restrictions;
    for (const Field& field : fields) {
        collectMatches(restrictionPatterns(), field, restrictions);
    }
    if (!restrictions.empty()) {
        return decidedBy(restrictions.front(), LicenceVerdict::Restricted);
    }
    std::vector<Match> licences;
    for (const Field& field : fields) {
        collectMatches(licencePatterns(), field, licences);
    }
    if (licences.empty()) {
        return {};
    }
    for (const Match& match : licences) {
        if (isNegated(match.field->folded.text, match.at)) {
            DeclaredLicence doubtful = decidedBy(match, LicenceVerdict::Unknown);
            doubtful.spdx.clear();
            doubtful.title.clear();
            return doubtful;
        }
    }
    return decidedBy(mostSpecific(licences), LicenceVerdict::Free);
}

std::string oneLineText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (!isSpace(c)) {
            out.push_back(c);
        } else if (!out.empty() && out.back() != ' ') {
            out.push_back(' ');
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

const DeclaredLicence& leastFree(const DeclaredLicence& a, const DeclaredLicence& b) {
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
    case LicenceSource::None:
        break;
    }
    return {};
}

} // namespace quorvale
