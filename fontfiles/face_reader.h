// SPDX-License-Identifier: MIT
#pragma once
// Reads the faces of font files: sfnt files (TrueType, OpenType, their
// collections, WOFF) and Type 1 fonts from the few places a report needs,
// any other format FreeType opens (WOFF2, bitmap fonts) and any file those
// readings do not expect with FreeType. A file that cannot be read yields
// problems, never an exception or a crash.

#include "base/result.h"
#include "fontfiles/font_face.h"

#include <string>
#include <string_view>

struct FT_LibraryRec_;

namespace quorvale {

class ReadOnlyFile;

class FaceReader {
public:
    // A failure when FreeType cannot be started (out of memory).
    static Result<FaceReader> start();
    FaceReader(FaceReader&& other) noexcept;
    FaceReader& operator=(FaceReader&& other) noexcept;
    FaceReader(const FaceReader&) = delete;
    FaceReader& operator=(const FaceReader&) = delete;
    ~FaceReader();

    // A file a listing found (a folder's walk, the font system's list),
    // opened as ReadOnlyFile::openListed says.
    FontFileReading readFile(const std::string& path) const;
    // Reads only what the faces need from the open file. A file that changed
    // while it was read gives a problem and no faces.
    FontFileReading read(const ReadOnlyFile& file) const;
    // The bytes must stay alive for the duration of the call only.
    FontFileReading readBytes(std::string_view bytes) const;
    // FreeType's own reading of any format, without the plain readers of
    // sfnt and Type 1 files: what their readings are checked against.
    FontFileReading readBytesWithFreeType(std::string_view bytes) const;
    // A font program a document embeds, whose name the document gives: a
    // face without family names is kept (cairo strips the name and OS/2
    // tables from its subsets), and then declares nothing.
    FontFileReading readEmbeddedProgram(std::string_view bytes) const;

private:
    FaceReader() = default;
    FT_LibraryRec_* library_ = nullptr;
};

} // namespace quorvale
