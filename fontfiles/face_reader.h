// SPDX-License-Identifier: MIT
#pragma once
// Reads the faces of font files with FreeType: any format it opens
// (TrueType, OpenType, collections, WOFF, Type 1, bitmap fonts). A file
// FreeType cannot read yields problems, never an exception or a crash.

#include "fontfiles/font_face.h"

#include <string>
#include <string_view>

struct FT_LibraryRec_;

namespace quorvale {

class FaceReader {
public:
    FaceReader();
    ~FaceReader();
    FaceReader(const FaceReader&) = delete;
    FaceReader& operator=(const FaceReader&) = delete;

    FontFileReading readFile(const std::string& path) const;
    // The bytes must stay alive for the duration of the call only.
    FontFileReading readBytes(std::string_view bytes) const;

private:
    FT_LibraryRec_* library_ = nullptr;
};

} // namespace quorvale
