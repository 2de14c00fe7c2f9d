// SPDX-License-Identifier: MIT
#include "type1_builder.h"

#include <cstdint>

namespace quorvale::type1 {
namespace {

// eexec and charstring encryption: each byte encrypted with the one before;
// `lead` bytes come first, as the format asks.
std::string encrypted(std::string_view plain, std::uint16_t key) {
    std::string cipher;
    // A reader drops these four bytes after decrypting. With the eexec key 55665 (0xd971) the
    // first becomes 0x1f ^ 0xd9 = 0xc6, which is not a hexadecimal digit, so the binary form can
    // be told from the hexadecimal one.
    const std::string lead = "\x1f\x2e\x3d\x4c";
    for (const char c : lead + std::string(plain)) {
        const auto byte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ (key >> 8));
        cipher.push_back(static_cast<char>(byte));
        // The next key depends on the cipher byte, not the plain one, and keeps the low 16 bits.
        // The unsigned factor matters: the product can pass the range of a signed 32-bit int.
        key = static_cast<std::uint16_t>((byte + key) * 52845u + 22719u);
    }
    return cipher;
}

std::string privatePart(std::string_view privateStart) {
    // 0 500 hsbw endchar
    const std::string notdef = encrypted("\x8b\xf8\x88\x0d\x0e", 4330);
    // The five charstring bytes and four lead bytes make 9, the count RD reads. In the charstring
    // f8 88 is the number 500: (0xf8 - 247) * 256 + 0x88 + 108. privateStart must leave the
    // Private dictionary open, since the entries here go into it.
    return std::string(privateStart) +
           "/RD {string currentfile exch readstring pop} executeonly def\n"
           "/ND {noaccess def} executeonly def\n"
           "/NP {noaccess put} executeonly def\n"
           "/BlueValues [-10 0 700 710] def\n"
           "/MinFeature {16 16} def\n"
           "/password 5839 def\n"
           "/Subrs 0 array\nND\n"
           "2 index /CharStrings 1 dict dup begin\n"
           "/.notdef " +
           std::to_string(notdef.size()) + " RD " + notdef +
           " ND\n"
           "end\nend\nreadonly put\nnoaccess put\n"
           "dup /FontName get exch definefont pop\n"
           "mark currentfile closefile\n";
}

std::string trailer() {
    std::string zeros;
    // Makes 512 zeros; the cleartomark after them clears the mark set before closefile in the
    // encrypted part.
    for (int line = 0; line < 8; ++line) {
        zeros += std::string(64, '0') + "\n";
    }
    return "\n" + zeros + "cleartomark\n";
}

std::string hexLines(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        // Breaks after 32 bytes, or 64 digits. A shorter last line gets no newline here, as the
        // trailer starts with one.
        if (i % 32 == 31) {
            text += '\n';
        }
    }
    return text;
}

std::string segment(int type, std::string_view data) {
    std::string header = {'\x80', static_cast<char>(type)};
    const auto length = static_cast<std::uint32_t>(data.size());
    // The length is stored low byte first: 300 becomes 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        header.push_back(static_cast<char>(length >> shift & 0xFF));
    }
    return header + std::string(data);
}

void addEntry(std::string& text, std::string_view key, const std::string& value) {
    if (!value.empty()) {
        text += "/" + std::string(key) + " " + value + " readonly def\n";
    }
}

} // namespace

std::string clearTextWith(const Entries& entries) {
    std::string text(kHeader);
    // FontInfo's 9 places are all taken when no entry is empty, so another entry needs a larger
    // number.
    text += "%%CreationDate: Thu Jan 1 2026\n11 dict begin\n/FontInfo 9 dict dup begin\n"
            "/version (001.000) readonly def\n";
    addEntry(text, "Notice", entries.notice);
    addEntry(text, "FullName", entries.fullName);
    addEntry(text, "FamilyName", entries.familyName);
    text += "/Weight (Regular) readonly def\n/ItalicAngle 0 def\n/isFixedPitch false def\n"
            "/UnderlinePosition -100 def\n/UnderlineThickness 50 def\nend readonly def\n";
    if (!entries.fontName.empty()) {
        text += "/FontName " + entries.fontName + " def\n";
    }
    text += "/PaintType 0 def\n/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
            "/Encoding StandardEncoding def\n/FontBBox {-50 -250 1000 900} readonly def\n"
            "currentdict end\n";
    return text + std::string(kEexec);
}

std::string fontOf(std::string_view clearText, Form form, std::string_view privateStart) {
    const std::string cipher = encrypted(privatePart(privateStart), 55665);
    switch (form) {
    case Form::PfaBinary:
        return std::string(clearText) + cipher + trailer();
    case Form::PfaHex:
        return std::string(clearText) + hexLines(cipher) + trailer();
    case Form::Pfb:
        // The end marker carries no length, unlike the segments before it.
        return segment(1, clearText) + segment(2, cipher) + segment(1, trailer()) + "\x80\x03";
    }
    return {};
}

} // namespace quorvale::type1
