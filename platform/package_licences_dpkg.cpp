// SPDX-License-Identifier: MIT
#include "platform/package_licences_dpkg.h"

#include "base/sha256.h"
#include "base/translation.h"
#include "base/user_cache_folder.h"
#include "base/utf8_path.h"
#include "catalogue/font_file_names.h"
#include "platform/dpkg_package_index.h"
#include "platform/dpkg_status.h"
#include "platform/file_lines_posix.h"
#include "platform/in_parallel.h"
#include "platform/kept_records.h"
#include "platform/recogniser_digest.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>

namespace quorvale {
namespace fs = std::filesystem;
namespace {

// Far larger than the kept index of any machine's packages.
constexpr std::size_t kLargestKeptFile = 64 * 1024 * 1024;

// A package's copyright file, whole.
std::optional<std::string> fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return std::nullopt;
    }
    return text;
}

// Debian's policy keeps packages out of these folders: they belong to the
// users and the administrator. A file below one needs no list read.
bool noPackageInstallsBelow(std::string_view path) {
    constexpr std::array<std::string_view, 8> kFolders = {
        "/home/", "/root/", "/tmp/", "/var/tmp/", "/usr/local/", "/mnt/", "/media/", "/run/"};
    return std::any_of(kFolders.begin(), kFolders.end(),
                       [&](std::string_view folder) { return path.starts_with(folder); });
}

// Where a path leads with every link resolved, as fs::canonical says, but
// resolving each folder once, from its parent's resolution: a folder of a
// thousand fonts costs one look at it and a look at each file, not a
// thousand walks up to the root, and no folder is asked for a link it is
// not (fs::canonical asks every folder on the way up).
class CanonicalPaths {
public:
    fs::path of(const fs::path& absolute, std::error_code& error) {
        const fs::file_status status = fs::symlink_status(absolute, error);
        if (error || fs::is_symlink(status) || !absolute.has_parent_path() ||
            !absolute.has_filename()) {
            return fs::canonical(absolute, error);
        }
        const fs::path* folder = folderOf(absolute.parent_path(), error);
        return folder == nullptr ? fs::path() : *folder / absolute.filename();
    }

private:
    // The folder resolved; null, with `error` set, when it cannot be.
    const fs::path* folderOf(const fs::path& folder, std::error_code& error) {
        if (const auto known = folders_.find(folder.native()); known != folders_.end()) {
            return &known->second;
        }
        fs::path resolved;
        const fs::path parent = folder.parent_path();
        // The root, a path ending in '/', and "." or ".." (which go up from
        // where a link leads) are resolved whole.
        if (parent == folder || !folder.has_filename() || folder.filename() == "." ||
            folder.filename() == "..") {
            resolved = fs::canonical(folder, error);
        } else if (const fs::file_status status = fs::symlink_status(folder, error);
                   !error && fs::is_symlink(status)) {
            resolved = fs::canonical(folder, error);
        } else if (!error && fs::is_directory(status)) {
            const fs::path* above = folderOf(parent, error);
            if (above != nullptr) {
                resolved = *above / folder.filename();
            }
        } else if (!error) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        if (error) {
            return nullptr;
        }
        return &folders_.emplace(folder.native(), std::move(resolved)).first->second;
    }

    std::unordered_map<std::string, fs::path> folders_;
};

class DpkgLicences final : public PackageLicenceSource {
public:
    DpkgLicences(fs::path root, std::optional<fs::path> keptFile)
        : root_(std::move(root)), keptFile_(std::move(keptFile)) {}

    std::vector<std::optional<PackageLicence>>
    licencesOf(const std::vector<std::string>& files) const override {
        std::vector<std::optional<PackageLicence>> licences(files.size());
        ListedNames names = givenNamesOf(files);
        CanonicalPaths canonicalPaths;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (names.installed[i].empty()) { // a package may own where its links lead
                addLinkedName(files[i], i, canonicalPaths, names);
            }
        }
        if (names.keys.empty()) {
            return licences; // the users' own fonts: no package to ask
        }
        const std::lock_guard lock(mutex_);
        KeptPackageLicences& kept = keptState();
        bool changed = refreshPackageIndex(root_, kept);
        const std::vector<std::string> owners = ownersOf(kept, files, canonicalPaths, names);
        const std::vector<std::string>& installed = names.installed;
        std::set<std::string> checked;
        std::vector<std::size_t> unanswered;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string& owner = owners[i];
            if (owner.empty()) {
                continue;
            }
            KeptAnswers& answers = kept.answers[owner];
            if (checked.insert(owner).second) {
                // Read before the file itself: a change meanwhile shows next time.
                const std::optional<FileVersion> now = fileVersionOf(copyrightFile(owner));
                if (now != answers.copyright) {
                    answers = {now, {}};
                    changed = true;
                }
            }
            if (const auto known = answers.files.find(installed[i]);
                known != answers.files.end() && known->second.package == owner) {
                licences[i] = known->second;
            } else {
                unanswered.push_back(i);
            }
        }
        answer(unanswered, owners, installed, licences);
        for (const std::size_t i : unanswered) {
            if (licences[i]->package == owners[i] && licences[i]->section.empty()) {
                kept.answers[owners[i]].files.insert_or_assign(installed[i], *licences[i]);
                changed = true;
            }
        }
        addSections(kept.sections, owners, licences);
        addSections(sectionsNotKept(kept, owners), owners, licences);
        if (changed) {
            keep(kept);
        }
        return licences;
    }

private:
    // Each file under the names dpkg may list it by, as given, made
    // absolute, and with its links resolved (`keys`, each of the file at
    // the same place in `keyFile`); the first, by which its answer is made
    // (`installed`). No name for a file outside the root or in a folder no
    // package installs into.
    struct ListedNames {
        std::vector<std::string> installed;
        std::vector<std::string> keys;
        std::vector<std::size_t> keyFile;
        std::vector<bool> linksResolved;

        void add(std::optional<std::string> below, std::size_t file) {
            if (below && !noPackageInstallsBelow(*below)) {
                if (installed[file].empty()) {
                    installed[file] = *below;
                }
                keys.push_back(std::move(*below));
                keyFile.push_back(file);
            }
        }
    };

    // The names as given, made absolute; where links lead is added later,
    // only for a file no package lists by these: a package's own file costs
    // no look at it.
    ListedNames givenNamesOf(const std::vector<std::string>& files) const {
        ListedNames names{
            std::vector<std::string>(files.size()), {}, {}, std::vector<bool>(files.size())};
        names.keys.reserve(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::error_code error;
            names.add(belowRoot(fs::absolute(pathFromUtf8(files[i]), error).lexically_normal()), i);
        }
        return names;
    }

    // Adds the name of where `file` leads with every link resolved.
    void addLinkedName(const std::string& file, std::size_t i, CanonicalPaths& canonicalPaths,
                       ListedNames& names) const {
        names.linksResolved[i] = true;
        std::error_code error;
        // From the path as given: "link/.." is where the link leads, up one.
        const fs::path given = fs::absolute(pathFromUtf8(file), error);
        const fs::path canonical = canonicalPaths.of(given, error);
        if (!error) {
            names.add(belowRoot(canonical), i);
        }
    }

    // Gives each answer its package's section, where `sections` has it.
    static void addSections(const std::map<std::string, std::string>& sections,
                            const std::vector<std::string>& owners,
                            std::vector<std::optional<PackageLicence>>& licences) {
        for (std::size_t i = 0; i < licences.size(); ++i) {
            if (const auto section = sections.find(owners[i]);
                licences[i] && section != sections.end()) {
                licences[i]->section = section->second;
            }
        }
    }

    // Makes the answer of each of `wanted` from its package's copyright
    // file, read once per package. Reading and recognising take most of a
    // first run's time, and no answer depends on another.
    void answer(const std::vector<std::size_t>& wanted, const std::vector<std::string>& owners,
                const std::vector<std::string>& installed,
                std::vector<std::optional<PackageLicence>>& licences) const {
        // Each package's copyright file is read, answers its files and is
        // let go: a first run's few hundred are never all held at once.
        std::map<std::string, std::vector<std::size_t>> filesOfPackage;
        for (const std::size_t i : wanted) {
            filesOfPackage[owners[i]].push_back(i);
        }
        std::vector<const std::pair<const std::string, std::vector<std::size_t>>*> packages;
        for (const auto& package : filesOfPackage) {
            packages.push_back(&package);
        }
        inParallel(packages.size(), [&](std::size_t p) {
            const auto& [package, files] = *packages[p];
            const CopyrightFile copyright = copyrightOf(package);
            for (const std::size_t i : files) {
                licences[i] = packageLicenceOfFile(package, copyright, installed[i]);
            }
        });
    }

    // The path as dpkg lists it: below the root, with a leading '/'.
    std::optional<std::string> belowRoot(const fs::path& path) const {
        const fs::path relative = path.lexically_relative(root_);
        if (relative.empty() || *relative.begin() == "..") {
            return std::nullopt;
        }
        return "/" + utf8FromPath(relative);
    }

    // The package that owns each file, from the kept index of font files;
    // a file named otherwise is looked for in every package's list, read in
    // one pass. A file the index does not know by the name given is looked
    // for also by where its links lead, that name after the first, as if
    // both had been asked at once. Empty for a file no package owns.
    std::vector<std::string> ownersOf(const KeptPackageLicences& kept,
                                      const std::vector<std::string>& files,
                                      CanonicalPaths& canonicalPaths, ListedNames& names) const {
        const auto indexed = fontFileOwners(kept);
        std::vector<std::string> owners = indexedOwners(indexed, names, files.size());
        bool added = false;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (owners[i].empty() && !names.linksResolved[i]) {
                addLinkedName(files[i], i, canonicalPaths, names);
                added = true;
            }
        }
        if (added) {
            owners = indexedOwners(indexed, names, files.size());
        }
        std::unordered_multimap<std::string_view, std::size_t> wanted;
        for (std::size_t k = 0; k < names.keys.size(); ++k) {
            if (owners[names.keyFile[k]].empty() && !hasFontFileName(names.keys[k])) {
                wanted.emplace(names.keys[k], names.keyFile[k]);
            }
        }
        if (!wanted.empty()) {
            readOwners(wanted, owners);
        }
        return owners;
    }

    // Each file's owner by the first of its names the index of font files
    // knows; empty where none is known.
    template <class Index>
    static std::vector<std::string> indexedOwners(const Index& indexed, const ListedNames& names,
                                                  std::size_t fileCount) {
        std::vector<std::string> owners(fileCount);
        for (std::size_t k = 0; k < names.keys.size(); ++k) {
            if (!owners[names.keyFile[k]].empty() || !hasFontFileName(names.keys[k])) {
                continue;
            }
            if (const auto owner = indexed.find(names.keys[k]); owner != indexed.end()) {
                owners[names.keyFile[k]] = owner->second;
            }
        }
        return owners;
    }

    // Gives each wanted file without an owner the package whose list names it.
    void readOwners(const std::unordered_multimap<std::string_view, std::size_t>& wanted,
                    std::vector<std::string>& owners) const {
        // Most lines of the lists are not wanted; their length alone says so.
        std::vector<bool> wantedLength;
        for (const auto& [path, file] : wanted) {
            wantedLength.resize(std::max(wantedLength.size(), path.size() + 1));
            wantedLength[path.size()] = true;
        }
        std::error_code error;
        const fs::path info = root_ / "var/lib/dpkg/info";
        for (fs::directory_iterator it(info, error), last; !error && it != last;
             it.increment(error)) {
            const std::optional<std::string> package = packageOfList(it->path());
            if (!package) {
                continue;
            }
            forEachLine(it->path(), [&](std::string_view line) {
                if (line.size() >= wantedLength.size() || !wantedLength[line.size()]) {
                    return;
                }
                const auto [first, past] = wanted.equal_range(line);
                for (auto match = first; match != past; ++match) {
                    if (owners[match->second].empty()) {
                        owners[match->second] = *package;
                    }
                }
            });
        }
    }

    // The sections of the owners of files not named like fonts: the kept
    // sections are those of the packages that list font files.
    std::map<std::string, std::string>
    sectionsNotKept(const KeptPackageLicences& kept, const std::vector<std::string>& owners) const {
        std::set<std::string> listsFonts;
        for (const KeptPackage& package : kept.packages) {
            if (!package.fontFiles.empty()) {
                listsFonts.insert(package.name.substr(0, package.name.find(':')));
            }
        }
        std::set<std::string> wanted;
        for (const std::string& owner : owners) {
            if (!owner.empty() && !listsFonts.contains(owner)) {
                wanted.insert(owner);
            }
        }
        return installedSections(root_ / "var/lib/dpkg/status", wanted);
    }

    fs::path copyrightFile(const std::string& package) const {
        return root_ / "usr/share/doc" / pathFromUtf8(package) / "copyright";
    }

    // What was kept of the database, read from the kept file at the first
    // call; a file kept by another version or for another root is not used.
    KeptPackageLicences& keptState() const {
        if (kept_) {
            return *kept_;
        }
        const std::string recogniser = recogniserVersion();
        const std::string root = utf8FromPath(root_);
        if (keptFile_) {
            if (const std::optional<std::string> text =
                    keptFileText(*keptFile_, kLargestKeptFile)) {
                std::optional<KeptPackageLicences> parsed = parsedPackageLicences(*text);
                if (parsed && parsed->recogniser == recogniser && parsed->root == root) {
                    return kept_.emplace(std::move(*parsed));
                }
            }
        }
        kept_.emplace();
        kept_->recogniser = recogniser;
        kept_->root = root;
        return *kept_;
    }

    // Writes what is known for the next run, whole or not at all; a folder
    // that cannot be written costs the next run its time, nothing else.
    void keep(const KeptPackageLicences& kept) const {
        if (!keptFile_ || (!kept.status && kept.packages.empty())) {
            return; // nothing to keep where there is no database
        }
        keepFile(*keptFile_, serialisedPackageLicences(kept));
    }

    CopyrightFile copyrightOf(const std::string& package) const {
        std::optional<std::string> text = fileText(copyrightFile(package));
        if (!text) {
            return {Failure{inEnglish("missing or unreadable ({0})",
                                      "/usr/share/doc/" + package + "/copyright")},
                    {}};
        }
        Result<DebianCopyright> parsed = parseDebianCopyright(*text);
        return {std::move(parsed), std::move(*text)};
    }

    fs::path root_;
    std::optional<fs::path> keptFile_;
    mutable std::mutex mutex_; // one call at a time over the kept state
    mutable std::optional<KeptPackageLicences> kept_;
};

} // namespace

std::unique_ptr<PackageLicenceSource> dpkgPackageLicences(fs::path root,
                                                          std::optional<fs::path> keptFile) {
    return std::make_unique<DpkgLicences>(std::move(root), std::move(keptFile));
}

std::unique_ptr<PackageLicenceSource> systemPackageLicences() {
    const char* given = std::getenv("QUORVALE_PACKAGE_ROOT");
    const fs::path root = given != nullptr && *given != '\0' ? pathFromUtf8(given) : fs::path("/");
    std::optional<fs::path> kept = userCacheFolder();
    if (kept) {
        // Another root (a test's) keeps its own file.
        *kept /=
            pathFromUtf8(root == "/" ? std::string("package-licences.cache")
                                     : "package-licences-" +
                                           sha256Hex(utf8FromPath(root)).substr(0, 16) + ".cache");
    }
    return dpkgPackageLicences(root, std::move(kept));
}

} // namespace quorvale
