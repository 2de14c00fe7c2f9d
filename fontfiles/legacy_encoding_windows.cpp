// SPDX-License-Identifier: MIT
// Not in base/: it finishes its text through text/ (UTF-16 to UTF-8), which base/ may not link.
#include "fontfiles/legacy_encoding.h"
#include "text/text_encoding.h"

#include <climits>
#include <optional>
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

// The UTF-16 of `bytes` in `page`, strictly: nothing when a sequence is
// undefined or cut off, or the code page is not installed.
std::optional<std::wstring> strictlyDecoded(UINT page, std::string_view bytes) {
    const int length = static_cast<int>(bytes.size());
    const int units =
        ::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (units <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), units);
    return wide;
}

bool isInstalled(UINT page) {
    CPINFO info{};
    return ::GetCPInfo(page, &info) != 0;
}

// As iconv reads them: a sequence the code page does not define, or one cut
// off, becomes U+FFFD and the reading goes on after its first byte. (Left
// to itself, Windows puts the code page's '?' there, which reads as part of
// the name.)
std::wstring decodedMarkingUndefined(UINT page, std::string_view bytes) {
    if (std::optional<std::wstring> whole = strictlyDecoded(page, bytes)) {
        return std::move(*whole);
    }
    constexpr std::size_t kLongestSequence = 4; // GB18030's
    std::wstring wide;
    for (std::size_t at = 0; at < bytes.size();) {
        std::optional<std::wstring> character;
        std::size_t length = 1;
        for (; length <= kLongestSequence && at + length <= bytes.size() && !character; ++length) {
            character = strictlyDecoded(page, bytes.substr(at, length));
        }
        if (character) {
            wide += *character;
            at += length - 1;
        } else {
            wide.push_back(L'\xFFFD');
            ++at;
        }
    }
    return wide;
}

} // namespace

std::string utf8FromLegacy(std::string_view bytes, LegacyEncoding encoding) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return {};
    }
    UINT page = codePage(encoding);
    if (!isInstalled(page) && page == 54936) {
        // A system without GB18030's table (wine has none) still has GBK's,
        // which reads every two-byte name alike.
        page = 936;
    }
    if (!isInstalled(page)) { // the code page is not installed: the record stays unread
        return {};
    }
    const std::wstring wide = decodedMarkingUndefined(page, bytes);
    std::string utf16be;
    utf16be.reserve(wide.size() * 2);
    for (const wchar_t unit : wide) {
        utf16be.push_back(static_cast<char>((unit >> 8) & 0xFF));
        utf16be.push_back(static_cast<char>(unit & 0xFF));
    }
    return utf8FromUtf16Be(utf16be);
}

} // namespace quorvale
