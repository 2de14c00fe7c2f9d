// SPDX-License-Identifier: MIT
// What every system's read-only file shares: ownership of its handle.
#include "base/read_only_file.h"

#include <utility>

namespace quorvale {

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_), modified_(other.modified_),
      cameUpShort_(other.cameUpShort_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
        modified_ = other.modified_;
        cameUpShort_ = other.cameUpShort_;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

} // namespace quorvale
