// SPDX-License-Identifier: MIT
#include "platform/dpkg_package_index.h"

#include "base/utf8_path.h"
#include "catalogue/font_file_names.h"
#include "platform/dpkg_status.h"
#include "platform/file_lines_posix.h"
#include "platform/in_parallel.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace quorvale {
namespace fs = std::filesystem;
namespace {

// The files of `list` named like fonts; the list's version is nothing when
// it could not be read, so that it is read again next time.
KeptPackage readList(const fs::path& list, std::string name) {
    KeptPackage package{std::move(name), fileVersionOf(list), {}};
    const bool read = forEachLine(list, [&](std::string_view line) {
        if (!line.empty() && hasFontFileName(line)) {
            package.fontFiles.emplace_back(line);
        }
    });
    if (!read) {
        package.list.reset();
        package.fontFiles.clear();
    }
    return package;
}

std::string ownerOf(std::string_view listName) {
    return std::string(listName.substr(0, listName.find(':')));
}

// The packages' lists as they are now, each read again only when it is no
// longer the file that was read.
bool refreshLists(const fs::path& info, KeptPackageLicences& kept) {
    std::map<std::string, KeptPackage> known;
    for (KeptPackage& package : kept.packages) {
        std::string name = package.name;
        known.emplace(std::move(name), std::move(package));
    }
    std::vector<KeptPackage> now;
    std::vector<std::pair<fs::path, std::size_t>> unread; // a list and its place in `now`
    std::set<std::string> changedOwners;
    std::error_code error;
    for (fs::directory_iterator it(info, error), last; !error && it != last; it.increment(error)) {
        if (it->path().extension() != ".list") {
            continue;
        }
        std::string name = utf8FromPath(it->path().stem());
        const auto before = known.find(name);
        if (before != known.end() && before->second.list &&
            before->second.list == fileVersionOf(it->path())) {
            now.push_back(std::move(before->second));
            known.erase(before);
            continue;
        }
        changedOwners.insert(ownerOf(name));
        if (before != known.end()) {
            known.erase(before);
        }
        unread.emplace_back(it->path(), now.size());
        now.push_back({std::move(name), std::nullopt, {}});
    }
    // A first run reads some thousand lists: the disk answers several at once.
    inParallel(unread.size(), [&](std::size_t u) {
        KeptPackage& package = now[unread[u].second];
        package = readList(unread[u].first, std::move(package.name));
    });
    for (const auto& [name, gone] : known) {
        changedOwners.insert(ownerOf(name));
    }
    std::sort(now.begin(), now.end(),
              [](const KeptPackage& a, const KeptPackage& b) { return a.name < b.name; });
    kept.packages = std::move(now);
    // What was answered of a package whose files changed may be out of date.
    for (const std::string& owner : changedOwners) {
        kept.answers.erase(owner);
    }
    return !changedOwners.empty();
}

bool writtenJustNow(const FileVersion& version) {
    constexpr std::int64_t kMoments = 2'000'000'000; // nanoseconds
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return now - version.written < kMoments;
}

} // namespace

std::optional<std::string> packageOfList(const fs::path& list) {
    if (list.extension() != ".list") {
        return std::nullopt;
    }
    return ownerOf(utf8FromPath(list.stem()));
}

bool refreshPackageIndex(const fs::path& root, KeptPackageLicences& kept) {
    // Looked at before anything is read: a change made meanwhile shows next time.
    const fs::path infoFolder = root / "var/lib/dpkg/info";
    const fs::path statusFile = root / "var/lib/dpkg/status";
    const std::optional<FileVersion> info = fileVersionOf(infoFolder);
    const std::optional<FileVersion> status = fileVersionOf(statusFile);
    bool changed = false;
    if (!info || info != kept.info) {
        // A list rewritten is renamed into the folder, which changes it too.
        changed = refreshLists(infoFolder, kept) || info != kept.info;
        kept.info = info;
    }
    // The file system's clock ticks every few milliseconds: a list renamed
    // into the folder within the tick it was looked at would leave its time
    // as it was. A folder written moments ago has each list looked at again
    // next time (a renamed list is another file, whatever the clock says).
    if (kept.info && writtenJustNow(*kept.info)) {
        kept.info.reset();
        changed = true;
    }
    if (changed || !status || status != kept.status) {
        std::set<std::string> owners;
        for (const KeptPackage& package : kept.packages) {
            if (!package.fontFiles.empty()) {
                owners.insert(ownerOf(package.name));
            }
        }
        std::map<std::string, std::string> sections = installedSections(statusFile, owners);
        changed = changed || status != kept.status || sections != kept.sections;
        kept.sections = std::move(sections);
        kept.status = status;
    }
    return changed;
}

std::unordered_map<std::string_view, std::string_view>
fontFileOwners(const KeptPackageLicences& kept) {
    std::size_t count = 0;
    for (const KeptPackage& package : kept.packages) {
        count += package.fontFiles.size();
    }
    std::unordered_map<std::string_view, std::string_view> owners;
    owners.reserve(count);
    for (const KeptPackage& package : kept.packages) {
        const std::string_view name = package.name;
        const std::string_view owner = name.substr(0, name.find(':'));
        for (const std::string& file : package.fontFiles) {
            owners.emplace(file, owner);
        }
    }
    return owners;
}

} // namespace quorvale
