// SPDX-License-Identifier: MIT
#include "audit/package_evidence.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace quorvale {
namespace {

// Checks that PackagesAskedEarly answers as its lookup would, while asking it as little as
// possible. A recording lookup stands in for the package database: ask() hands it the files known
// early, and calling the object later collects those answers and looks up whatever was not among
// them. The tests compare the answers and the recorded questions, and also cover a lookup that
// throws and a call with no ask() before it.
PackageLicence packageOf(const std::string& file) {
    PackageLicence licence;
    licence.package = "fonts-" + file;
    licence.verdict = LicenceVerdict::Free;
    return licence;
}

// Each file's package is named after it; "orphan" has none. Records what it
// was asked.
struct Lookup {
    // The list of files from each call, in call order, so the tests can check both how often the
    // lookup ran and for what.
    std::vector<std::vector<std::string>> asked;

    std::vector<std::optional<PackageLicence>> operator()(const std::vector<std::string>& files) {
        asked.push_back(files);
        std::vector<std::optional<PackageLicence>> answers;
        // One answer for each file, in the order asked; answers are matched to files by position.
        for (const std::string& file : files) {
            answers.push_back(file == "orphan" ? std::nullopt
                                               : std::optional<PackageLicence>(packageOf(file)));
        }
        return answers;
    }
};

TEST(PackagesAskedEarly, AnswersAsTheLookupWouldAskingOnceBeforeAndOnlyForTheRestAfter) {
    Lookup lookup;
    // Passed by reference: a copied Lookup would record its questions in the copy and leave this
    // one's list empty.
    PackagesAskedEarly packages(std::ref(lookup));
    packages.ask({"b", "a", "orphan", "a"});
    // Mixes files asked early with new ones, repeats "a" and changes the order. The early question
    // was {"a", "b", "orphan"}, sorted and without the repeat, so only "late" and "later" remain
    // to be asked. "orphan" is not among them: having no package is an answer too.
    const std::vector<std::string> wanted = {"late", "a", "orphan", "b", "a", "later"};
    const std::vector<std::optional<PackageLicence>> answers = packages(wanted);
    ASSERT_EQ(answers.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(answers[i], wanted[i] == "orphan"
                                  ? std::nullopt
                                  : std::optional<PackageLicence>(packageOf(wanted[i])))
            << wanted[i];
    }
    EXPECT_EQ(lookup.asked,
              (std::vector<std::vector<std::string>>{{"a", "b", "orphan"}, {"late", "later"}}));
    packages.ask({"c"}); // asked once only: later files are asked when wanted
    EXPECT_EQ(packages({"a", "c"}),
              (std::vector<std::optional<PackageLicence>>{packageOf("a"), packageOf("c")}));
    // The third call is for "c"; "a" still comes from the first.
    EXPECT_EQ(lookup.asked.size(), 3u);
}

TEST(PackagesAskedEarly, ALookupThatFailsInTheBackgroundFailsWhereTheAnswersAreWanted) {
    PackagesAskedEarly packages(
        [](const std::vector<std::string>&) -> std::vector<std::optional<PackageLicence>> {
            throw std::runtime_error("the package database cannot be read");
        });
    // ask() itself must not throw; the lookup's error is held until the answer is wanted.
    packages.ask({"a"});
    EXPECT_THROW(packages({"a"}), std::runtime_error);
}

TEST(PackagesAskedEarly, NeverAskedIsAskedWhenWanted) {
    Lookup lookup;
    PackagesAskedEarly packages(std::ref(lookup));
    EXPECT_EQ(packages({"a"}), (std::vector<std::optional<PackageLicence>>{packageOf("a")}));
    EXPECT_EQ(lookup.asked, (std::vector<std::vector<std::string>>{{"a"}}));
}

} // namespace
} // namespace quorvale
