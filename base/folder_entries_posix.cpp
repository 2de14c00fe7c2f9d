// SPDX-License-Identifier: MIT
#include "base/folder_entries.h"
#include "base/os_error.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// Reads a folder in one pass over its open stream. The folder's device and file number are taken
// first; each entry then becomes a path, a kind and, for a regular file, an identity made of that
// device and the entry's own inode number, with no stat() per entry. The stream is closed on every
// return, failures included.
struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

FolderEntry::Kind kindOf(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return FolderEntry::Kind::Folder;
    case DT_REG:
        return FolderEntry::Kind::File;
    case DT_LNK:
        return FolderEntry::Kind::Link;
    case DT_UNKNOWN:
        return FolderEntry::Kind::Unknown;
    default: // FIFOs, devices, sockets
        return FolderEntry::Kind::Other;
    }
}

} // namespace

Result<FolderContents> readFolder(const std::filesystem::path& folder) {
    const std::unique_ptr<DIR, FolderCloser> stream(::opendir(folder.c_str()));
    if (!stream) {
        return Failure{lastErrorText()};
    }
    // Asked of the open stream, not of the path, so a folder renamed or replaced meanwhile cannot
    // lend its identity to these entries.
    struct stat info {};
    if (::fstat(::dirfd(stream.get()), &info) != 0) {
        return Failure{lastErrorText()};
    }
    FolderContents contents{{info.st_dev, info.st_ino}, {}};
    for (;;) {
        // readdir() returns null both at the end and on failure, and sets errno only on failure,
        // so it must be cleared before each call to tell them apart.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) {
            if (errno != 0) {
                return Failure{lastErrorText()};
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        FolderEntry read{folder / entry->d_name, kindOf(entry->d_type), std::nullopt};
        if (read.kind == FolderEntry::Kind::File) {
            read.identity = FileIdentity{info.st_dev, entry->d_ino};
        }
        contents.entries.push_back(std::move(read));
    }
    return contents;
}

} // namespace quorvale
