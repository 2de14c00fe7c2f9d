// SPDX-License-Identifier: MIT
#include "base/run_digest.h"

#include <random>

namespace quorvale {
namespace {

std::uint64_t rotl(std::uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

} // namespace

RunDigest::State::State(std::uint64_t key0, std::uint64_t key1)
    : v0(key0 ^ 0x736f6d6570736575ULL), v1(key1 ^ 0x646f72616e646f6dULL),
      v2(key0 ^ 0x6c7967656e657261ULL), v3(key1 ^ 0x7465646279746573ULL) {}

void RunDigest::State::round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
}

void RunDigest::State::absorb(std::uint64_t word) {
    v3 ^= word;
    round();
    round();
    v0 ^= word;
}

std::uint64_t RunDigest::State::finish(std::uint64_t lastWord) {
    absorb(lastWord);
    v2 ^= 0xff;
    round();
    round();
    round();
    round();
    return v0 ^ v1 ^ v2 ^ v3;
}

DigestKeys randomDigestKeys() {
    std::random_device device;
    DigestKeys drawn{};
    for (std::uint64_t& key : drawn) {
        key = (std::uint64_t{device()} << 32) ^ device();
    }
    return drawn;
}

RunDigest::RunDigest(const DigestKeys& keys)
    : states_{State(keys[0], keys[1]), State(keys[2], keys[3])} {}

void RunDigest::absorb(std::uint64_t word) {
    for (State& state : states_) {
        state.absorb(word);
    }
}

void RunDigest::add(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    length_ += count;
    std::size_t at = 0;
    for (; at < count && pendingCount_ != 0; ++at) { // the word begun before
        pending_ |= std::uint64_t{in[at]} << (8 * pendingCount_);
        if (++pendingCount_ == 8) {
            absorb(pending_);
            pending_ = 0;
            pendingCount_ = 0;
        }
    }
    for (; at + 8 <= count; at += 8) { // whole words, read little-endian on any system
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            word |= std::uint64_t{in[at + b]} << (8 * b);
        }
        absorb(word);
    }
    for (; at < count; ++at) {
        pending_ |= std::uint64_t{in[at]} << (8 * pendingCount_++);
    }
}

void RunDigest::addNumber(std::uint64_t number) {
    unsigned char bytes[8];
    for (int at = 0; at < 8; ++at) {
        bytes[at] = static_cast<unsigned char>(number >> (8 * at));
    }
    add(bytes, sizeof bytes);
}

Digest128 RunDigest::finish() {
    // The last word holds the bytes left over and, in its top byte, the length.
    const std::uint64_t last = pending_ | (length_ << 56);
    return {states_[0].finish(last), states_[1].finish(last)};
}

} // namespace quorvale
