// SPDX-License-Identifier: MIT
#include "licensing/use_rules.h"

#include "licensing/rule_lines.h"
#include "text/normalised_text.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace quorvale {

std::string_view embeddedVocabularyText();
std::string_view embeddedUseStatementsText();

namespace {

constexpr std::array<std::string_view, 15> kLanguages = {"zh-hans", "zh-hant", "ja", "ko", "en",
                                                         "de",      "fr",      "es", "it", "pt",
                                                         "ru",      "pl",      "tr", "vi", "th"};

// The text of a term without the stars that say where it matches.
std::string_view withoutStars(std::string_view term) {
    if (term.size() > 1 && term.back() == '*') {
        term.remove_suffix(1);
    } else if (term.size() > 1 && term.front() == '*') {
        term.remove_prefix(1);
    }
    return term;
}

struct RawRules {
    std::map<std::string, std::vector<std::string>, std::less<>> lists;
    std::vector<std::pair<std::string, std::string>> contexts;
};

class RuleFileReader {
public:
    RuleFileReader(std::string_view name, RawRules& rules) : name_(name), rules_(rules) {}

    Result<void> read(std::string_view text, std::initializer_list<std::string_view> kinds) {
        for (const RuleLine& line : ruleLines(text)) {
            if (Result<void> read = readLine(line.fields, kinds); !read) {
                return ruleFailure(name_, line.number, read.error());
            }
        }
        return {};
    }

private:
    Result<void> readLine(const std::vector<std::string_view>& fields,
                          std::initializer_list<std::string_view> kinds) {
        const std::string_view kind = fields.front();
        if (kind == "source") {
            if (fields.size() != 3 || fields[1].empty() || fields[2].empty()) {
                return Failure{"a source line is: source | KEY | what it stands for"};
            }
            if (!sources_.emplace(fields[1]).second) {
                return Failure{"the source \"" + std::string(fields[1]) + "\" is defined twice"};
            }
            return {};
        }
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            std::string known = "source";
            for (const std::string_view each : kinds) {
                known += ", " + std::string(each);
            }
            return Failure{"\"" + std::string(kind) + "\" is not a kind of line (" + known + ")"};
        }
        const std::size_t wanted = kind == "context" ? 5 : 4;
        if (fields.size() != wanted ||
            std::any_of(fields.begin(), fields.end(),
                        [](std::string_view field) { return field.empty(); })) {
            return Failure{"a " + std::string(kind) + " line has " + std::to_string(wanted) +
                           " fields, none empty"};
        }
        for (std::size_t at = 0; at < fields[1].size();) {
            std::size_t end = fields[1].find(' ', at);
            if (end == std::string_view::npos) {
                end = fields[1].size();
            }
            const std::string_view language = fields[1].substr(at, end - at);
            if (!language.empty() &&
                std::find(kLanguages.begin(), kLanguages.end(), language) == kLanguages.end()) {
                return Failure{"\"" + std::string(language) +
                               "\" is not a language the "
                               "recogniser reads"};
            }
            at = end + 1;
        }
        if (!sources_.contains(fields.back())) {
            return Failure{"the source \"" + std::string(fields.back()) +
                           "\" is not defined above"};
        }
        for (std::size_t text = 2; text + 1 < fields.size(); ++text) {
            const std::string_view written = withoutStars(fields[text]);
            if (const std::string normal = ruleForm(written); normal != written) {
                return Failure{"\"" + std::string(fields[text]) +
                               "\" is not written as the recogniser reads text: \"" + normal +
                               "\""};
            }
        }
        if (kind == "spelling" &&
            (fields[2].size() < 7 || fields[2].find_first_of(" *") != std::string_view::npos)) {
            return Failure{"the spelling \"" + std::string(fields[2]) +
                           "\" is not one word of seven or more letters"};
        }
        const std::string key = std::string(kind) + " | " + std::string(fields[2]);
        if (!seen_.insert(key).second) {
            return Failure{"the " + std::string(kind) + " \"" + std::string(fields[2]) +
                           "\" is given twice"};
        }
        if (kind == "context") {
            rules_.contexts.emplace_back(fields[2], fields[3]);
        } else {
            rules_.lists[std::string(kind)].emplace_back(fields[2]);
        }
        return {};
    }

    std::string name_;
    RawRules& rules_;
    std::set<std::string, std::less<>> sources_;
    std::set<std::string, std::less<>> seen_;
};

const std::vector<std::string>& listOf(const RawRules& rules, std::string_view kind) {
    static const std::vector<std::string> kNone;
    const auto found = rules.lists.find(kind);
    return found == rules.lists.end() ? kNone : found->second;
}

} // namespace

std::string ruleForm(std::string_view text) {
    return ruleFormOfNormalised(normalisedForMatching(text).text);
}

std::string ruleFormOfNormalised(std::string normal) {
    for (std::size_t at = normal.find("licenc"); at != std::string::npos;
         at = normal.find("licenc", at + 1)) {
        normal[at + 5] = 's';
    }
    return normal;
}

Result<UseRules> readUseRules(std::string_view vocabulary, std::string_view statements) {
    RawRules raw;
    if (Result<void> read = RuleFileReader("licensing/rules/vocabulary.txt", raw)
                                .read(vocabulary, {"term", "spelling"});
        !read) {
        return Failure{read.error()};
    }
    if (Result<void> read =
            RuleFileReader("licensing/rules/use-statements.txt", raw)
                .read(statements, {"restriction", "commercial", "negation", "requirement", "grant",
                                   "permission", "also-granted", "condition", "context", "harmless",
                                   "notice", "reserved", "pointer", "licence-word",
                                   "licence-clause", "licence-negation", "name-marker"});
        !read) {
        return Failure{read.error()};
    }
    UseRules rules;
    rules.vocabulary = TermMatcher(listOf(raw, "term"));
    rules.spellings = listOf(raw, "spelling");
    rules.restrictions = TermMatcher(listOf(raw, "restriction"));
    rules.commercial = TermMatcher(listOf(raw, "commercial"));
    rules.negations = TermMatcher(listOf(raw, "negation"));
    rules.requirements = TermMatcher(listOf(raw, "requirement"));
    rules.grants = TermMatcher(listOf(raw, "grant"));
    rules.permissions = TermMatcher(listOf(raw, "permission"));
    rules.alsoGranted = TermMatcher(listOf(raw, "also-granted"));
    rules.conditions = TermMatcher(listOf(raw, "condition"));
    rules.notices = TermMatcher(listOf(raw, "notice"));
    rules.reserved = TermMatcher(listOf(raw, "reserved"));
    rules.pointers = TermMatcher(listOf(raw, "pointer"));
    rules.licenceWords = TermMatcher(listOf(raw, "licence-word"));
    rules.licenceNegations = TermMatcher(listOf(raw, "licence-negation"));
    rules.nameMarkers = TermMatcher(listOf(raw, "name-marker"));
    rules.licenceClauses = listOf(raw, "licence-clause");
    rules.harmless = listOf(raw, "harmless");
    rules.contexts = std::move(raw.contexts);
    rules.licenceClauseMatcher = TermMatcher(rules.licenceClauses);
    rules.harmlessMatcher = TermMatcher(rules.harmless);
    std::vector<std::string> contextPhrases;
    for (const auto& context : rules.contexts) {
        contextPhrases.push_back(context.first);
    }
    rules.contextMatcher = TermMatcher(contextPhrases);
    return rules;
}

const UseRules& builtInUseRules() {
    static const UseRules rules =
        tableOrFailure(readUseRules(embeddedVocabularyText(), embeddedUseStatementsText()));
    return rules;
}

} // namespace quorvale
