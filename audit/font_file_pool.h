// SPDX-License-Identifier: MIT
#pragma once
// Reads font files on all cores. Reading is most of a scan's time, and one
// FreeType library may only be used by one thread at a time, so each thread
// of a small pool has a face reader of its own and takes the next file.

#include "base/result.h"
#include "fontfiles/font_face.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvale {

// The readings in the order of `files`, whichever thread finished first, so
// that a report built from them is the same from run to run. `onFileRead` is
// called on the calling thread once for each file read, for progress. A
// failure when the files cannot be read at all (FreeType does not start);
// what is wrong with one file is in its reading.
Result<std::vector<FontFileReading>> readFontFiles(const std::vector<std::string>& files,
                                                   const std::function<void()>& onFileRead);

// Hands each reading to `take` on the calling thread, in the order of
// `files`, as soon as it and those before it are read, and lets it go: the
// readings of a whole scan are never all held at once. A failure as above;
// what was handed on before it stays handed on.
using TakeReading = std::function<void(std::size_t file, FontFileReading reading)>;
Result<void> readFontFilesInOrder(const std::vector<std::string>& files,
                                  const std::function<void()>& onFileRead, const TakeReading& take);

} // namespace quorvale
