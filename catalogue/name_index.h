// SPDX-License-Identifier: MIT
#pragma once
// Maps font names to record rows, comparing names without regard to ASCII
// letter case. The first row added under a name keeps it. Built once per
// database and read-only afterwards, so a flat open-addressing table serves:
// a lookup is one hash of the name and, mostly, one probe.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// A row found by name, with the name as the row itself writes it.
struct NamedRow {
    std::size_t row = 0;
    std::string_view name; // views the index
};

class NameIndex {
public:
    explicit NameIndex(std::size_t expectedNames);

    // Adds `name` for `row` unless the index already has the name.
    void addIfAbsent(std::string_view name, std::size_t row);
    std::optional<NamedRow> find(std::string_view name) const;

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t row = 0; // 0: empty
        std::string name;
    };

    std::size_t slotOf(std::string_view name, std::uint64_t hash) const;

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

} // namespace quorvale
