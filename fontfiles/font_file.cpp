// SPDX-License-Identifier: MIT
// What every system's font file shares: ownership of its handle.
#include "fontfiles/font_file.h"

#include <utility>

namespace quorvale {

FontFile::FontFile(FontFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_), modified_(other.modified_),
      cameUpShort_(other.cameUpShort_) {}

FontFile& FontFile::operator=(FontFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
        modified_ = other.modified_;
        cameUpShort_ = other.cameUpShort_;
    }
    return *this;
}

FontFile::~FontFile() {
    close();
}

} // namespace quorvale
