// SPDX-License-Identifier: MIT
// Reads every Type 1 font under the folders given (by default the machine's
// own fonts; scripts/type1-sameness runs it) twice: as the scan reads it,
// and with FreeType alone, and says of each file whose reports differ
// where they first differ. Ends with status 1 when any does, or when there
// is no Type 1 font to compare. Not a test: the fonts are the machine's.

#include "base/utf8_path.h"
#include "fontfiles/face_reader.h"
#include "fontfiles/type1_font.h"
#include "reading_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quorvale;

std::optional<std::string> contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// As FreeType's Type 1 driver recognises one: a PFB segment or a PFA header.
bool looksLikeType1(const std::string& bytes) {
    return bytes.starts_with("\x80\x01") || bytes.starts_with("%!PS-AdobeFont") ||
           bytes.starts_with("%!FontType");
}

std::string firstDifference(const std::string& ours, const std::string& freetype) {
    std::istringstream a(ours);
    std::istringstream b(freetype);
    std::string lineA;
    std::string lineB;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return {};
        }
        if (!moreA || !moreB || lineA != lineB) {
            return "  read: " + (moreA ? lineA : "(end)") +
                   "\n  FreeType: " + (moreB ? lineB : "(end)");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> roots(argv + 1, argv + argc);
    if (roots.empty()) {
        roots.push_back("/usr/share/fonts");
    }
    const FaceReader reader = FaceReader::start().value();
    int compared = 0;
    int plain = 0;
    int differing = 0;
    for (const std::string& root : roots) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(pathFromUtf8(root), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file()) {
                continue;
            }
            const std::string file = utf8FromPath(it->path());
            const std::optional<std::string> bytes = contentsOf(it->path());
            if (!bytes || !looksLikeType1(*bytes)) {
                continue;
            }
            ++compared;
            const ReadBytes read = [&](std::uint64_t offset,
                                       std::size_t count) -> std::optional<std::string> {
                if (offset > bytes->size() || count > bytes->size() - offset) {
                    return std::nullopt;
                }
                return bytes->substr(offset, count);
            };
            plain += readType1FontNames(read, bytes->size()).has_value() ? 1 : 0;
            const std::string ours = test::reportOfReading(reader.readFile(file), file);
            const std::string freetype =
                test::reportOfReading(reader.readBytesWithFreeType(*bytes), file);
            if (ours != freetype) {
                ++differing;
                std::printf("%s differs:\n%s\n", file.c_str(),
                            firstDifference(ours, freetype).c_str());
            }
        }
        if (error) {
            std::fprintf(stderr, "%s: %s\n", root.c_str(), error.message().c_str());
            return 2;
        }
    }
    std::printf("%d Type 1 files: %d read from their clear text, %d left to FreeType; %d differ "
                "from FreeType's reading\n",
                compared, plain, compared - plain, differing);
    return differing == 0 && compared > 0 ? 0 : 1;
}
