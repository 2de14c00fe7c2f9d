// SPDX-License-Identifier: MIT
#pragma once
// What a report makes of one font file's reading, to compare two readings
// of the same file: the scan's JSON report of its fonts, then every field
// of each face as read and the file's problems, one per line.

#include "fontfiles/font_face.h"

#include <string>

namespace quorvale::test {

std::string reportOfReading(const FontFileReading& reading, const std::string& file);

} // namespace quorvale::test
