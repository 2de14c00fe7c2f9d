// SPDX-License-Identifier: MIT
// From a font to its file without opening it: the face reference of
// DirectWrite 3 (Windows 10, which Qt 6 needs anyway) names the file through
// its loader's key; only the local file loader turns that key into a path.

#include "platform/font_files_windows.h"

#include "base/wide_text_windows.h"
#include "platform/com_ptr_windows.h"

#include <dwrite_3.h>
#include <optional>
#include <string>

namespace quorvale {
namespace {

std::optional<std::wstring> localPath(IDWriteFontFile* file) {
    const void* key = nullptr;
    UINT32 keySize = 0;
    IDWriteFontFileLoader* loader = nullptr;
    if (FAILED(file->GetReferenceKey(&key, &keySize)) || FAILED(file->GetLoader(&loader))) {
        return std::nullopt;
    }
    const ComPtr<IDWriteFontFileLoader> ownedLoader(loader);
    IDWriteLocalFontFileLoader* local = nullptr;
    if (FAILED(loader->QueryInterface(__uuidof(IDWriteLocalFontFileLoader),
                                      reinterpret_cast<void**>(&local)))) {
        return std::nullopt;
    }
    const ComPtr<IDWriteLocalFontFileLoader> ownedLocal(local);
    UINT32 length = 0;
    if (FAILED(local->GetFilePathLengthFromKey(key, keySize, &length))) {
        return std::nullopt;
    }
    std::wstring path(length + 1, L'\0');
    if (FAILED(local->GetFilePathFromKey(key, keySize, path.data(), length + 1))) {
        return std::nullopt;
    }
    path.resize(length);
    return path;
}

} // namespace

std::vector<FaceLocation> fontFileLocations(IDWriteFont* font) {
    IDWriteFont3* font3 = nullptr;
    if (FAILED(font->QueryInterface(__uuidof(IDWriteFont3), reinterpret_cast<void**>(&font3)))) {
        return {};
    }
    const ComPtr<IDWriteFont3> ownedFont(font3);
    IDWriteFontFaceReference* reference = nullptr;
    if (FAILED(font3->GetFontFaceReference(&reference))) {
        return {};
    }
    const ComPtr<IDWriteFontFaceReference> ownedReference(reference);
    IDWriteFontFile* file = nullptr;
    if (FAILED(reference->GetFontFile(&file))) {
        return {};
    }
    const ComPtr<IDWriteFontFile> ownedFile(file);
    const std::optional<std::wstring> path = localPath(file);
    if (!path) {
        return {};
    }
    return {{utf8FromWide(*path), static_cast<long>(reference->GetFontFaceIndex())}};
}

} // namespace quorvale
