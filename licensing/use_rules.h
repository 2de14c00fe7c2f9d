// SPDX-License-Identifier: MIT
#pragma once
// The rules the recogniser reads a font's statements about use by, as data:
// the vocabulary of rights (licensing/rules/vocabulary.txt) and the known
// statements (licensing/rules/use-statements.txt), each entry with its
// source, embedded at build time. Every list is compiled into one matcher,
// so a text is read once per list whatever the list's length.

#include "base/result.h"
#include "licensing/term_matcher.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvale {

struct UseRules {
    // Why the rules could not be read; empty when they were. Rules that
    // failed to load leave every text in doubt, never merely silent.
    std::string failure;
    TermMatcher vocabulary;             // a sentence with one of these speaks of use
    std::vector<std::string> spellings; // words a one-letter slip reads as
    TermMatcher restrictions;
    TermMatcher commercial;
    TermMatcher negations;
    TermMatcher requirements;
    TermMatcher grants;
    TermMatcher permissions;
    TermMatcher alsoGranted;
    TermMatcher conditions;
    TermMatcher notices;
    TermMatcher reserved;
    TermMatcher pointers;
    TermMatcher licenceWords;
    TermMatcher licenceNegations;
    TermMatcher nameMarkers; // in the font's own names, as words (name_markers.h)
    // Read before anything else, in this order: a licence's own clauses left
    // out, harmless phrases left out, contexts read as their commercial word.
    std::vector<std::string> licenceClauses;
    std::vector<std::string> harmless;
    std::vector<std::pair<std::string, std::string>> contexts;
    // The same three lists as matchers, to find in one pass which of them a
    // text holds.
    TermMatcher licenceClauseMatcher;
    TermMatcher harmlessMatcher;
    TermMatcher contextMatcher;
};

// Reads the two rule files. Refuses, naming the file and line, an unknown
// kind of line, language or source, a text not written as the recogniser
// reads text (normalised, "license" for "licenc"), and an entry given twice.
Result<UseRules> readUseRules(std::string_view vocabulary, std::string_view statements);

// The rules built into the program. Never fails: the files are checked by
// the tests, and should they ever not load, `failure` says why and every
// text is read as in doubt ("unknown", quoting why), so that no other
// evidence, a package's or the archive's, can clear a font it speaks of.
const UseRules& builtInUseRules();

// `text` as the rule files write their texts: normalised for matching, one
// blank between words, "licenc" read as "licens".
std::string ruleForm(std::string_view text);
// The same of a text already normalised for matching.
std::string ruleFormOfNormalised(std::string normal);

} // namespace quorvale
