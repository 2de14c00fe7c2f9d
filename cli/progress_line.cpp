// SPDX-License-Identifier: MIT
#include "cli/progress_line.h"

#include "base/standard_streams.h"
#include "base/translation.h"

#include <cstdio>

namespace quorvale {
namespace {

constexpr std::size_t kFilesWorthShowing = 300;
constexpr std::size_t kStep = 10; // redraw every few files, not every one

} // namespace

ProgressLine::ProgressLine(std::string what, std::size_t total)
    : what_(std::move(what)), total_(total),
      enabled_(total > kFilesWorthShowing && standardErrorIsTerminal()) {}

void ProgressLine::advance() {
    ++done_;
    if (!enabled_ || (done_ % kStep != 0 && done_ != total_)) {
        return;
    }
    std::fputs(("\r" + tr("{0}: {1} of {2}", what_, done_, total_)).c_str(), stderr);
    std::fflush(stderr);
    shown_ = true;
}

std::unique_ptr<Progress> progressLineOf(std::string what, std::size_t total) {
    return std::make_unique<ProgressLine>(std::move(what), total);
}

void ProgressLine::clear() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }
}

} // namespace quorvale
