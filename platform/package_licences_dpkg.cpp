// SPDX-License-Identifier: MIT
#include "platform/package_licences_dpkg.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace quorvale {
namespace fs = std::filesystem;
namespace {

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

// Reads the whole file at `path` into `buffer`, which keeps its size from
// one list to the next so that a thousand lists cost no allocation or
// clearing each; the text read is its first `length` bytes.
bool readInto(const fs::path& path, std::string& buffer, std::size_t& length) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat info {};
    bool read = ::fstat(descriptor, &info) == 0;
    length = 0;
    if (read) {
        const auto size = static_cast<std::size_t>(info.st_size);
        if (buffer.size() < size) {
            buffer.resize(size);
        }
        while (length < size) {
            const ssize_t got = ::read(descriptor, buffer.data() + length, size - length);
            if (got <= 0) {
                read = got == 0;
                break;
            }
            length += static_cast<std::size_t>(got);
        }
    }
    ::close(descriptor);
    return read;
}

// "fonts-noto-core.list" and "libfoo1:amd64.list" name the packages
// fonts-noto-core and libfoo1.
std::optional<std::string> packageOfList(const fs::path& list) {
    if (list.extension() != ".list") {
        return std::nullopt;
    }
    std::string name = list.stem().string();
    return name.substr(0, name.find(':'));
}

class DpkgLicences final : public PackageLicenceSource {
public:
    explicit DpkgLicences(fs::path root) : root_(std::move(root)) {}

    std::vector<std::optional<PackageLicence>>
    licencesOf(const std::vector<std::string>& files) const override {
        std::vector<std::optional<PackageLicence>> licences(files.size());
        // Each file under the names dpkg may list it by: as given, made
        // absolute, and with its links resolved.
        std::vector<std::string> installed(files.size());
        std::vector<std::string> keys;
        std::vector<std::size_t> keyFile;
        keys.reserve(2 * files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::error_code error;
            const fs::path absolute = fs::absolute(files[i], error).lexically_normal();
            const fs::path canonical = fs::canonical(files[i], error);
            for (const fs::path& name : {absolute, error ? absolute : canonical}) {
                if (std::optional<std::string> below = belowRoot(name)) {
                    if (installed[i].empty()) {
                        installed[i] = *below;
                    }
                    keys.push_back(std::move(*below));
                    keyFile.push_back(i);
                }
            }
        }
        std::unordered_multimap<std::string_view, std::size_t> wanted;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            wanted.emplace(keys[k], keyFile[k]);
        }
        const std::vector<std::string> owners = ownersOf(wanted, files.size());
        std::map<std::string, CopyrightFile> copyrights;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (owners[i].empty()) {
                continue;
            }
            auto [copyright, unread] = copyrights.try_emplace(owners[i]);
            if (unread) {
                copyright->second = copyrightOf(owners[i]);
            }
            licences[i] = packageLicenceOfFile(owners[i], copyright->second, installed[i]);
        }
        return licences;
    }

private:
    // The path as dpkg lists it: below the root, with a leading '/'.
    std::optional<std::string> belowRoot(const fs::path& path) const {
        const fs::path relative = path.lexically_relative(root_);
        if (relative.empty() || *relative.begin() == "..") {
            return std::nullopt;
        }
        return "/" + relative.generic_string();
    }

    // The package that owns each file, read from every package's list of
    // files in one pass; empty for a file no package owns.
    std::vector<std::string>
    ownersOf(const std::unordered_multimap<std::string_view, std::size_t>& wanted,
             std::size_t fileCount) const {
        std::vector<std::string> owners(fileCount);
        std::size_t found = 0;
        // Most lines of the lists are not wanted; their length alone says so.
        std::vector<bool> wantedLength;
        for (const auto& [path, file] : wanted) {
            wantedLength.resize(std::max(wantedLength.size(), path.size() + 1));
            wantedLength[path.size()] = true;
        }
        std::error_code error;
        std::string buffer;
        const fs::path info = root_ / "var/lib/dpkg/info";
        for (fs::directory_iterator it(info, error), last; !error && it != last;
             it.increment(error)) {
            const std::optional<std::string> package = packageOfList(it->path());
            if (!package) {
                continue;
            }
            std::size_t length = 0;
            if (!readInto(it->path(), buffer, length)) {
                continue;
            }
            const std::string_view text(buffer.data(), length);
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t end = std::min(text.find('\n', start), text.size());
                if (end - start >= wantedLength.size() || !wantedLength[end - start]) {
                    start = end + 1;
                    continue;
                }
                const auto [first, past] = wanted.equal_range(text.substr(start, end - start));
                for (auto match = first; match != past; ++match) {
                    if (owners[match->second].empty()) {
                        owners[match->second] = *package;
                        ++found;
                    }
                }
                start = end + 1;
            }
            if (found == fileCount) {
                break; // a file has one owner: nothing more to learn
            }
        }
        return owners;
    }

    CopyrightFile copyrightOf(const std::string& package) const {
        const fs::path file = root_ / "usr/share/doc" / package / "copyright";
        std::optional<std::string> text = fileText(file);
        if (!text) {
            return {Failure{"missing or unreadable (/usr/share/doc/" + package + "/copyright)"},
                    {}};
        }
        Result<DebianCopyright> parsed = parseDebianCopyright(*text);
        return {std::move(parsed), std::move(*text)};
    }

    fs::path root_;
};

} // namespace

std::unique_ptr<PackageLicenceSource> dpkgPackageLicences(fs::path root) {
    return std::make_unique<DpkgLicences>(std::move(root));
}

std::unique_ptr<PackageLicenceSource> systemPackageLicences() {
    const char* root = std::getenv("QUORVALE_PACKAGE_ROOT");
    return dpkgPackageLicences(root != nullptr && *root != '\0' ? fs::path(root) : fs::path("/"));
}

} // namespace quorvale
