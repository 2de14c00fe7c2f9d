// SPDX-License-Identifier: MIT
#pragma once
// A digest that tells texts apart within one run of the program: SipHash-2-4
// (Aumasson and Bernstein, 2012) under two keys drawn at random when the run
// starts, 128 bits in all. It is several times faster than SHA-256 over the
// licence texts of every face a scan reads; and since no text can know the
// run's keys, none can be made to share another's digest, as one could with a
// fixed hash. Digests are for this run alone: they differ from run to run.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvale {

using Digest128 = std::array<std::uint64_t, 2>;

class RunDigest {
public:
    RunDigest(); // under the run's keys
    // Under keys given: each half's 128-bit key as two little-endian words,
    // as the reference implementation reads its key's sixteen bytes.
    explicit RunDigest(const std::array<std::uint64_t, 4>& keys);
    void add(const void* bytes, std::size_t count);
    void addNumber(std::uint64_t number);
    // Ends the digest.
    Digest128 finish();

private:
    // One SipHash-2-4 state, fed in words of eight bytes.
    struct State {
        std::uint64_t v0, v1, v2, v3;
        State(std::uint64_t key0, std::uint64_t key1);
        void round();
        void absorb(std::uint64_t word);
        std::uint64_t finish(std::uint64_t lastWord);
    };

    void absorb(std::uint64_t word);

    std::array<State, 2> states_;
    std::uint64_t pending_ = 0; // the bytes of an unfinished word, little-endian
    std::size_t pendingCount_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace quorvale
