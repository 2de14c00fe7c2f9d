// SPDX-License-Identifier: MIT
#include "documents/zip_archive.h"

#include "base/translation.h"

#include <algorithm>
#include <utility>
#include <zip.h>

namespace quorvale::documents {

namespace {

struct FileSource {
    explicit FileSource(ReadOnlyFile opened) : file(std::move(opened)) { zip_error_init(&error); }
    ~FileSource() { zip_error_fini(&error); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    ReadOnlyFile file;
    std::uint64_t offset = 0;
    zip_error_t error;
};

} // namespace

struct ZipArchive::State {
    std::string bytes;                // the archive in memory; libzip reads it in place
    std::unique_ptr<FileSource> file; // or the archive's file
    zip_t* archive = nullptr;
    mutable std::uint64_t budgetLeft = kDefaultBudget;

    ~State() {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

std::string describeSize(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t{1} << 30)) {
        return std::to_string(bytes >> 30) + " GB";
    }
    if (bytes >= (std::uint64_t{1} << 20)) {
        return std::to_string(bytes >> 20) + " MB";
    }
    if (bytes >= 1024) {
        return std::to_string(bytes >> 10) + " KB";
    }
    return std::to_string(bytes) + " bytes";
}

ZipArchive::ZipArchive(std::unique_ptr<State> state) : state_(std::move(state)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::fromBytes(std::string bytes) {
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(state->bytes.data(), state->bytes.size(), 0, &error);
    if (source == nullptr) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Failure{inEnglish("cannot read it as a zip archive: {0}", text)};
    }
    zip_error_fini(&error);
    return open(std::move(state), source);
}

namespace {

// libzip's source over a ReadOnlyFile: reads at an offset, never maps.
zip_int64_t readFromFile(void* userdata, void* data, zip_uint64_t length,
                         zip_source_cmd_t command) {
    auto& file = *static_cast<FileSource*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        file.offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const std::size_t got =
            file.file.readAt(file.offset, data, static_cast<std::size_t>(length));
        file.offset += got;
        return static_cast<zip_int64_t>(got);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = file.file.size();
        stat->comp_size = file.file.size();
        stat->comp_method = ZIP_CM_STORE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->valid =
            ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&file.error, data, length);
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t offset = zip_source_seek_compute_offset(file.offset, file.file.size(),
                                                                  data, length, &file.error);
        if (offset < 0) {
            return -1;
        }
        file.offset = static_cast<std::uint64_t>(offset);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(file.offset);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&file.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

Result<ZipArchive> ZipArchive::fromFile(ReadOnlyFile file) {
    auto state = std::make_unique<State>();
    state->file = std::make_unique<FileSource>(std::move(file));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(readFromFile, state->file.get(), &error);
    if (source == nullptr) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Failure{inEnglish("cannot read it as a zip archive: {0}", text)};
    }
    zip_error_fini(&error);
    return open(std::move(state), source);
}

Result<ZipArchive> ZipArchive::open(std::unique_ptr<State> state, zip_source* source) {
    zip_error_t error;
    zip_error_init(&error);
    state->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (state->archive == nullptr) {
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Failure{inEnglish("not a readable zip archive: {0}", text)};
    }
    zip_error_fini(&error);

    ZipArchive archive(std::move(state));
    const zip_int64_t count = zip_get_num_entries(archive.state_->archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.state_->archive, static_cast<zip_uint64_t>(index),
                                        ZIP_FL_ENC_GUESS);
        if (name != nullptr) {
            archive.names_.emplace_back(name);
        }
    }
    return archive;
}

bool ZipArchive::contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

Result<std::string> ZipArchive::read(std::string_view name, std::size_t largest) const {
    const std::string key(name);
    zip_t* archive = state_->archive;
    const zip_int64_t index = zip_name_locate(archive, key.c_str(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        return Failure{key + " is missing from the archive"};
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        return Failure{key + " cannot be read: " + zip_strerror(archive)};
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        return Failure{key + " is encrypted"};
    }
    const std::uint64_t limit = std::min<std::uint64_t>(largest, state_->budgetLeft);
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) {
        return Failure{key + " inflates to " + describeSize(stat.size) + ", more than the " +
                       describeSize(limit) + " read of one part"};
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        return Failure{key + " cannot be read: " + zip_strerror(archive)};
    }
    // Read in pieces whatever the size declared: a forged size must not
    // let more than `limit` bytes in.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            std::string text = zip_error_strerror(zip_file_get_error(file));
            zip_fclose(file);
            return Failure{key + " is damaged: " + text};
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            zip_fclose(file);
            state_->budgetLeft -= std::min<std::uint64_t>(state_->budgetLeft, bytes.size());
            return Failure{key + " inflates to more than the " + describeSize(limit) +
                           " read of one part"};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    state_->budgetLeft -= std::min<std::uint64_t>(state_->budgetLeft, bytes.size());
    return bytes;
}

} // namespace quorvale::documents
