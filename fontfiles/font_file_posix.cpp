// SPDX-License-Identifier: MIT
#include "fontfiles/font_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

std::string errorText() {
    return std::strerror(errno);
}

} // namespace

FontFile::FontFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem_ = "cannot open it: " + errorText();
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem_ = "cannot read it: " + errorText();
    } else if (!S_ISREG(info.st_mode)) {
        problem_ = "not a regular file (it changed since its folder was read)";
    } else if (info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            problem_ = "cannot read it: " + errorText();
        } else {
            bytes_ = std::string_view(static_cast<const char*>(mapped), size);
        }
    }
    ::close(fd);
}

FontFile::~FontFile() {
    if (!bytes_.empty()) {
        ::munmap(const_cast<char*>(bytes_.data()), bytes_.size());
    }
}

} // namespace quorvale
