// SPDX-License-Identifier: MIT
// Where Windows keeps its list of installed fonts: the same registry entries
// its font installer writes and DirectWrite's own system collection reads,
// on every Windows since NT. Reading each file's name tables ourselves takes
// a fraction of the time DirectWrite's collection takes to build.

#include "platform/font_files_windows.h"

#include "base/read_only_file.h"
#include "base/wide_text_windows.h"
#include "catalogue/name_folding.h"
#include "fontfiles/sfnt_family_names.h"

#include <algorithm>
#include <set>
#include <windows.h>

namespace quorvale {
namespace {

constexpr std::uint64_t kFirstRead = 64 * 1024;
constexpr const wchar_t* kFontsKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::wstring fontsFolder() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return L"C:\\Windows\\Fonts\\";
    }
    return std::wstring(windows, length) + L"\\Fonts\\";
}

// An entry's file as a full path: a bare name is in the Fonts folder.
std::wstring fullPath(std::wstring value, DWORD type, const std::wstring& folder) {
    if (type == REG_EXPAND_SZ) {
        const DWORD needed = ::ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
        std::wstring expanded(needed, L'\0');
        if (needed != 0 &&
            ::ExpandEnvironmentStringsW(value.c_str(), expanded.data(), needed) == needed) {
            expanded.resize(needed - 1);
            value = std::move(expanded);
        }
    }
    if (value.find_first_of(L"\\/:") == std::wstring::npos) {
        return folder + value;
    }
    return value;
}

void addEntries(HKEY root, const std::wstring& folder, std::set<std::string>& seen,
                std::vector<std::wstring>& files) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, kFontsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD longestName = 0;
    DWORD longestData = 0;
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &longestName, &longestData, nullptr, nullptr);
    std::wstring name(longestName + 1, L'\0');
    std::wstring data(longestData / sizeof(wchar_t) + 1, L'\0');
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LONG status = ::RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data.data()), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
            continue;
        }
        std::wstring value(data.data(), ::wcsnlen(data.data(), dataSize / sizeof(wchar_t)));
        if (value.empty()) {
            continue;
        }
        std::wstring path = fullPath(std::move(value), type, folder);
        if (seen.insert(foldAsciiCase(utf8FromWide(path))).second) {
            files.push_back(std::move(path));
        }
    }
    ::RegCloseKey(key);
}

} // namespace

std::vector<std::wstring> registeredFontFiles() {
    const std::wstring folder = fontsFolder();
    std::set<std::string> seen;
    std::vector<std::wstring> files;
    addEntries(HKEY_LOCAL_MACHINE, folder, seen, files);
    addEntries(HKEY_CURRENT_USER, folder, seen, files);
    return files;
}

std::vector<InstalledFace> installedFacesOf(const std::wstring& file) {
    const std::string path = utf8FromWide(file);
    const Result<ReadOnlyFile> opened = ReadOnlyFile::open(path);
    if (!opened) {
        return {};
    }
    // One read of the file's start holds the headers and, in most fonts,
    // the name table: each read more is a round trip to the system.
    std::string start(static_cast<std::size_t>(std::min<std::uint64_t>(opened->size(), kFirstRead)),
                      '\0');
    start.resize(opened->readAt(0, start.data(), start.size()));
    const ReadBytes read = [&](std::uint64_t offset,
                               std::size_t count) -> std::optional<std::string> {
        if (offset <= start.size() && count <= start.size() - offset) {
            return start.substr(static_cast<std::size_t>(offset), count);
        }
        std::string bytes(count, '\0');
        if (opened->readAt(offset, bytes.data(), count) != count) {
            return std::nullopt;
        }
        return bytes;
    };
    const auto faces = readSfntFamilyNames(read, opened->size());
    if (!faces) {
        return {};
    }
    std::vector<InstalledFace> installed;
    for (const SfntFaceFamilyNames& face : *faces) {
        installed.push_back({{path, face.index}, face.legacyFamilies, face.otherFamilies});
    }
    return installed;
}

} // namespace quorvale
