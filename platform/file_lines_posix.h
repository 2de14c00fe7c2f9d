// SPDX-License-Identifier: MIT
#pragma once
// A file read line by line, a block at a time, for dpkg's lists and its
// status file: they run to megabytes, and a scan should not hold them whole.

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quorvale {

// Calls `onLine` with each line of the file at `path`, read a block at a
// time: the lists of large packages run to megabytes, and a scan should not
// hold the largest of them. False when the file cannot be read.
template <typename OnLine> bool forEachLine(const std::filesystem::path& path, OnLine&& onLine) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // Not filled when made: a first run reads a thousand lists, most of
    // them far shorter than a block, and filling each block cost more than
    // reading it.
    std::size_t size = 64 * 1024;
    std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t kept = 0; // the start of a line the last block cut
    bool read = true;
    for (;;) {
        if (kept == size) { // a line longer than a block
            std::unique_ptr<char[]> larger(new char[2 * size]);
            std::memcpy(larger.get(), buffer.get(), kept);
            buffer = std::move(larger);
            size *= 2;
        }
        const ssize_t got = ::read(descriptor, buffer.get() + kept, size - kept);
        if (got < 0) {
            read = false;
            break;
        }
        const std::string_view text(buffer.get(), kept + static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string_view::npos;
             end = text.find('\n', start)) {
            onLine(text.substr(start, end - start));
            start = end + 1;
        }
        if (got == 0) {
            if (start < text.size()) {
                onLine(text.substr(start)); // a last line without its line break
            }
            break;
        }
        kept = text.size() - start;
        std::memmove(buffer.get(), buffer.get() + start, kept);
    }
    ::close(descriptor);
    return read;
}

} // namespace quorvale
