#include "cli/scan/font_paths.h"

#include "catalogue/name_folding.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace quorvale {
namespace fs = std::filesystem;
namespace {

// Deeper than any real font folder; guards the stack against a crafted tree.
constexpr std::size_t kDeepestFolder = 200;

using FileIdentity = std::pair<dev_t, ino_t>;

class FontFileWalker {
public:
    // A path named on the command line is always read, and anything there
    // that is neither file nor folder is reported; inside a folder only
    // files named like fonts are read and the rest is passed over.
    enum class Origin { Named, InFolder };
    void addPath(const fs::path& path, Origin origin);
    FontFileListing take() { return std::move(listing_); }

private:
    void walkFolder(const fs::path& folder, const FileIdentity& identity);
    void addFile(const fs::path& path, const FileIdentity& identity);
    void report(const fs::path& path, const std::string& reason) {
        listing_.problems.push_back(path.string() + ": " + reason);
    }

    FontFileListing listing_;
    std::set<FileIdentity> seenFiles_;
    std::set<FileIdentity> scannedFolders_;
    std::vector<FileIdentity> openFolders_; // the folders from the top down to the current one
};

std::string statProblem(int error) {
    if (error == ELOOP) {
        return "symbolic link loop";
    }
    if (error == ENOENT) {
        return "no such file or folder (or a broken symbolic link)";
    }
    return std::generic_category().message(error);
}

void FontFileWalker::addPath(const fs::path& path, Origin origin) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        report(path, statProblem(errno));
        return;
    }
    const FileIdentity identity{info.st_dev, info.st_ino};
    const bool named = origin == Origin::Named;
    if (S_ISDIR(info.st_mode)) {
        walkFolder(path, identity);
    } else if (S_ISREG(info.st_mode) && (named || hasFontFileExtension(path.filename().string()))) {
        addFile(path, identity);
    } else if (named && !S_ISREG(info.st_mode)) {
        report(path, "not a file or folder");
    }
}

void FontFileWalker::addFile(const fs::path& path, const FileIdentity& identity) {
    // The same file reached twice (named twice, or through a link) is one file.
    if (seenFiles_.insert(identity).second) {
        listing_.files.push_back(path.string());
    }
}

void FontFileWalker::walkFolder(const fs::path& folder, const FileIdentity& identity) {
    if (std::find(openFolders_.begin(), openFolders_.end(), identity) != openFolders_.end()) {
        report(folder, "symbolic link loop (leads back to a folder above it); skipped");
        return;
    }
    if (openFolders_.size() >= kDeepestFolder) {
        report(folder,
               "folders nested more than " + std::to_string(kDeepestFolder) + " deep; skipped");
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
        report(folder, "cannot read folder: " + error.message());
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
    static constexpr std::array<std::string_view, 19> kExtensions = {
        ".ttf", ".otf", ".ttc",   ".otc", ".otb",    ".woff", ".woff2", ".pfa", ".pfb", ".t1",
        ".cff", ".t42", ".dfont", ".pcf", ".pcf.gz", ".bdf",  ".pfr",   ".fon", ".fnt"};
    const std::string folded = foldAsciiCase(fileName);
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](std::string_view extension) { return folded.ends_with(extension); });
}

FontFileListing listFontFiles(const std::vector<std::string>& paths) {
    FontFileWalker walker;
    for (const std::string& path : paths) {
        walker.addPath(path, FontFileWalker::Origin::Named);
    }
    return walker.take();
}

} // namespace quorvale
