// SPDX-License-Identifier: MIT
#pragma once
// A zip archive opened only to be read (libzip): its entries' names, and an
// entry's bytes with a cap on how much is inflated, so that an entry that
// inflates to gigabytes (a zip bomb) is a failure, not an exhausted memory.
// The cap holds whatever size the archive declares for the entry.

#include "base/read_only_file.h"
#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip_source;

namespace quorvale::documents {

class ZipArchive {
public:
    // What one archive may inflate in all, over all its entries.
    static constexpr std::uint64_t kDefaultBudget = std::uint64_t{512} << 20;

    // A failure, in one line, when the bytes are not a zip archive.
    static Result<ZipArchive> fromBytes(std::string bytes);
    // The same over an open file, read on demand: only the directory and
    // the entries read are ever in memory, and a file truncated meanwhile
    // makes a read fail rather than the program.
    static Result<ZipArchive> fromFile(ReadOnlyFile file);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // Every entry's name, in the archive's order.
    const std::vector<std::string>& entryNames() const { return names_; }
    bool contains(std::string_view name) const;

    // The whole entry, or why not: it is missing, damaged, encrypted, larger
    // than `largest` once inflated, or the archive's budget is spent.
    Result<std::string> read(std::string_view name, std::size_t largest) const;

private:
    struct State;
    explicit ZipArchive(std::unique_ptr<State> state);
    static Result<ZipArchive> open(std::unique_ptr<State> state, zip_source* source);
    std::unique_ptr<State> state_;
    std::vector<std::string> names_;
};

// "12 MB", "300 KB": a size as a person reads it, for messages.
std::string describeSize(std::uint64_t bytes);

} // namespace quorvale::documents
