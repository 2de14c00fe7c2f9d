// SPDX-License-Identifier: MIT
// Windows sorts by the user's locale (pinyin for Chinese, accents after the
// plain letter for French, ...). The listing sorts by transformed keys, so
// the sort key Windows makes for a name serves as the key here, one byte of
// it per wide character: the keys then compare as Windows compares names.

#include "platform/collation.h"

#include <functional>
#include <string>
#include <windows.h>

namespace quorvale {
namespace {

class WindowsCollate : public std::collate<wchar_t> {
protected:
    int do_compare(const wchar_t* low1, const wchar_t* high1, const wchar_t* low2,
                   const wchar_t* high2) const override {
        const int order =
            ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, 0, low1, static_cast<int>(high1 - low1),
                              low2, static_cast<int>(high2 - low2), nullptr, nullptr, 0);
        // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN are 1, 2, 3; 0 is an
        // error, where code point order stands in.
        if (order == 0) {
            return std::collate<wchar_t>::do_compare(low1, high1, low2, high2);
        }
        return order - CSTR_EQUAL;
    }

    std::wstring do_transform(const wchar_t* low, const wchar_t* high) const override {
        const int length = static_cast<int>(high - low);
        const int size = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY, low, length,
                                         nullptr, 0, nullptr, nullptr, 0);
        if (size <= 0) {
            return std::collate<wchar_t>::do_transform(low, high);
        }
        std::string key(static_cast<std::size_t>(size), '\0');
        // With LCMAP_SORTKEY the output is bytes, passed as a wide buffer.
        if (::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY, low, length,
                            reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0) == 0) {
            return std::collate<wchar_t>::do_transform(low, high);
        }
        std::wstring wideKey;
        wideKey.reserve(key.size());
        for (const char byte : key) {
            wideKey.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
        }
        return wideKey;
    }

    long do_hash(const wchar_t* low, const wchar_t* high) const override {
        return static_cast<long>(std::hash<std::wstring>{}(do_transform(low, high)));
    }
};

} // namespace

std::locale userCollation() {
    return std::locale(std::locale::classic(), new WindowsCollate);
}

} // namespace quorvale
