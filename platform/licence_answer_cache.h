// SPDX-License-Identifier: MIT
#pragma once
// The licence recogniser's answers, kept between runs in the user's cache
// folder: a second scan of the same fonts reads their files but need not
// work out again what their texts say. Answers are kept by the digest of
// the texts each read, made under keys drawn at random when the file was
// first made and kept in it; they are used only by the recogniser that made
// them (the program's version and its rules' digest), and a file cut short,
// altered or of another format is not used at all.

#include "licensing/declared_licence.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

struct KeptLicenceAnswers {
    std::string recogniser; // the program's version and its licence rules' digest
    DigestKeys keys{};
    std::vector<KnownAnswer> answers;

    bool operator==(const KeptLicenceAnswers&) const = default;
};

// The kept answers as text; any text survives, escaped.
std::string serialisedLicenceAnswers(const KeptLicenceAnswers& kept);

// Nothing when `text` is not a whole, undamaged file of this format.
std::optional<KeptLicenceAnswers> parsedLicenceAnswers(std::string_view text);

// Before the run's first recognition: the answers kept in `file` by this
// recogniser are known to the run (licensing/declared_licence.h). Nothing
// happens without a file or with one of another recogniser.
void useKeptLicenceAnswers(const std::filesystem::path& file);

// After the run's last: keeps its answers in `file` for the next, when it
// made any.
void keepLicenceAnswers(const std::filesystem::path& file);

// Where the answers are kept: in the user's cache folder, when there is one.
std::optional<std::filesystem::path> licenceAnswersFile();

} // namespace quorvale
