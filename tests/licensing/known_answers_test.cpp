// SPDX-License-Identifier: MIT
// The answers an earlier run kept, as a run knows them. A program of its
// own: a run knows earlier answers only before its first recognition.

#include "licensing/declared_licence.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

TEST(KnownAnswers, AreUsedAndLeaveRoomForTheRunsOwn) {
    const DigestKeys keys{1, 2, 3, 4};
    std::vector<KnownAnswer> earlier;
    for (std::uint64_t i = 0; i < 20'000; ++i) {
        DeclaredLicence licence;
        licence.verdict = LicenceVerdict::Restricted;
        licence.basis = "earlier answer " + std::to_string(i);
        earlier.push_back({{i, i}, licence});
    }
    knowEarlierAnswers(keys, earlier);
    EXPECT_EQ(answerDigestKeys(), keys);
    RunAnswers known = answersOfThisRun();
    EXPECT_FALSE(known.anyNew);
    ASSERT_EQ(known.answers.size(), 12'288u) << "a quarter of the room left for new answers";
    EXPECT_EQ(known.answers.front().licence.basis.rfind("earlier answer ", 0), 0u);

    const DeclaredLicence fresh = LicenceRecogniser().recognise(
        {"",
         "Known answers fixture. This Font Software is licensed under the SIL Open Font "
         "License, Version 1.1.",
         ""});
    EXPECT_EQ(fresh.verdict, LicenceVerdict::Free);
    const RunAnswers after = answersOfThisRun();
    EXPECT_TRUE(after.anyNew);
    ASSERT_EQ(after.answers.size(), 12'289u);
    EXPECT_EQ(after.answers.front().licence, fresh) << "the answers this run used come first";

    knowEarlierAnswers({5, 6, 7, 8}, {});
    EXPECT_EQ(answerDigestKeys(), keys) << "once answers are made, their keys stay";
}

} // namespace
} // namespace quorvale
