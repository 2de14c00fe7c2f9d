// SPDX-License-Identifier: MIT
#pragma once
// Type 1 fonts built in memory around a clear text of one's own: the
// encrypted part after it is a small, sound font program (one glyph,
// .notdef), so that FreeType opens the font whenever the clear text allows.

#include <string>
#include <string_view>

namespace quorvale::type1 {

enum class Form {
    PfaBinary, // text, then the encrypted part as bytes (as .t1 files have it)
    PfaHex,    // text, then the encrypted part in hexadecimal lines
    Pfb,       // segments: the text, the encrypted part, the trailer
};

// A font dictionary with these entries, each written as given (a string
// with its parentheses, a name with its slash); an empty one is left out.
struct Entries {
    std::string familyName = "(Builder Sans)";
    std::string fullName = "(Builder Sans Regular)";
    std::string notice = "(Copyright 2026 Builder Type)";
    std::string fontName = "/BuilderSans-Regular";
};

// The clear text of a font with `entries`, from its header to `eexec`.
std::string clearTextWith(const Entries& entries);

// The clear text's header line, and the line that ends it.
inline constexpr std::string_view kHeader = "%!PS-AdobeFont-1.0: BuilderSans-Regular 001.000\n";
inline constexpr std::string_view kEexec = "currentfile eexec\r";

// A whole font: `clearText` (header to `eexec` included), the encrypted
// part that opens with `privateStart` (as fonts write it by default) and
// the trailer.
std::string fontOf(std::string_view clearText, Form form,
                   std::string_view privateStart = "dup /Private 8 dict dup begin\n");

} // namespace quorvale::type1
