// SPDX-License-Identifier: MIT
// One record a line, as platform/kept_records.h writes them:
//   quorvale-licence-answers 1
//   recogniser <version and digest>
//   keys <four 64-bit keys in hexadecimal>
//   answer <digest: two 64-bit words in hexadecimal> <verdict> <spdx> <title>
//          <basis> <source> <reason> <other basis> <note> <name ID>
//   digest <SHA-256 of every line before>

#include "platform/licence_answer_cache.h"

#include "base/user_cache_folder.h"
#include "platform/kept_records.h"

#include <cstdio>

namespace quorvale {
namespace {

constexpr std::string_view kHeader = "quorvale-licence-answers 1";
constexpr std::size_t kMostFields = 12;
// Far larger than the answers of any machine's fonts (16,384 at most, each
// a few hundred bytes).
constexpr std::size_t kLargestFile = 32 * 1024 * 1024;

std::string hexWord(std::uint64_t word) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(word));
    return text;
}

std::optional<std::uint64_t> wordOf(std::string_view text) {
    if (text.size() != 16) {
        return std::nullopt;
    }
    std::uint64_t word = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), word, 16);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return word;
}

// A kept number that names one of an enumeration's values, up to `last`.
template <class Enum> std::optional<Enum> enumOf(std::string_view text, Enum last) {
    const std::optional<int> number = keptNumber<int>(text);
    if (!number || *number < 0 || *number > static_cast<int>(last)) {
        return std::nullopt;
    }
    return static_cast<Enum>(*number);
}

std::optional<KnownAnswer> answerOf(const std::vector<std::string>& fields) {
    const std::optional<std::uint64_t> high = wordOf(std::string_view(fields[0]).substr(0, 16));
    const std::optional<std::uint64_t> low =
        fields[0].size() == 32 ? wordOf(std::string_view(fields[0]).substr(16)) : std::nullopt;
    const auto verdict = enumOf(fields[1], LicenceVerdict::Free);
    const auto source = enumOf(fields[5], LicenceSource::NameRecord);
    const auto note = enumOf(fields[8], LicenceNote::ConditionalGrant);
    const auto nameId = keptNumber<std::uint16_t>(fields[9]);
    if (!high || !low || !verdict || !source || !note || !nameId) {
        return std::nullopt;
    }
    DeclaredLicence licence;
    licence.verdict = *verdict;
    licence.spdx = fields[2];
    licence.title = fields[3];
    licence.basis = fields[4];
    licence.source = *source;
    licence.reason = fields[6];
    licence.otherBasis = fields[7];
    licence.note = *note;
    licence.nameId = *nameId;
    return KnownAnswer{{*high, *low}, std::move(licence)};
}

} // namespace

std::string serialisedLicenceAnswers(const KeptLicenceAnswers& kept) {
    KeptRecordsWriter out(kHeader);
    out.record("recogniser", kept.recogniser);
    out.record("keys", hexWord(kept.keys[0]), hexWord(kept.keys[1]), hexWord(kept.keys[2]),
               hexWord(kept.keys[3]));
    for (const KnownAnswer& known : kept.answers) {
        const DeclaredLicence& licence = known.licence;
        out.record("answer", hexWord(known.digest[0]) + hexWord(known.digest[1]),
                   std::to_string(static_cast<int>(licence.verdict)), licence.spdx, licence.title,
                   licence.basis, std::to_string(static_cast<int>(licence.source)), licence.reason,
                   licence.otherBasis, std::to_string(static_cast<int>(licence.note)),
                   std::to_string(licence.nameId));
    }
    return std::move(out).finished();
}

std::optional<KeptLicenceAnswers> parsedLicenceAnswers(std::string_view text) {
    KeptLicenceAnswers kept;
    int stage = 0;
    const bool whole =
        readKeptRecords(text, kHeader, kMostFields,
                        [&](std::string_view kind, const std::vector<std::string>& fields) {
                            if (kind == "recogniser" && fields.size() == 1 && stage == 0) {
                                kept.recogniser = fields[0];
                                return ++stage, true;
                            }
                            if (kind == "keys" && fields.size() == 4 && stage == 1) {
                                for (std::size_t i = 0; i < 4; ++i) {
                                    const std::optional<std::uint64_t> key = wordOf(fields[i]);
                                    if (!key) {
                                        return false;
                                    }
                                    kept.keys[i] = *key;
                                }
                                return ++stage, true;
                            }
                            if (kind == "answer" && fields.size() == 10 && stage == 2) {
                                std::optional<KnownAnswer> answer = answerOf(fields);
                                if (!answer) {
                                    return false;
                                }
                                kept.answers.push_back(std::move(*answer));
                                return true;
                            }
                            return false;
                        });
    if (!whole || stage < 2) {
        return std::nullopt;
    }
    return kept;
}

void useKeptLicenceAnswers(const std::filesystem::path& file) {
    const std::optional<std::string> text = keptFileText(file, kLargestFile);
    if (!text) {
        return;
    }
    std::optional<KeptLicenceAnswers> kept = parsedLicenceAnswers(*text);
    if (kept && kept->recogniser == recogniserVersion()) {
        knowEarlierAnswers(kept->keys, std::move(kept->answers));
    }
}

void keepLicenceAnswers(const std::filesystem::path& file) {
    RunAnswers run = answersOfThisRun();
    if (!run.anyNew) {
        return; // the file already holds every answer this run knows
    }
    keepFile(file, serialisedLicenceAnswers(
                       {recogniserVersion(), answerDigestKeys(), std::move(run.answers)}));
}

std::optional<std::filesystem::path> licenceAnswersFile() {
    std::optional<std::filesystem::path> folder = userCacheFolder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / "licence-answers.cache";
}

} // namespace quorvale
