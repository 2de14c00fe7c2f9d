// SPDX-License-Identifier: MIT
#pragma once
// Web documents recognised by their first bytes, without reading them: an
// <svg> root; an HTML doctype, or a root that is an HTML element (<html>,
// <meta>, ...), in UTF-8 or UTF-16; a .css file by its name. Needs none of
// the document libraries, so the program can tell a document from a font
// before it loads them.

#include "documents/document_fonts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::documents {

// How much of a file's start is looked at to recognise markup: past a long
// comment or doctype.
inline constexpr std::size_t kMarkupWindow = std::size_t{64} << 10;

// The lower-case extension of a file's name ("docx"), empty when it has none.
std::string fileExtensionOf(std::string_view fileName);

// Svg, Html or Css for the start of a file (`bytes`, at least its first
// kMarkupWindow bytes where it has them) named `fileName`; nothing for
// anything else. Markup whose start outruns the bytes given goes by its name.
std::optional<DocumentFormat> markupDocumentKind(std::string_view bytes, std::string_view fileName);

} // namespace quorvale::documents
