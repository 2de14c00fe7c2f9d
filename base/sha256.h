// SPDX-License-Identifier: MIT
#pragma once
// SHA-256 (FIPS 180-4), for matching font files against the hashes a licence
// register lists, and for naming a text by its digest where keeping the text
// would cost memory. Written here, small and checked against the standard's
// test vectors, rather than pulling a cryptography library into a program
// that must also build for Windows: nothing here is secret or signed.

#include "base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvale {

class Sha256 {
public:
    Sha256();
    void add(const void* bytes, std::size_t count);
    // The digest as 64 lower-case hexadecimal digits; ends the hashing.
    std::string hexDigest();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;
};

std::string sha256Hex(std::string_view bytes);

// The SHA-256 of a file's contents, or why it could not be read whole.
Result<std::string> fileSha256(const std::string& file);

} // namespace quorvale
