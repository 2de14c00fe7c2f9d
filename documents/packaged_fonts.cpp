// SPDX-License-Identifier: MIT
// The font files InDesign's Package copies beside a document for its
// printer, each read as a font of the document.
#include "base/os_error.h"
#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "documents/font_program.h"
#include "documents/idml_fonts.h"
#include "text/name_folding.h"

#include <algorithm>
#include <system_error>

namespace quorvale::documents {
namespace {

constexpr std::size_t kLargestFont = std::size_t{64} << 20;
// A package folder holds the fonts of one document: tens, not thousands.
constexpr std::size_t kMostFiles = 1000;

// Type 1 fonts (and Mac suitcases) have no signature fontProgramType knows.
bool namedLikeFont(const std::filesystem::path& file) {
    const std::string extension = foldAsciiCase(utf8FromPath(file.extension()));
    return extension == ".pfb" || extension == ".pfa" || extension == ".otf" ||
           extension == ".ttf" || extension == ".ttc" || extension == ".otc" ||
           extension == ".dfont";
}

} // namespace

void addPackagedFonts(DocumentFonts& fonts, const std::filesystem::path& folder) {
    const std::filesystem::path packaged = folder / pathFromUtf8(kPackagedFontsFolder);
    std::error_code error;
    if (!std::filesystem::is_directory(packaged, error)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(packaged, error), end; !error && it != end;
         it.increment(error)) {
        if (files.size() == kMostFiles) {
            fonts.problems.push_back(std::string("its \"") + kPackagedFontsFolder +
                                     "\" folder holds more than " + std::to_string(kMostFiles) +
                                     " files; the rest were not read");
            break;
        }
        files.push_back(it->path());
    }
    if (error) {
        fonts.problems.push_back(std::string("its \"") + kPackagedFontsFolder +
                                 "\" folder cannot be listed: " + errorText(error));
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string shown =
            std::string(kPackagedFontsFolder) + "/" + utf8FromPath(file.filename());
        Result<ReadOnlyFile> opened = ReadOnlyFile::open(utf8FromPath(file));
        if (!opened) {
            continue; // a folder or a link to nothing: no font file
        }
        std::string head(16, '\0');
        head.resize(opened->readAt(0, head.data(), head.size()));
        const std::string type = fontProgramType(head);
        if (type.empty() && !namedLikeFont(file)) {
            continue; // InDesign's font list cache, a read-me
        }
        DocumentFont font;
        font.name = shown;
        font.packagedFile = shown;
        font.type = type;
        if (opened->size() > kLargestFont) {
            font.problems.push_back(inEnglish(
                "it is larger than {0} MB, more than a font file read", kLargestFont >> 20));
        } else {
            std::string bytes(static_cast<std::size_t>(opened->size()), '\0');
            bytes.resize(opened->readAt(0, bytes.data(), bytes.size()));
            font.program = std::move(bytes);
        }
        fonts.fonts.push_back(std::move(font));
    }
}

} // namespace quorvale::documents
