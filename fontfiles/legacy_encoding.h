// SPDX-License-Identifier: MIT
#pragma once
// The East Asian encodings that older fonts use for their names: Windows
// name records in Shift JIS, GBK, Big5, Wansung and Johab, and Macintosh
// records in the Japanese, Chinese and Korean scripts. Older Chinese fonts
// carry their Chinese family name only this way. The conversion tables are
// the system's own (iconv on POSIX, the code pages on Windows).

#include <string>
#include <string_view>

namespace quorvale {

enum class LegacyEncoding {
    ShiftJis,              // Windows encoding 2, code page 932
    Gbk,                   // Windows encoding 3 (PRC), read as GB18030, its superset
    Big5,                  // Windows encoding 4, code page 950
    Wansung,               // Windows encoding 5, code page 949 (unified Hangul)
    Johab,                 // Windows encoding 6
    MacJapanese,           // Macintosh script 1
    MacChineseTraditional, // Macintosh script 2
    MacKorean,             // Macintosh script 3
    MacChineseSimplified,  // Macintosh script 25
};

// UTF-8 for the bytes; a byte sequence the encoding does not define becomes
// U+FFFD and the conversion goes on after it.
std::string utf8FromLegacy(std::string_view bytes, LegacyEncoding encoding);

} // namespace quorvale
