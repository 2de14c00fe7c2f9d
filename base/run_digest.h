// SPDX-License-Identifier: MIT
#pragma once
// A digest that tells texts apart: SipHash-2-4 (Aumasson and Bernstein, 2012)
// under two secret keys drawn at random, 128 bits in all. It is several
// times faster than SHA-256 over the licence texts of every face a scan
// reads; and since no text can know the keys, none can be made to share
// another's digest, as one could with a fixed hash. Digests under the same
// keys compare; the keys are kept where the digests are (the user's own
// cache folder), never in the program.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvale {

using Digest128 = std::array<std::uint64_t, 2>;
// Two 128-bit keys, each as two little-endian words, as the reference
// implementation reads its key's sixteen bytes.
using DigestKeys = std::array<std::uint64_t, 4>;

// Keys drawn from the system's source of randomness.
DigestKeys randomDigestKeys();

class RunDigest {
public:
    explicit RunDigest(const DigestKeys& keys);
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
