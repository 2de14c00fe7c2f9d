// SPDX-License-Identifier: MIT
#include "audit/font_paths.h"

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
    bool mayEnter(const fs::path& folder, const FileIdentity& identity, bool named);
    std::string systemFolderList() const;
    void walkFolder(const fs::path& folder, const FileIdentity& identity, bool throughLink);
    void addFile(const fs::path& path, const FileIdentity& identity);
    void report(const fs::path& path, const std::string& reason) {
        listing_.problems.push_back(inEnglish("{0}: {1}", utf8FromPath(path), reason));
    }
    void warn(const fs::path& path, const std::string& reason) {
        listing_.warnings.push_back(inEnglish("{0}: {1}", utf8FromPath(path), reason));
    }

    bool (*wanted_)(std::string_view fileName);
    FoundFontFiles listing_;
    std::set<FileIdentity> seenFiles_;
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
bool FontFileWalker::mayEnter(const fs::path& folder, const FileIdentity& identity, bool named) {
    const fs::path real = resolved(folder);
    const bool system = systemFolders_.contains(identity) ||
                        std::any_of(systemFolderPaths_.begin(), systemFolderPaths_.end(),
                                    [&](const fs::path& root) { return isWithin(real, root); });
    if (!system) {
        return true;
    }
    if (named) {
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
        if (mayEnter(path, status.identity, named)) {
            std::error_code error;
            walkFolder(path, status.identity, !named && fs::is_symlink(path, error));
        }
    } else if (status.kind == PathStatus::Kind::File &&
               (named || wanted_(utf8FromPath(path.filename())))) {
        addFile(path, status.identity);
    } else if (named && status.kind == PathStatus::Kind::Other) {
        report(path, inEnglish("not a file or folder"));
    }
}

void FontFileWalker::addFile(const fs::path& path, const FileIdentity& identity) {
    // The same file reached twice (named twice, or through a link) is one file.
    if (seenFiles_.insert(identity).second) {
        listing_.files.push_back(utf8FromPath(path));
    }
}

// A folder reached through a link that cannot be read, or that leads back
// to a folder above it, is a warning: the fonts elsewhere are all read.
void FontFileWalker::walkFolder(const fs::path& folder, const FileIdentity& identity,
                                bool throughLink) {
    if (std::find(openFolders_.begin(), openFolders_.end(), identity) != openFolders_.end()) {
        warn(folder, inEnglish("symbolic link loop (leads back to a folder above it); skipped"));
        return;
    }
    if (openFolders_.size() >= kDeepestFolder) {
        report(folder, inEnglish("folders nested more than {0} deep; skipped", kDeepestFolder));
        return;
    }
    if (!scannedFolders_.insert(identity).second) {
        return; // reached again through another path: its fonts are listed already
    }
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        const std::string problem = inEnglish("cannot read folder: {0}", errorText(error));
        if (throughLink) {
            warn(folder, problem);
        } else {
            report(folder, problem);
        }
        return;
    }
    // Directory order differs between file systems; reports must not.
    std::sort(entries.begin(), entries.end());
    openFolders_.push_back(identity);
    for (const fs::path& entry : entries) {
        addPath(entry, Origin::InFolder);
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
