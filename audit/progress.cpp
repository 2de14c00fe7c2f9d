// SPDX-License-Identifier: MIT
#include "audit/progress.h"

namespace quorvale {
namespace {

// Lets a caller without a progress maker still call advance() and clear(): an empty `make` yields
// an object that ignores both.
class NoProgress final : public Progress {
public:
    void advance() override {}
    void clear() override {}
};

} // namespace

std::unique_ptr<Progress> progressOf(const ProgressOf& make, std::string what, std::size_t total) {
    if (!make) {
        return std::make_unique<NoProgress>();
    }
    return make(std::move(what), total);
}

} // namespace quorvale
