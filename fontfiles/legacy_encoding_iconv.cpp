// SPDX-License-Identifier: MIT
// Not in base/: it finishes its text through text/ (U+FFFD for what cannot be read), which base/
// may not link.
#include "fontfiles/legacy_encoding.h"
#include "text/text_encoding.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace quorvale {
namespace {

// glibc's names; each is the superset that the fonts' encoders wrote, so
// that no valid name is lost to a narrower table.
const char* iconvName(LegacyEncoding encoding) {
    switch (encoding) {
    case LegacyEncoding::ShiftJis:
        return "CP932";
    case LegacyEncoding::Gbk:
    case LegacyEncoding::MacChineseSimplified:
        return "GB18030";
    case LegacyEncoding::Big5:
        return "CP950";
    case LegacyEncoding::Wansung:
        return "CP949";
    case LegacyEncoding::Johab:
        return "JOHAB";
    case LegacyEncoding::MacJapanese:
        return "SHIFT_JIS";
    case LegacyEncoding::MacChineseTraditional:
        return "BIG5";
    case LegacyEncoding::MacKorean:
        return "EUC-KR";
    }
    return "GB18030";
}

class Converter {
public:
    explicit Converter(const char* from) : cd_(::iconv_open("UTF-8", from)) {}
    ~Converter() {
        if (valid()) {
            ::iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string convert(std::string_view bytes) {
        std::string out;
        std::vector<char> input(bytes.begin(), bytes.end());
        char* in = input.data();
        std::size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* next = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(cd_, &in, &inLeft, &next, &outLeft);
            out.append(buffer, static_cast<std::size_t>(next - buffer));
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            // An undefined or cut-off sequence: mark it and go on after its
            // first byte.
            appendUtf8(out, 0xFFFD);
            ++in;
            --inLeft;
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::string utf8FromLegacy(std::string_view bytes, LegacyEncoding encoding) {
    Converter converter(iconvName(encoding));
    if (!converter.valid()) { // a system without the table: the record stays unread
        return {};
    }
    return converter.convert(bytes);
}

} // namespace quorvale
