// SPDX-License-Identifier: MIT
#pragma once
// What the readers need to know of an embedded font program before the face
// reader reads it: its kind by its first bytes, the Office obfuscation of
// an embedded font, and the Embedded OpenType wrapper presentations use.

#include "base/result.h"

#include <string>
#include <string_view>

namespace quorvale::documents {

// "TrueType", "OpenType (CFF)", "TrueType collection", "WOFF", "WOFF2", or
// empty when the bytes are none of these.
std::string fontProgramType(std::string_view program);

// Office's obfuscation of an embedded font: the first 32 bytes XORed with
// the 16 bytes of the GUID `fontKey` ("{8C5F...}") taken in reverse order.
// The same operation hides and reveals. Fails when the key is not a GUID or
// the program is shorter than 32 bytes.
Result<std::string> deobfuscateOfficeFont(std::string program, std::string_view fontKey);

// The font inside an Embedded OpenType wrapper, or the bytes themselves
// when they are a font program already. Fails for a wrapper whose font is
// compressed (MicroType Express), or a damaged one.
Result<std::string> unwrapEmbeddedOpenType(std::string bytes);

} // namespace quorvale::documents
