// SPDX-License-Identifier: MIT
#pragma once
// Writes a report. A report written to a file appears there whole or not at
// all: it is written to a temporary file beside the target and renamed into
// place, so a failed run never leaves half a report behind. A long report
// is written as it is made, a piece at a time (ReportStream), so that it
// never exists whole in memory. The replacing is shared; opening a device
// and standard output is done by one file per system.

#include "base/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

class PendingFile;

class ReportStream {
public:
    // The file at `path` (UTF-8); a device or pipe named as the file is
    // written to directly, for it cannot be replaced. It never replaces a
    // file the user may not write, nor one of `inputs` (the files the report
    // was made from, however they were named): a failure naming `path`
    // instead.
    static Result<ReportStream> toFile(const std::string& path,
                                       const std::vector<std::string>& inputs = {});
    static ReportStream toStandardOutput();
    ReportStream(ReportStream&& other) noexcept;
    ReportStream& operator=(ReportStream&& other) noexcept;
    ~ReportStream(); // a file not finished is removed; a device is closed

    // Kept until enough is waiting, then written; a failure is kept for
    // finish() to give, and what comes after it is dropped.
    void write(std::string_view text);
    // Writes what is waiting and puts a file in place.
    Result<void> finish();

private:
    ReportStream() = default;
    Result<void> flush();

    std::string label_; // the path as the user gave it, or "standard output"
    std::filesystem::path target_;
    std::unique_ptr<PendingFile> pending_; // a file to replace, or none
    std::intptr_t handle_ = -1;            // a device's, or standard output's
    bool ownsHandle_ = false;
    std::string waiting_;
    std::optional<std::string> failure_;
};

// The same, for a report made whole.
Result<void> writeFileAtomically(const std::string& path, std::string_view contents,
                                 const std::vector<std::string>& inputs = {});

// One file per system: a device or pipe (-o /dev/stdout, a FIFO, NUL)
// opened to be written as it is, and standard output's handle. A failure
// is the system's reason.
Result<std::intptr_t> openInPlace(const std::filesystem::path& target);
void closeInPlace(std::intptr_t handle);
std::intptr_t standardOutputHandle();

} // namespace quorvale
