// SPDX-License-Identifier: MIT
#pragma once
// How far a long read has gone, told to whoever shows it (quorvale-scan's
// progress line on a terminal); the audit itself shows nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace quorvale {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void advance() = 0;
    // Done: whatever shows the progress is taken away.
    virtual void clear() = 0;
};

// The progress of one read of `total` items, said as `what`.
using ProgressOf = std::function<std::unique_ptr<Progress>(std::string what, std::size_t total)>;

// `make`'s progress, or one that shows nothing when there is no `make`.
std::unique_ptr<Progress> progressOf(const ProgressOf& make, std::string what, std::size_t total);

} // namespace quorvale
