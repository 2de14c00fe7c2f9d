// SPDX-License-Identifier: MIT
#pragma once
// Work items shared out among a few threads: the answers made of the
// packages' copyright files are independent, and the first run reads a
// few hundred of them.

#include "base/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace quorvale {

// Calls `work(i)` once for each i below `count`, on up to eight threads;
// on this one when the items are few. `work` must be safe to call at once
// from several threads for different items.
template <class Work> void inParallel(std::size_t count, const Work& work) {
    constexpr std::size_t kItemsPerThread = 16; // below that a thread costs more than it saves
    const std::size_t cores = usableCores();
    const std::size_t threads = std::min({cores, std::size_t{8}, count / kItemsPerThread});
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(drain);
    }
    drain();
}

} // namespace quorvale
