// SPDX-License-Identifier: MIT
// Not in base/: it finishes its text through text/ (UTF-16 to UTF-8), which base/ may not link.
#include "fontfiles/legacy_encoding.h"
#include "text/text_encoding.h"

#include <climits>
#include <string>
#include <windows.h>

namespace quorvale {
namespace {

// Windows' own code pages; each is the superset that the fonts' encoders
// wrote, so that no valid name is lost to a narrower table.
UINT codePage(LegacyEncoding encoding) {
    switch (encoding) {
    case LegacyEncoding::ShiftJis:
        return 932;
    case LegacyEncoding::Gbk:
        return 54936; // GB18030
    case LegacyEncoding::Big5:
        return 950;
    case LegacyEncoding::Wansung:
        return 949;
    case LegacyEncoding::Johab:
        return 1361;
    case LegacyEncoding::MacJapanese:
        return 10001;
    case LegacyEncoding::MacChineseTraditional:
        return 10002;
    case LegacyEncoding::MacKorean:
        return 10003;
    case LegacyEncoding::MacChineseSimplified:
        return 10008;
    }
    return 54936;
}

} // namespace

std::string utf8FromLegacy(std::string_view bytes, LegacyEncoding encoding) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    UINT page = codePage(encoding);
    // Without MB_ERR_INVALID_CHARS, undefined sequences become the code
    // page's default character rather than failing the whole name.
    int units = ::MultiByteToWideChar(page, 0, bytes.data(), length, nullptr, 0);
    if (units <= 0 && page == 54936) {
        // A system without GB18030's table (wine has none) still has GBK's,
        // which reads every two-byte name alike.
        page = 936;
        units = ::MultiByteToWideChar(page, 0, bytes.data(), length, nullptr, 0);
    }
    if (units <= 0) { // the code page is not installed: the record stays unread
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(page, 0, bytes.data(), length, wide.data(), units);
    std::string utf16be;
    utf16be.reserve(wide.size() * 2);
    for (const wchar_t unit : wide) {
        utf16be.push_back(static_cast<char>((unit >> 8) & 0xFF));
        utf16be.push_back(static_cast<char>(unit & 0xFF));
    }
    return utf8FromUtf16Be(utf16be);
}

} // namespace quorvale
