// SPDX-License-Identifier: MIT
#include "audit/font_paths.h"

#include "base/folder_entries.h"
#include "base/os_error.h"
#include "base/path_status.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "catalogue/font_file_names.h"
#include "text/name_folding.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace quorvale {
namespace fs = std::filesystem;
namespace {

// Deeper than any real font folder; guards the stack against a crafted tree.
constexpr std::size_t kDeepestFolder = 200;

class FontFileWalker {
public:
    // A path named on the command line is always read, and anything there
    // that is neither file nor folder is reported; inside a folder only
    // files named like fonts are read and the rest is passed over.
    enum class Origin { Named, InFolder };
    // `wanted` says which files inside a folder are listed, by name.
    explicit FontFileWalker(bool (*wanted)(std::string_view fileName));
    void addPath(const fs::path& path, Origin origin);
    FoundFontFiles take() { return std::move(listing_); }

private:
    // Where a folder was reached from: named, through a link, or as a
    // folder's entry that is no link.
    enum class Reached { Named, ThroughLink, AsEntry };
    bool mayEnter(const fs::path& folder, const fs::path& real, const FileIdentity& identity,
                  Reached reached);
    std::string systemFolderList() const;
    // `real` is where the folder is with every link resolved; `entered`
    // when mayEnter() has let it be, on what its path names.
    void walkFolder(const fs::path& folder, const fs::path& real, Reached reached, bool entered);
    void addEntry(const FolderEntry& entry, const fs::path& real);
    // `fromEntry`: the identity is the one the folder's entry gave.
    void addFile(const fs::path& path, const FileIdentity& identity, bool fromEntry);
    void report(const fs::path& path, const std::string& reason) {
        listing_.problems.push_back(inEnglish("{0}: {1}", utf8FromPath(path), reason));
    }
    void warn(const fs::path& path, const std::string& reason) {
        listing_.warnings.push_back(inEnglish("{0}: {1}", utf8FromPath(path), reason));
    }

    bool (*wanted_)(std::string_view fileName);
    FoundFontFiles listing_;
    struct SeenFile {
        std::size_t listed = 0; // its place in listing_.files
        bool fromEntry = false;
    };
    std::map<FileIdentity, SeenFile> seenFiles_;
    std::set<FileIdentity> scannedFolders_;
    std::vector<FileIdentity> openFolders_; // the folders from the top down to the current one
    std::set<FileIdentity> systemFolders_;
    std::vector<fs::path> systemFolderPaths_;
};

std::optional<FileIdentity> identityOf(const fs::path& path) {
    const Result<PathStatus> status = pathStatus(path);
    if (!status) {
        return std::nullopt;
    }
    return status->identity;
}

// The path with every link resolved, or as it is when that cannot be done.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical;
}

bool isWithin(const fs::path& path, const fs::path& root) {
    const auto [rootEnd, pathAt] =
        std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

// "/proc, /sys, /dev"
std::string FontFileWalker::systemFolderList() const {
    std::string list;
    for (const fs::path& folder : systemFolderPaths_) {
        list += (list.empty() ? "" : ", ") + utf8FromPath(folder);
    }
    return list;
}

FontFileWalker::FontFileWalker(bool (*wanted)(std::string_view fileName)) : wanted_(wanted) {
    for (const fs::path& system : systemOwnFolders()) {
        systemFolderPaths_.push_back(system);
        if (const auto identity = identityOf(system)) {
            systemFolders_.insert(*identity);
        }
    }
}

// Folders of the system's own are never searched. A link to any other folder is followed
// wherever it leads, as fontconfig does: Debian's fonts-mathjax links its
// folder under /usr/share/fonts to one under /usr/share/javascript.
bool FontFileWalker::mayEnter(const fs::path& folder, const fs::path& real,
                              const FileIdentity& identity, Reached reached) {
    const bool system = systemFolders_.contains(identity) ||
                        std::any_of(systemFolderPaths_.begin(), systemFolderPaths_.end(),
                                    [&](const fs::path& root) { return isWithin(real, root); });
    if (!system) {
        return true;
    }
    if (reached == Reached::Named) {
        report(folder,
               inEnglish("a folder of the system's own ({0}); not searched", systemFolderList()));
    } else {
        warn(folder, inEnglish("a link to a folder of the system's own ({0}); not followed",
                               systemFolderList()));
    }
    return false;
}

void FontFileWalker::addPath(const fs::path& path, Origin origin) {
    const bool named = origin == Origin::Named;
    const Result<PathStatus> looked = pathStatus(path);
    if (!looked) {
        // A broken link beside the fonts (a README.md pointing nowhere) is
        // none of the scan's business; one named like a font is.
        if (named || wanted_(utf8FromPath(path.filename()))) {
            report(path, looked.error());
        }
        return;
    }
    const PathStatus& status = *looked;
    if (status.kind == PathStatus::Kind::Folder) {
        std::error_code error;
        const Reached reached = named                         ? Reached::Named
                                : fs::is_symlink(path, error) ? Reached::ThroughLink
                                                              : Reached::AsEntry;
        const fs::path real = resolved(path);
        if (mayEnter(path, real, status.identity, reached)) {
            walkFolder(path, real, reached, true);
        }
    } else if (status.kind == PathStatus::Kind::File &&
               (named || wanted_(utf8FromPath(path.filename())))) {
        addFile(path, status.identity, false);
    } else if (named && status.kind == PathStatus::Kind::Other) {
        report(path, inEnglish("not a file or folder"));
    }
}

// A folder's entry that says what it is needs no look: a file is listed,
// a folder (no link) entered; links, and what the file system leaves
// untyped, are looked at as a named path is.
void FontFileWalker::addEntry(const FolderEntry& entry, const fs::path& real) {
    switch (entry.kind) {
    case FolderEntry::Kind::File:
        if (wanted_(utf8FromPath(entry.path.filename()))) {
            addFile(entry.path, *entry.identity, true);
        }
        return;
    case FolderEntry::Kind::Folder:
        walkFolder(entry.path, real / entry.path.filename(), Reached::AsEntry, false);
        return;
    case FolderEntry::Kind::Other:
        return;
    case FolderEntry::Kind::Link:
    case FolderEntry::Kind::Unknown:
        addPath(entry.path, Origin::InFolder);
        return;
    }
}

void FontFileWalker::addFile(const fs::path& path, const FileIdentity& identity, bool fromEntry) {
    // The same file reached twice (named twice, through a link, or by a hard
    // link) is one file.
    const auto [seen, added] =
        seenFiles_.try_emplace(identity, SeenFile{listing_.files.size(), fromEntry});
    if (added) {
        listing_.files.push_back(utf8FromPath(path));
        return;
    }
    // A number a folder's entry gave is made sure of by looking, the rare
    // time two files share one: an overlay of file systems can give two
    // files of a folder the same, each from a layer of its own.
    if (fromEntry || seen->second.fromEntry) {
        const auto now = identityOf(path);
        const auto first = identityOf(pathFromUtf8(listing_.files[seen->second.listed]));
        if (now && first && *now != *first) {
            listing_.files.push_back(utf8FromPath(path));
        }
    }
}

// A folder reached through a link that cannot be read, or that leads back
// to a folder above it, is a warning: the fonts elsewhere are all read. A
// folder reached as a folder's entry is opened before it is looked at: the
// entry does not say on which device it is (it may be a mount point).
void FontFileWalker::walkFolder(const fs::path& folder, const fs::path& real, Reached reached,
                                bool entered) {
    if (openFolders_.size() >= kDeepestFolder) {
        report(folder, inEnglish("folders nested more than {0} deep; skipped", kDeepestFolder));
        return;
    }
    Result<FolderContents> contents = readFolder(folder);
    if (!contents) {
        const std::string problem = inEnglish("cannot read folder: {0}", contents.error());
        if (reached == Reached::ThroughLink) {
            warn(folder, problem);
        } else {
            report(folder, problem);
        }
        return;
    }
    const FileIdentity& identity = contents->identity;
    if (!entered && !mayEnter(folder, real, identity, reached)) {
        return;
    }
    if (std::find(openFolders_.begin(), openFolders_.end(), identity) != openFolders_.end()) {
        warn(folder, inEnglish("symbolic link loop (leads back to a folder above it); skipped"));
        return;
    }
    if (!scannedFolders_.insert(identity).second) {
        return; // reached again through another path: its fonts are listed already
    }
    std::vector<FolderEntry>& entries = contents->entries;
    // Directory order differs between file systems; reports must not.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    openFolders_.push_back(identity);
    for (const FolderEntry& entry : entries) {
        addEntry(entry, real);
    }
    openFolders_.pop_back();
}

} // namespace

bool hasFontFileExtension(std::string_view fileName) {
    return hasFontFileName(fileName);
}

namespace {

bool anyFile(std::string_view) {
    return true;
}

FoundFontFiles listFiles(const std::vector<std::string>& paths,
                         bool (*wanted)(std::string_view fileName)) {
    FontFileWalker walker(wanted);
    for (const std::string& path : paths) {
        walker.addPath(pathFromUtf8(path), FontFileWalker::Origin::Named);
    }
    return walker.take();
}

} // namespace

FoundFontFiles listFontFiles(const std::vector<std::string>& paths) {
    return listFiles(paths, hasFontFileExtension);
}

FoundFontFiles listEveryFile(const std::vector<std::string>& paths) {
    return listFiles(paths, anyFile);
}

} // namespace quorvale
