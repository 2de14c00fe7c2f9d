// SPDX-License-Identifier: MIT
#include "documents/web_files.h"

#include "base/path_status.h"
#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/utf8_path.h"

#include <system_error>

namespace quorvale::documents {

namespace {

Result<std::string> regularFileBytes(const std::filesystem::path& file, std::size_t largest) {
    const Result<PathStatus> status = pathStatus(file);
    if (!status) {
        return Failure{status.error()};
    }
    if (status->kind == PathStatus::Kind::Folder) {
        return Failure{NE_("it is a folder")};
    }
    if (status->kind != PathStatus::Kind::File) {
        return Failure{NE_("it is not a regular file (a FIFO or a device), which is not read")};
    }
    Result<ReadOnlyFile> opened = ReadOnlyFile::open(utf8FromPath(file));
    if (!opened) {
        return Failure{opened.error()};
    }
    if (opened->size() > largest) {
        return Failure{inEnglish("it is larger than {0} MB", largest >> 20)};
    }
    std::string bytes(static_cast<std::size_t>(opened->size()), '\0');
    if (opened->readAt(0, bytes.data(), bytes.size()) != bytes.size()) {
        return Failure{NE_("it changed while it was read")};
    }
    return bytes;
}

} // namespace

std::string webFileKey(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    return utf8FromPath(error ? file.lexically_normal() : real);
}

Result<std::string> WebFiles::bytes(const std::filesystem::path& file, std::size_t largest) {
    const std::string key = webFileKey(file) + '\n' + std::to_string(largest);
    if (const auto found = kept_.find(key); found != kept_.end()) {
        return *found->second;
    }
    ++reads_;
    Result<std::string> read = regularFileBytes(file, largest);
    const std::size_t size = read ? read->size() : 0;
    if (held_ + size <= budget_) {
        held_ += size;
        kept_.emplace(key, std::make_shared<const Result<std::string>>(read));
    }
    return read;
}

} // namespace quorvale::documents
