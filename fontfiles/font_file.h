// SPDX-License-Identifier: MIT
#pragma once
// A font file opened for reading without waiting: a file swapped for a FIFO
// or a device after a folder was listed must not block the scan. Its bytes
// are mapped from the descriptor that was checked, as FreeType itself would
// map them, and the file is never opened again by name. One file per system
// behind this header.

#include <string>
#include <string_view>

namespace quorvale {

class FontFile {
public:
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // Why the file cannot be read, in one line; empty when it can.
    const std::string& problem() const { return problem_; }
    // The whole file; empty for an empty file or one that cannot be read.
    std::string_view bytes() const { return bytes_; }

private:
    std::string_view bytes_;
    std::string problem_;
};

} // namespace quorvale
