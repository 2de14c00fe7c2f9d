// SPDX-License-Identifier: MIT
#pragma once
// A font family as a font source reports it: the name shown to the user and
// the family's other names (in other languages, its typographic family name).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// No font family name comes near this many bytes; a longer "name", in a list
// or in a font file, is the wrong file or a hostile one.
inline constexpr std::size_t kLongestName = 4096;

// One face of a family as the font system knows it: the file it is in and
// its position there (0 unless the file is a collection).
struct FaceLocation {
    std::string file;
    long index = 0;

    bool operator==(const FaceLocation&) const = default;
};

struct FontFamily {
    std::string name;
    std::vector<std::string> otherNames;
    // Where its faces are, when the source says; read only where what the
    // files declare is shown, for listing stays fast.
    std::vector<FaceLocation> faces{};

    bool operator==(const FontFamily&) const = default;
};

// Adds faces to the family's, which stay sorted by file and index without
// repeats: a variable font's named instances are one face each to
// fontconfig, all at one place, and a font system's own order is its own.
void addFaces(FontFamily& family, const std::vector<FaceLocation>& faces);

} // namespace quorvale
