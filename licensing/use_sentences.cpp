// SPDX-License-Identifier: MIT
#include "licensing/use_sentences.h"

#include "licensing/licence_sentences.h"

#include <algorithm>

namespace quorvale {
namespace {

constexpr std::string_view kFullStop = "\xE3\x80\x82"; // 。

// The length of the sentence end at `at`, 0 when there is none.
std::size_t sentenceEndAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == '\n') {
        return 1;
    }
    if ((c == '.' || c == '!' || c == '?') && (at + 1 == text.size() || text[at + 1] == ' ')) {
        return 1;
    }
    return text.substr(at, kFullStop.size()) == kFullStop ? kFullStop.size() : 0;
}

// Whether the sentence is a licence's own: nearly all of it inside the
// licence's span (the span may begin after the sentence's first words, a
// title or a copyright line before the text proper).
bool inside(std::span<const TextSpan> spans, std::size_t start, std::size_t end) {
    return std::any_of(spans.begin(), spans.end(), [&](const TextSpan& span) {
        const std::size_t from = std::max(start, span.start);
        const std::size_t to = std::min(end, span.end);
        return to > from && (to - from) * 10 >= (end - start) * 9;
    });
}

bool overlaps(std::span<const TextSpan> spans, std::size_t start, std::size_t end) {
    return std::any_of(spans.begin(), spans.end(),
                       [&](const TextSpan& span) { return span.start < end && start < span.end; });
}

// The first hit of `matcher` in `sentence`, as an offset in the text.
bool findIn(const TermMatcher& matcher, std::string_view text, const TextSpan& sentence,
            std::size_t& at) {
    TermHit hit;
    if (!matcher.findFirst(text.substr(sentence.start, sentence.end - sentence.start), hit)) {
        return false;
    }
    at = sentence.start + hit.start;
    return true;
}

void addHits(std::vector<TextSpan>& spans, const TermMatcher& matcher, std::string_view words) {
    for (const TermHit& hit : matcher.findAll(words)) {
        spans.push_back({hit.start, hit.end});
    }
}

// The first hit of `matcher` in `sentence` that is not a word of a longer
// granting phrase: "permission" asks for leave in "with our permission" and
// is the grant's own word in "permission is granted".
bool findOutsideGrants(const TermMatcher& matcher, std::string_view text, const TextSpan& sentence,
                       const std::vector<TextSpan>& grantSpans, std::size_t& at) {
    const std::string_view words = text.substr(sentence.start, sentence.end - sentence.start);
    for (const TermHit& hit : matcher.findAll(words)) {
        const bool ownWord =
            std::any_of(grantSpans.begin(), grantSpans.end(), [&](const TextSpan& span) {
                return span.start <= hit.start && hit.end <= span.end &&
                       span.end - span.start > hit.end - hit.start;
            });
        if (!ownWord) {
            at = sentence.start + hit.start;
            return true;
        }
    }
    return false;
}

// Whether every word of use in `words` lies within one of `explained`.
bool explains(const std::vector<TextSpan>& explained, std::string_view words,
              const UseRules& rules) {
    const std::vector<TermHit> used = rules.vocabulary.findAll(words);
    return std::all_of(used.begin(), used.end(), [&](const TermHit& word) {
        return overlaps(explained, word.start, word.end);
    });
}

SentenceKind kindByRules(std::string_view text, const TextSpan& sentence, const UseRules& rules,
                         std::span<const TextSpan> licenceText, const LicenceNamesIn& licenceNames,
                         std::size_t& at) {
    const std::string_view words = text.substr(sentence.start, sentence.end - sentence.start);
    at = sentence.start;
    if (inside(licenceText, sentence.start, sentence.end)) {
        return SentenceKind::LicenceText;
    }
    if (findIn(rules.restrictions, text, sentence, at)) {
        return SentenceKind::Restriction;
    }
    std::size_t commercial = 0;
    const bool speaksOfCommerce = findIn(rules.commercial, text, sentence, commercial);
    std::size_t against = 0;
    if (speaksOfCommerce && findIn(rules.negations, text, sentence, against)) {
        at = std::min(commercial, against);
        return SentenceKind::Restriction;
    }
    std::vector<TextSpan> grantSpans;
    addHits(grantSpans, rules.grants, words);
    addHits(grantSpans, rules.permissions, words);
    const bool limited = findOutsideGrants(rules.requirements, text, sentence, grantSpans, against);
    // A grant: a statement of free commercial use, or a word of commercial
    // use with a permission; with a condition, a requirement or a question
    // beside it, a conditional grant.
    std::size_t grant = 0;
    const bool grants = findIn(rules.grants, text, sentence, grant) ||
                        (speaksOfCommerce && findIn(rules.permissions, text, sentence, grant));
    if (grants) {
        at = std::min(grant, speaksOfCommerce ? commercial : grant);
        const bool conditional =
            limited || findOutsideGrants(rules.conditions, text, sentence, grantSpans, against) ||
            words.find('?') != std::string_view::npos;
        if (conditional) {
            return SentenceKind::ConditionalGrant;
        }
        std::vector<TextSpan> explained;
        for (const TermMatcher* matcher :
             {&rules.grants, &rules.commercial, &rules.permissions, &rules.alsoGranted,
              &rules.notices, &rules.licenceWords}) {
            addHits(explained, *matcher, words);
        }
        return explains(explained, words, rules) ? SentenceKind::Grant : SentenceKind::Unexplained;
    }
    if (speaksOfCommerce && limited) {
        at = std::min(commercial, against);
        return SentenceKind::Restriction;
    }
    std::vector<TextSpan> notices;
    addHits(notices, rules.notices, words);
    addHits(notices, rules.reserved, words);
    if (!notices.empty() && explains(notices, words, rules)) {
        return SentenceKind::Notice;
    }
    std::vector<TextSpan> pointers = licenceNames(words);
    addHits(pointers, rules.pointers, words);
    if (!pointers.empty() && !limited) {
        pointers.insert(pointers.end(), notices.begin(), notices.end());
        addHits(pointers, rules.licenceWords, words);
        addHits(pointers, rules.permissions, words);
        if (explains(pointers, words, rules)) {
            return SentenceKind::Pointer;
        }
    }
    at = sentence.start;
    return SentenceKind::Unexplained;
}

// A sentence quoted word for word from a known licence says no more than
// the licence; looked up only where the rules would otherwise restrict or
// leave the sentence unexplained, for the lookup costs more than they do.
SentenceKind kindOf(std::string_view text, const TextSpan& sentence, const UseRules& rules,
                    std::span<const TextSpan> licenceText, const LicenceNamesIn& licenceNames,
                    std::size_t& at) {
    const SentenceKind kind = kindByRules(text, sentence, rules, licenceText, licenceNames, at);
    if ((kind == SentenceKind::Restriction || kind == SentenceKind::Unexplained ||
         kind == SentenceKind::ConditionalGrant) &&
        isLicenceSentence(text.substr(sentence.start, sentence.end - sentence.start))) {
        at = sentence.start;
        return SentenceKind::LicenceText;
    }
    return kind;
}

bool isAsciiLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Whether `a` becomes `b` by one letter added, dropped, changed or two
// neighbours swapped.
bool oneLetterApart(std::string_view a, std::string_view b) {
    if (a == b) {
        return false;
    }
    if (a.size() > b.size()) {
        std::swap(a, b);
    }
    if (b.size() - a.size() > 1) {
        return false;
    }
    std::size_t same = 0;
    while (same < a.size() && a[same] == b[same]) {
        ++same;
    }
    if (a.size() == b.size()) {
        if (a.substr(same + 1) == b.substr(same + 1)) {
            return true; // one changed
        }
        return same + 1 < a.size() && a[same] == b[same + 1] && a[same + 1] == b[same] &&
               a.substr(same + 2) == b.substr(same + 2); // two swapped
    }
    return a.substr(same) == b.substr(same + 1); // one added
}

} // namespace

std::vector<TextSpan> sentencesOf(std::string_view text) {
    std::vector<TextSpan> sentences;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t end = sentenceEndAt(text, at); end != 0) {
            sentences.push_back({start, at + end});
            at += end;
            start = at;
            continue;
        }
        ++at;
    }
    if (start < text.size()) {
        sentences.push_back({start, text.size()});
    }
    return sentences;
}

std::vector<ReadSentence> readUseSentences(std::string_view text, const UseRules& rules,
                                           std::span<const TextSpan> licenceText,
                                           const LicenceNamesIn& licenceNames) {
    std::vector<ReadSentence> read;
    if (!rules.vocabulary.anyIn(text)) {
        return read;
    }
    const std::vector<TermHit> words = rules.vocabulary.findAll(text);
    if (words.empty()) {
        return read;
    }
    std::size_t word = 0;
    for (const TextSpan& sentence : sentencesOf(text)) {
        while (word < words.size() && words[word].end <= sentence.start) {
            ++word;
        }
        const bool speaksOfUse =
            std::any_of(words.begin() + static_cast<std::ptrdiff_t>(word), words.end(),
                        [&](const TermHit& hit) {
                            return hit.start < sentence.end && hit.end > sentence.start;
                        });
        if (!speaksOfUse) {
            continue;
        }
        ReadSentence out;
        out.sentence = sentence;
        out.kind = kindOf(text, sentence, rules, licenceText, licenceNames, out.at);
        read.push_back(out);
    }
    return read;
}

std::vector<Respelt> misspeltWords(std::string_view text, const UseRules& rules) {
    std::vector<Respelt> respelt;
    if (rules.spellings.empty()) {
        return respelt;
    }
    for (std::size_t at = 0; at < text.size();) {
        if (!isAsciiLetter(text[at]) ||
            (at > 0 && static_cast<unsigned char>(text[at - 1]) >= 0x80)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isAsciiLetter(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(at, end - at);
        const bool wholeAscii = end == text.size() || static_cast<unsigned char>(text[end]) < 0x80;
        if (word.size() >= 7 && wholeAscii) {
            // The cheap comparison first: few words are a letter from a
            // spelling, and only those are looked up among the rules' words.
            for (const std::string& spelling : rules.spellings) {
                if (oneLetterApart(word, spelling)) {
                    if (!rules.vocabulary.anyIn(word) && !rules.conditions.anyIn(word)) {
                        respelt.push_back({at, word.size(), spelling});
                    }
                    break;
                }
            }
        }
        at = end;
    }
    return respelt;
}

} // namespace quorvale
