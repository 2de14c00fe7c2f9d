// SPDX-License-Identifier: MIT
#pragma once
// Office Open XML, OpenDocument and web documents recognised by their
// content, and their fonts read: a zip archive with [Content_Types].xml and
// the main part its relationships name; a zip archive whose mimetype entry
// names an OpenDocument text, spreadsheet or presentation; an <svg> root; an
// HTML doctype, or a root that is an HTML element (<html>, <meta>, ...), in
// UTF-8 or UTF-16; a .css file by its name.

#include "base/result.h"
#include "documents/document_fonts.h"
#include "documents/markup_kind.h"
#include "documents/web_fonts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::documents {

// Web documents larger than this are not read (a zip archive is read entry
// by entry, each under a cap of its own).
inline constexpr std::size_t kLargestWebDocument = std::size_t{64} << 20;

// The format of `bytes` (a whole file) named `fileName`, or nothing when it
// is none of these. A damaged zip archive whose name ends in a format's
// extension is that format, so that reading it reports the damage.
std::optional<DocumentFormat> recogniseContainerDocument(std::string_view bytes,
                                                         std::string_view fileName);

// The same for a file, reading of a zip archive only its directory and the
// entries that tell its kind. Nothing when it is none of these or cannot be opened.
std::optional<DocumentFormat> recogniseContainerFile(const std::string& path);

// Never fails: what cannot be read is a problem of the document or a font.
DocumentFonts readContainerDocument(std::string bytes, DocumentFormat format,
                                    const WebLocation& location);

// Reads `file`, recognises it and reads its fonts; files outside `root` are
// never read for it, those it shares with other documents of the audit
// through `files` (none: its own). Nothing when the file is of none of
// these formats; a failure, in one line, when it cannot be read at all.
Result<std::optional<DocumentFonts>> readContainerFile(const std::filesystem::path& file,
                                                       const std::filesystem::path& root,
                                                       WebFiles* files = nullptr);

} // namespace quorvale::documents
