// SPDX-License-Identifier: MIT
// What every system shares in putting a report in place: which file it
// replaces, and the order of the steps. The calls that differ stand behind
// PendingFile, pathStatus and openInPlace.
#include "base/report_output.h"

#include "base/os_error.h"
#include "base/path_status.h"
#include "base/pending_file.h"
#include "base/report_target.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "base/write_all.h"

#include <utility>

namespace quorvale {
namespace {

// Enough that a report of thousands of fonts takes a few dozen writes.
constexpr std::size_t kWrittenAtOnce = 256u << 10;

bool isOneOf(const FileIdentity& identity, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        const Result<PathStatus> status = pathStatus(pathFromUtf8(input));
        if (status && status->kind == PathStatus::Kind::File && status->identity == identity) {
            return true;
        }
    }
    return false;
}

} // namespace

Result<ReportStream> ReportStream::toFile(const std::string& path,
                                          const std::vector<std::string>& inputs) {
    ReportStream stream;
    stream.label_ = path;
    const Result<std::filesystem::path> target = reportTarget(pathFromUtf8(path));
    if (!target) {
        return Failure{inEnglish("{0}: {1}", path, target.error())};
    }
    stream.target_ = *target;
    if (const Result<PathStatus> status = pathStatus(*target); status) {
        if (status->kind == PathStatus::Kind::Folder) {
            return Failure{inEnglish("{0}: is a folder, not a file", path)};
        }
        if (status->kind == PathStatus::Kind::Other) {
            const Result<std::intptr_t> handle = openInPlace(*target);
            if (!handle) {
                return Failure{inEnglish("{0}: cannot open it: {1}", path, handle.error())};
            }
            stream.handle_ = *handle;
            stream.ownsHandle_ = true;
            return stream;
        }
        if (isOneOf(status->identity, inputs)) {
            return Failure{inEnglish("{0}: is one of the inputs (expected another file for the "
                                     "report; nothing was written)",
                                     path)};
        }
        if (!userMayWrite(*target)) {
            return Failure{inEnglish("{0}: may not be written by this user (expected a file you "
                                     "may write; nothing was written)",
                                     path)};
        }
    }
    const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
    Result<std::unique_ptr<PendingFile>> pending = PendingFile::create(folder);
    if (!pending) {
        return Failure{
            inEnglish("{0}: cannot create a file in its folder: {1}", path, pending.error())};
    }
    stream.pending_ = std::move(*pending);
    stream.pending_->keepPermissionsOf(*target);
    return stream;
}

ReportStream ReportStream::toStandardOutput() {
    ReportStream stream;
    stream.label_ = "standard output";
    stream.handle_ = standardOutputHandle();
    return stream;
}

ReportStream::ReportStream(ReportStream&& other) noexcept
    : label_(std::move(other.label_)), target_(std::move(other.target_)),
      pending_(std::move(other.pending_)), handle_(std::exchange(other.handle_, -1)),
      ownsHandle_(std::exchange(other.ownsHandle_, false)), waiting_(std::move(other.waiting_)),
      failure_(std::move(other.failure_)) {}

ReportStream& ReportStream::operator=(ReportStream&& other) noexcept {
    std::swap(label_, other.label_);
    std::swap(target_, other.target_);
    std::swap(pending_, other.pending_);
    std::swap(handle_, other.handle_);
    std::swap(ownsHandle_, other.ownsHandle_);
    std::swap(waiting_, other.waiting_);
    std::swap(failure_, other.failure_);
    return *this;
}

ReportStream::~ReportStream() {
    if (ownsHandle_) {
        closeInPlace(handle_);
    }
}

void ReportStream::write(std::string_view text) {
    if (failure_) {
        return;
    }
    waiting_.append(text);
    if (waiting_.size() >= kWrittenAtOnce) {
        if (const Result<void> written = flush(); !written) {
            failure_ = written.error();
        }
    }
}

Result<void> ReportStream::flush() {
    if (pending_) {
        if (const Result<void> appended = pending_->append(waiting_); !appended) {
            return Failure{
                inEnglish("{0}: cannot write the report: {1}", label_, appended.error())};
        }
    } else if (!writeAll(handle_, waiting_)) {
        return Failure{inEnglish("{0}: cannot write the report: {1}", label_, lastErrorText())};
    }
    waiting_.clear();
    return {};
}

Result<void> ReportStream::finish() {
    if (failure_) {
        return Failure{*failure_};
    }
    if (const Result<void> written = flush(); !written) {
        return written;
    }
    if (!pending_) {
        return {};
    }
    // Seen onto the disk before it takes the report's name.
    if (const Result<void> synced = pending_->write({}); !synced) {
        return Failure{inEnglish("{0}: cannot write the report: {1}", label_, synced.error())};
    }
    if (const Result<void> placed = pending_->commitAs(target_); !placed) {
        return Failure{
            inEnglish("{0}: cannot put the report in place: {1}", label_, placed.error())};
    }
    pending_.reset();
    return {};
}

Result<void> writeFileAtomically(const std::string& path, std::string_view contents,
                                 const std::vector<std::string>& inputs) {
    Result<ReportStream> stream = ReportStream::toFile(path, inputs);
    if (!stream) {
        return Failure{stream.error()};
    }
    stream->write(contents);
    return stream->finish();
}

} // namespace quorvale
