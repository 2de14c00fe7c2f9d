// SPDX-License-Identifier: MIT
#pragma once
// Turns the encodings font files use for their names into UTF-8, and makes
// text safe to print. Font files, file names and documents are untrusted
// input: a name can carry control characters or terminal escape sequences.
// Such text is kept as read; each output (the reports, the problem lines,
// the window's tooltips) makes it safe where it writes it, with the one
// function below for its kind of field, so that none reaches a terminal, a
// CSV cell or a line-oriented report unchanged.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvale {

// UTF-16, big-endian, as sfnt name records for the Unicode and Windows
// platforms hold it. Unpaired surrogates and a dangling odd byte become U+FFFD.
std::string utf8FromUtf16Be(std::string_view bytes);

// Mac OS Roman, the encoding of Macintosh-platform name records.
std::string utf8FromMacRoman(std::string_view bytes);

// ISO 8859-1, for the names of old bitmap and Type 1 fonts that are not UTF-8.
std::string utf8FromLatin1(std::string_view bytes);

bool isValidUtf8(std::string_view text);

// The code points of UTF-8 text; each byte that is not part of valid UTF-8
// gives U+FFFD.
std::u32string utf32FromUtf8(std::string_view text);

// Makes text safe for a one-line report field: a tab or line break becomes
// one blank, other C0 and C1 control characters and DEL become U+FFFD, and
// so does any byte that is not part of valid UTF-8.
std::string asOneLineField(std::string_view text);

// Makes a text of several lines (a licence, a copyright notice) safe to keep
// as the font wrote it: tabs and line breaks stay (CR LF and CR become LF),
// other control characters and bytes that are not UTF-8 become U+FFFD.
std::string withLineBreaksKept(std::string_view text);

// True when withLineBreaksKept gives `text` back as it is: valid UTF-8
// whose only control characters are tabs and line feeds. Cheaper than
// making the copy, for the common text that needs nothing.
bool isSafeWithLineBreaks(std::string_view text);

// Every run of ASCII white space (blanks, tabs, line breaks, form feeds) as
// one blank, none at either end: licence texts align with runs of blanks.
std::string withBlanksCollapsed(std::string_view text);

// Makes a text of several lines safe for one line of a report (a licence or
// copyright notice in a CSV cell or a quoted sentence): every run of blanks,
// tabs and line breaks becomes one blank and none is left at either end;
// other control characters and bytes that are not UTF-8 become U+FFFD.
std::string asOneLineText(std::string_view text);

// Makes text safe to print where a line break or tab would mislead, as in
// a file name or a problem line: every C0 and C1 control character, DEL and every byte that is
// not part of valid UTF-8 becomes U+FFFD.
std::string withBreaksAndControlCharactersReplaced(std::string_view text);

// True when valid UTF-8 `text` holds a C0 control other than tab, DEL, or a
// C1 control (U+0080-U+009F).
bool containsControlCharacter(std::string_view text);

void appendUtf8(std::string& out, char32_t codePoint);

} // namespace quorvale
