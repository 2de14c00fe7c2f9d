// SPDX-License-Identifier: MIT
#include "documents/font_program.h"

#include "base/translation.h"
#include "documents/escaped_text.h"

#include <array>
#include <cstdint>

namespace quorvale::documents {

namespace {

std::uint32_t littleEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
    }
    return value;
}

} // namespace

std::string fontProgramType(std::string_view program) {
    const std::string_view tag = program.substr(0, 4);
    if (tag == std::string_view("\0\1\0\0", 4) || tag == "true") {
        return "TrueType";
    }
    if (tag == "OTTO") {
        return "OpenType (CFF)";
    }
    if (tag == "ttcf") {
        return "TrueType collection";
    }
    if (tag == "wOFF") {
        return "WOFF";
    }
    if (tag == "wOF2") {
        return "WOFF2";
    }
    return {};
}

Result<std::string> deobfuscateOfficeFont(std::string program, std::string_view fontKey) {
    std::string digits;
    for (const char c : fontKey) {
        if (c == '{' || c == '}' || c == '-') {
            continue;
        }
        if (hexDigitValue(c) < 0) {
            return Failure{inEnglish("its key \"{0}\" is not a GUID", std::string(fontKey))};
        }
        digits.push_back(c);
    }
    if (digits.size() != 32) {
        return Failure{inEnglish("its key \"{0}\" is not a GUID", std::string(fontKey))};
    }
    if (program.size() < 32) {
        return Failure{
            inEnglish("the embedded font is only {0} bytes long", std::to_string(program.size()))};
    }
    std::array<unsigned char, 16> key{};
    for (std::size_t i = 0; i < 16; ++i) {
        // The GUID's last byte comes first.
        key[15 - i] = static_cast<unsigned char>(hexDigitValue(digits[2 * i]) * 16 +
                                                 hexDigitValue(digits[2 * i + 1]));
    }
    for (std::size_t i = 0; i < 32; ++i) {
        program[i] = static_cast<char>(static_cast<unsigned char>(program[i]) ^ key[i % 16]);
    }
    return program;
}

Result<std::string> unwrapEmbeddedOpenType(std::string bytes) {
    if (!fontProgramType(bytes).empty()) {
        return bytes;
    }
    // The wrapper's fixed header: sizes, version and flags, then the
    // 0x504C magic at byte 34; the font's bytes come last.
    if (bytes.size() < 36 || static_cast<unsigned char>(bytes[34]) != 0x4C ||
        static_cast<unsigned char>(bytes[35]) != 0x50) {
        return Failure{NE_("the embedded font is neither a font program nor Embedded OpenType")};
    }
    const std::uint32_t total = littleEndian32(bytes, 0);
    const std::uint32_t fontSize = littleEndian32(bytes, 4);
    const std::uint32_t flags = littleEndian32(bytes, 12);
    if (total > bytes.size() || fontSize > total || total - fontSize < 36) {
        return Failure{
            NE_("the embedded Embedded OpenType font is damaged (its sizes do not fit)")};
    }
    if ((flags & 0x4U) != 0) {
        return Failure{
            "the embedded font is compressed (MicroType Express), which is not unpacked"};
    }
    std::string font = bytes.substr(total - fontSize, fontSize);
    if ((flags & 0x10000000U) != 0) {
        for (char& c : font) {
            c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x50U);
        }
    }
    if (fontProgramType(font).empty()) {
        return Failure{NE_("the font inside the Embedded OpenType wrapper is not a font program")};
    }
    return font;
}

} // namespace quorvale::documents
