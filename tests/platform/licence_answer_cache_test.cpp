// SPDX-License-Identifier: MIT
#include "platform/kept_records.h"
#include "platform/licence_answer_cache.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

KeptLicenceAnswers sample() {
    KeptLicenceAnswers kept;
    kept.recogniser = "1.01 digest";
    kept.keys = {1, 0xffffffffffffffff, 0x0123456789abcdef, 0};
    DeclaredLicence awkward;
    awkward.verdict = LicenceVerdict::Unknown;
    awkward.basis = "tab\there, a line\nbreak, a CR\r, a backslash \\ and 宋体";
    awkward.source = LicenceSource::NameRecord;
    awkward.nameId = 65535;
    awkward.reason = "a sentence speaks of use";
    awkward.otherBasis = "\\t is not a tab";
    awkward.note = LicenceNote::ConditionalGrant;
    DeclaredLicence free;
    free.verdict = LicenceVerdict::Free;
    free.spdx = "OFL-1.1";
    free.title = "SIL Open Font License 1.1";
    free.basis = "https://openfontlicense.org";
    free.source = LicenceSource::LicenceUrl;
    kept.answers = {{{0, 0xffffffffffffffff}, awkward}, {{42, 7}, free}};
    return kept;
}

TEST(LicenceAnswerCache, KeepsEveryFieldAsItWas) {
    EXPECT_EQ(parsedLicenceAnswers(serialisedLicenceAnswers(sample())), sample());
    KeptLicenceAnswers none = sample();
    none.answers.clear();
    EXPECT_EQ(parsedLicenceAnswers(serialisedLicenceAnswers(none)), none);
}

// Records that are whole (their digest is right) but not answers this
// program wrote are refused, so that the file is read again from nothing.
TEST(LicenceAnswerCache, RefusesRecordsItDidNotWrite) {
    const std::vector<std::string> good = {
        "0123456789abcdef0123456789abcdef", "2", "", "", "", "1", "", "", "0", "14"};
    struct Case {
        std::string name;
        std::size_t field;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"a short digest", 0, "0123456789abcdef"},
        {"a digest not in hexadecimal", 0, "0123456789abcdef0123456789abcdeg"},
        {"a verdict beyond the last", 1, "3"},
        {"a negative verdict", 1, "-1"},
        {"a source beyond the last", 5, "6"},
        {"a note beyond the last", 8, "10"},
        {"a name ID beyond 65535", 9, "65536"},
        {"a name ID that is no number", 9, "14a"},
    };
    for (const Case& bad : cases) {
        std::vector<std::string> fields = good;
        fields[bad.field] = bad.value;
        KeptRecordsWriter out("quorvale-licence-answers 1");
        out.record("recogniser", "1.01 digest");
        out.record("keys", "0000000000000001", "0000000000000002", "0000000000000003",
                   "0000000000000004");
        out.record("answer", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                   fields[6], fields[7], fields[8], fields[9]);
        EXPECT_FALSE(parsedLicenceAnswers(std::move(out).finished())) << bad.name;
    }
    KeptRecordsWriter fine("quorvale-licence-answers 1");
    fine.record("recogniser", "1.01 digest");
    fine.record("keys", "0000000000000001", "0000000000000002", "0000000000000003",
                "0000000000000004");
    fine.record("answer", good[0], good[1], good[2], good[3], good[4], good[5], good[6], good[7],
                good[8], good[9]);
    EXPECT_TRUE(parsedLicenceAnswers(std::move(fine).finished()));
}

} // namespace
} // namespace quorvale
