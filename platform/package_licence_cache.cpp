// SPDX-License-Identifier: MIT
// One record a line, as platform/kept_records.h writes them:
//   quorvale-package-licences 1
//   recogniser <version and digest>
//   root <path>
//   status <version>
//   info <version>
//   package <name> <version of its list>
//   file <path>                       (of the package before)
//   section <package> <section>
//   licence <package> <name> <verdict> <spdx> <title> <reason> <section> <in doubt>
//   copyright <package> <version>
//   answer <number of a licence, from 0> <path>   (of the copyright before)
//   digest <SHA-256 of every line before>
// A version is "-" (no such file) or "<device>:<file>:<size>:<written>".

#include "platform/package_licence_cache.h"

#include "platform/kept_records.h"

#include <array>
#include <charconv>

namespace quorvale {
namespace {

constexpr std::string_view kHeader = "quorvale-package-licences 1";
constexpr std::size_t kMostFields = 10;

std::string versionText(const std::optional<FileVersion>& version) {
    if (!version) {
        return "-";
    }
    return std::to_string(version->identity.first) + ':' +
           std::to_string(version->identity.second) + ':' + std::to_string(version->size) + ':' +
           std::to_string(version->written);
}

// Nothing when the text is no version; an absent file's version when "-".
std::optional<std::optional<FileVersion>> versionOf(std::string_view text) {
    if (text == "-") {
        return std::optional<FileVersion>();
    }
    std::array<std::string_view, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t colon = i + 1 < parts.size() ? text.find(':') : text.size();
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        parts[i] = text.substr(0, colon);
        text.remove_prefix(std::min(colon + 1, text.size()));
    }
    const auto device = keptNumber<std::uint64_t>(parts[0]);
    const auto file = keptNumber<std::uint64_t>(parts[1]);
    const auto size = keptNumber<std::uint64_t>(parts[2]);
    const auto written = keptNumber<std::int64_t>(parts[3]);
    if (!device || !file || !size || !written) {
        return std::nullopt;
    }
    return std::optional<FileVersion>(FileVersion{{*device, *file}, *size, *written});
}

std::string licenceFields(const PackageLicence& licence) {
    std::string key;
    for (const std::string* field : {&licence.package, &licence.licenceName, &licence.spdx,
                                     &licence.title, &licence.reason, &licence.section}) {
        appendKeptField(key, *field);
        key += '\t';
    }
    return key + std::to_string(static_cast<int>(licence.verdict)) + (licence.inDoubt ? "1" : "0");
}

} // namespace

std::optional<FileVersion> fileVersionOf(const std::filesystem::path& path) {
    const Result<PathStatus> status = pathStatus(path);
    if (!status) {
        return std::nullopt;
    }
    return FileVersion{status->identity, status->size, status->written};
}

std::string serialisedPackageLicences(const KeptPackageLicences& kept) {
    KeptRecordsWriter out(kHeader);
    out.record("recogniser", kept.recogniser);
    out.record("root", kept.root);
    out.record("status", versionText(kept.status));
    out.record("info", versionText(kept.info));
    for (const KeptPackage& package : kept.packages) {
        out.record("package", package.name, versionText(package.list));
        for (const std::string& file : package.fontFiles) {
            out.record("file", file);
        }
    }
    for (const auto& [package, section] : kept.sections) {
        out.record("section", package, section);
    }
    // Most files of a package share one answer: each is written once.
    std::map<std::string, std::size_t> numbers;
    for (const auto& [package, answers] : kept.answers) {
        for (const auto& [path, licence] : answers.files) {
            const auto [at, added] = numbers.try_emplace(licenceFields(licence), numbers.size());
            if (added) {
                out.record("licence", licence.package, licence.licenceName,
                           std::to_string(static_cast<int>(licence.verdict)), licence.spdx,
                           licence.title, licence.reason, licence.section,
                           std::string(licence.inDoubt ? "1" : "0"));
            }
        }
    }
    for (const auto& [package, answers] : kept.answers) {
        out.record("copyright", package, versionText(answers.copyright));
        for (const auto& [path, licence] : answers.files) {
            out.record("answer", std::to_string(numbers.at(licenceFields(licence))), path);
        }
    }
    return std::move(out).finished();
}

namespace {

// Reads the records in the order they are written; false at the first
// that is not one.
class Reader {
public:
    bool add(std::string_view kind, const std::vector<std::string>& fields) {
        const std::size_t count = fields.size();
        if (kind == "recogniser" && count == 1 && stage_ == 0) {
            kept_.recogniser = fields[0];
            return ++stage_, true;
        }
        if (kind == "root" && count == 1 && stage_ == 1) {
            kept_.root = fields[0];
            return ++stage_, true;
        }
        if ((kind == "status" || kind == "info") && count == 1 && (stage_ == 2 || stage_ == 3)) {
            const auto version = versionOf(fields[0]);
            if (!version || kind != (stage_ == 2 ? "status" : "info")) {
                return false;
            }
            (stage_ == 2 ? kept_.status : kept_.info) = *version;
            return ++stage_, true;
        }
        if (stage_ < 4) {
            return false;
        }
        if (kind == "package" && count == 2 && stage_ == 4 && !fields[0].empty()) {
            const auto version = versionOf(fields[1]);
            if (!version || (!kept_.packages.empty() && kept_.packages.back().name >= fields[0])) {
                return false; // written in order, each once
            }
            kept_.packages.push_back({fields[0], *version, {}});
            return true;
        }
        if (kind == "file" && count == 1 && stage_ == 4 && !kept_.packages.empty() &&
            !fields[0].empty()) {
            kept_.packages.back().fontFiles.push_back(fields[0]);
            return true;
        }
        if (kind == "section" && count == 2 && stage_ <= 5) {
            stage_ = 5;
            return kept_.sections.emplace(fields[0], fields[1]).second;
        }
        if (kind == "licence" && count == 8 && stage_ <= 6) {
            stage_ = 6;
            const auto verdict = keptNumber<int>(fields[2]);
            if (!verdict || *verdict < static_cast<int>(LicenceVerdict::Restricted) ||
                *verdict > static_cast<int>(LicenceVerdict::Free) ||
                (fields[7] != "0" && fields[7] != "1")) {
                return false;
            }
            licences_.push_back({fields[0], fields[1], static_cast<LicenceVerdict>(*verdict),
                                 fields[3], fields[4], fields[5], fields[6], fields[7] == "1"});
            return true;
        }
        if (kind == "copyright" && count == 2 && stage_ <= 7) {
            stage_ = 7;
            const auto version = versionOf(fields[1]);
            if (!version) {
                return false;
            }
            const auto [at, added] = kept_.answers.try_emplace(fields[0]);
            at->second.copyright = *version;
            answers_ = &at->second;
            package_ = &at->first;
            return added;
        }
        if (kind == "answer" && count == 2 && answers_ != nullptr && !fields[1].empty()) {
            const auto number = keptNumber<std::size_t>(fields[0]);
            // An answer is its own package's.
            if (!number || *number >= licences_.size() || licences_[*number].package != *package_) {
                return false;
            }
            return answers_->files.emplace(fields[1], licences_[*number]).second;
        }
        return false;
    }

    std::optional<KeptPackageLicences> finished() && {
        if (stage_ < 4) {
            return std::nullopt;
        }
        return std::move(kept_);
    }

private:
    KeptPackageLicences kept_;
    std::vector<PackageLicence> licences_;
    KeptAnswers* answers_ = nullptr;
    const std::string* package_ = nullptr;
    int stage_ = 0;
};

} // namespace

std::optional<KeptPackageLicences> parsedPackageLicences(std::string_view text) {
    Reader reader;
    if (!readKeptRecords(text, kHeader, kMostFields,
                         [&reader](std::string_view kind, const std::vector<std::string>& fields) {
                             return reader.add(kind, fields);
                         })) {
        return std::nullopt;
    }
    return std::move(reader).finished();
}

} // namespace quorvale
