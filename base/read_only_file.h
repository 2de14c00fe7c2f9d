// SPDX-License-Identifier: MIT
#pragma once
// A file opened only to be read, without waiting: a font file swapped for a FIFO
// or a device after a folder was listed must not block the scan. Its bytes
// are read on demand from the descriptor that was checked, never mapped: a
// mapped file that another process truncates kills the reader (SIGBUS), a
// read past the new end only comes back short. The file is never opened
// again by name. One file per system behind this header.

#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvale {

class ReadOnlyFile {
public:
    // A failure, in one line, when the file cannot be opened or is not a
    // regular file.
    static Result<ReadOnlyFile> open(const std::string& path);
    // The same for a file a listing (a folder's, the font system's) has
    // just found to be a regular file: opened without looking at it first,
    // which a scan did for each of thousands of files. What the path names
    // now is checked on the descriptor, and a path that has become a
    // symbolic link since is looked at before it is opened, as open() does:
    // a file swapped for a link to a device is never opened.
    static Result<ReadOnlyFile> openListed(const std::string& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // Its size when it was opened.
    std::uint64_t size() const { return size_; }

    // Copies up to `count` bytes from `offset` into `buffer` and returns how
    // many it copied: fewer than asked when the file now ends sooner.
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const;

    // False when the file is no longer what was opened: a read came back
    // short, or its size or modification time differ now.
    bool unchangedSinceOpened() const;

private:
    ReadOnlyFile() = default;
    // Takes an open descriptor (or -1, when opening failed) and looks at what
    // it is; `lookedAtFirst` when the path was looked at before it was opened.
    static Result<ReadOnlyFile> fromDescriptor(std::intptr_t descriptor, bool lookedAtFirst);
    void close();

    std::intptr_t handle_ = -1; // a descriptor, or a Windows HANDLE
    std::uint64_t size_ = 0;
    std::int64_t modified_ = 0; // in the system's own units
    mutable bool cameUpShort_ = false;
};

} // namespace quorvale
