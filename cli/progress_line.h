// SPDX-License-Identifier: MIT
#pragma once
// A progress line on standard error for long scans. It shows only when
// standard error is a terminal and the scan is long enough to make a person
// wonder, so logs and pipes stay clean.

#include "audit/progress.h"

#include <cstddef>
#include <memory>
#include <string>

namespace quorvale {

class ProgressLine final : public Progress {
public:
    ProgressLine(std::string what, std::size_t total);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void advance() override;
    // Wipes the line, so a message can be printed in its place.
    void clear() override;

private:
    std::string what_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool shown_ = false;
    bool enabled_;
};

// A ProgressLine for each long read of the audit.
std::unique_ptr<Progress> progressLineOf(std::string what, std::size_t total);

} // namespace quorvale
