// SPDX-License-Identifier: MIT
#include "fontfiles/type1_font.h"

#include "fontfiles/postscript_tokens.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace quorvale {
namespace {

// The first line FreeType's Type 1 driver requires (t1parse.c).
constexpr std::array<std::string_view, 2> kHeaders = {"%!PS-AdobeFont", "%!FontType"};
// Real fonts' clear text is a few kilobytes; a custom encoding adds a few more.
constexpr std::size_t kFirstRead = 16u << 10;
constexpr std::size_t kLongestClearText = 1u << 20;
// Enough of the encrypted part to reach `dup /Private` in any real font;
// the part of a tiny font may be shorter.
constexpr std::size_t kDecryptedStart = 512;
// What a reading of the clear text near the end of the bytes read may cut:
// an `eexec` found closer to that end is looked for again in more bytes.
constexpr std::size_t kMargin = 64;
constexpr std::size_t kTrailer = 1024;
constexpr int kMostSegments = 4096;

bool startsWithHeader(std::string_view text) {
    return std::any_of(kHeaders.begin(), kHeaders.end(),
                       [&](std::string_view header) { return text.starts_with(header); });
}

// Type 1's eexec encryption (key 55665): each byte decrypted by the one before.
std::string decrypted(std::string_view cipher) {
    std::uint16_t key = 55665;
    std::string plain;
    plain.reserve(cipher.size());
    for (const char c : cipher) {
        const auto byte = static_cast<unsigned char>(c);
        plain.push_back(static_cast<char>(byte ^ (key >> 8)));
        key = static_cast<std::uint16_t>((byte + key) * 52845u + 22719u);
    }
    return plain;
}

// Up to `count` bytes of hexadecimal text, blanks skipped, up to the first
// other character, as FreeType decodes it.
std::string hexDecoded(std::string_view text, std::size_t count) {
    std::string bytes;
    int high = -1;
    for (const char c : text) {
        if (bytes.size() == count) {
            break;
        }
        if (postscript::isSpace(c)) {
            continue;
        }
        const int value = postscript::hexDigitValue(c);
        if (value < 0) {
            break;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<char>(high << 4 | value));
            high = -1;
        }
    }
    return bytes;
}

// Where the encrypted part starts after the blanks that follow `eexec`. As
// in FreeType, a carriage return is one of those blanks unless a line feed
// comes before the first one.
std::size_t cipherStart(std::string_view text) {
    bool lineFeedSeen = false;
    std::optional<bool> returnIsBlank;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r') {
            if (!returnIsBlank) {
                returnIsBlank = !lineFeedSeen;
            }
            if (!*returnIsBlank) {
                break;
            }
        } else if (c == '\n') {
            lineFeedSeen = true;
        } else if (c != ' ' && c != '\t') {
            break;
        }
    }
    return at;
}

// The clear text of a PFA font, read from its start until its `eexec` is
// found well inside what was read.
std::optional<Type1ClearText> pfaClearText(const ReadBytes& read, std::uint64_t fileSize) {
    for (std::size_t count = kFirstRead;; count = kLongestClearText) {
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, count));
        const std::optional<std::string> text = read(0, length);
        if (!text || !startsWithHeader(*text)) {
            return std::nullopt;
        }
        const bool whole = length == fileSize;
        std::optional<Type1ClearText> clear = readType1ClearText(*text);
        if (clear && (whole || clear->eexecAt + kMargin < length)) {
            return clear;
        }
        if (whole || count == kLongestClearText) {
            return std::nullopt;
        }
    }
}

std::optional<Type1FontNames> readPfa(const ReadBytes& read, std::uint64_t fileSize) {
    const std::optional<Type1ClearText> clear = pfaClearText(read, fileSize);
    if (!clear) {
        return std::nullopt;
    }
    const std::uint64_t afterEexec = clear->eexecAt + 5;
    const std::optional<std::string> next =
        read(afterEexec, static_cast<std::size_t>(std::min<std::uint64_t>(
                             fileSize - afterEexec, 4 * kDecryptedStart + 64)));
    if (!next) {
        return std::nullopt;
    }
    const std::size_t start = cipherStart(*next);
    const std::string_view cipher = std::string_view(*next).substr(start);
    // FreeType takes the part as hexadecimal when its first four bytes are
    // hexadecimal digits.
    const bool hex =
        cipher.size() >= 4 && std::all_of(cipher.begin(), cipher.begin() + 4,
                                          [](char c) { return postscript::hexDigitValue(c) >= 0; });
    const std::string bytes =
        hex ? hexDecoded(cipher, kDecryptedStart) : std::string(cipher.substr(0, kDecryptedStart));
    if (!opensPrivateDictionary(decrypted(bytes))) {
        return std::nullopt;
    }
    // A font that was cut short has lost the trailer that closes it.
    const std::uint64_t cipherAt = afterEexec + start;
    const std::uint64_t tailAt =
        std::max(cipherAt, fileSize - std::min<std::uint64_t>(fileSize, kTrailer));
    const std::optional<std::string> tail =
        read(tailAt, static_cast<std::size_t>(fileSize - tailAt));
    if (!tail || tail->find("cleartomark") == std::string::npos) {
        return std::nullopt;
    }
    return clear->names;
}

std::uint32_t littleEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

struct PfbSegment {
    int type = 0; // 1 text, 2 binary, 3 the end
    std::uint64_t start = 0;
    std::uint32_t length = 0;
};

// The segment whose header is at `at`, when it is whole inside the file.
std::optional<PfbSegment> pfbSegmentAt(const ReadBytes& read, std::uint64_t fileSize,
                                       std::uint64_t at) {
    const std::optional<std::string> tag = read(at, 2);
    if (!tag || static_cast<unsigned char>((*tag)[0]) != 0x80) {
        return std::nullopt;
    }
    const int type = (*tag)[1];
    if (type == 3) {
        return PfbSegment{3, at + 2, 0};
    }
    const std::optional<std::string> length = read(at + 2, 4);
    if ((type != 1 && type != 2) || !length) {
        return std::nullopt;
    }
    const PfbSegment segment{type, at + 6, littleEndian32(*length)};
    if (segment.length > fileSize - segment.start) {
        return std::nullopt;
    }
    return segment;
}

// The first binary segment, when the text segment is followed by binary
// ones and the file's segments run whole to the end segment.
std::optional<PfbSegment> firstBinarySegment(const ReadBytes& read, std::uint64_t fileSize,
                                             std::uint64_t at) {
    std::optional<PfbSegment> first;
    for (int count = 0; count < kMostSegments; ++count) {
        const std::optional<PfbSegment> segment = pfbSegmentAt(read, fileSize, at);
        if (!segment || (!first && segment->type != 2)) {
            return std::nullopt;
        }
        if (segment->type == 3) {
            return first;
        }
        if (!first) {
            first = segment;
        }
        at = segment->start + segment->length;
    }
    return std::nullopt;
}

std::optional<Type1FontNames> readPfb(const ReadBytes& read, std::uint64_t fileSize) {
    const std::optional<PfbSegment> text = pfbSegmentAt(read, fileSize, 0);
    if (!text || text->type != 1 || text->length > kLongestClearText) {
        return std::nullopt;
    }
    const std::optional<std::string> clearText = read(text->start, text->length);
    if (!clearText || !startsWithHeader(*clearText)) {
        return std::nullopt;
    }
    const std::optional<Type1ClearText> clear = readType1ClearText(*clearText);
    if (!clear) {
        return std::nullopt;
    }
    const std::optional<PfbSegment> binary =
        firstBinarySegment(read, fileSize, text->start + text->length);
    if (!binary) {
        return std::nullopt;
    }
    const std::optional<std::string> cipher =
        read(binary->start, std::min<std::size_t>(binary->length, kDecryptedStart));
    if (!cipher || !opensPrivateDictionary(decrypted(*cipher))) {
        return std::nullopt;
    }
    return clear->names;
}

} // namespace

std::optional<Type1FontNames> readType1FontNames(const ReadBytes& read, std::uint64_t fileSize) {
    if (fileSize < 16) {
        return std::nullopt;
    }
    const std::optional<std::string> start = read(0, 2);
    if (!start) {
        return std::nullopt;
    }
    if ((*start)[0] == '\x80' && (*start)[1] == '\x01') {
        return readPfb(read, fileSize);
    }
    if ((*start)[0] == '%') {
        return readPfa(read, fileSize);
    }
    return std::nullopt;
}

} // namespace quorvale
