#include "cli/scan_inputs.h"

#include "cli/progress_line.h"
#include "cli/scan/font_paths.h"
#include "cli/scan/name_list.h"
#include "fontfiles/face_reader.h"
#include "fontfiles/text_encoding.h"
#include "platform/font_families.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace quorvale {
namespace {

// A list of font names is a few kilobytes; far more means the wrong file
// (or a device such as /dev/zero) and must not exhaust memory.
constexpr std::size_t kLargestNameList = 64u << 20;

std::string nameListLabel(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

// The bytes of the list, or a reason why they cannot be had.
std::optional<std::string> readWhole(std::istream& in, std::string& problem) {
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestNameList) {
            problem = "larger than 64 MiB; not a list of font names";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        problem = "cannot read it";
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> readNameListText(const std::string& file, std::string& problem) {
    if (file == "-") {
        return readWhole(std::cin, problem);
    }
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        problem = "is a folder, not a list of font names";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open it: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    return readWhole(in, problem);
}

ScannedFont namedFont(std::string name) {
    return {{std::move(name), {}}, {}, {}, std::nullopt};
}

} // namespace

void reportProblem(const std::string& problem) {
    std::cerr << "quorvale-scan: " << problem << '\n';
}

std::optional<ScanInput> readNameListInput(const std::string& file) {
    const std::string label = nameListLabel(file);
    std::string problem;
    const std::optional<std::string> text = readNameListText(file, problem);
    if (!text) {
        reportProblem(label + ": " + problem);
        return std::nullopt;
    }
    NameList list = parseNameList(*text);
    ScanInput input;
    for (const NameListProblem& bad : list.problems) {
        reportProblem(label + ":" + std::to_string(bad.line) + ": the line " + bad.reason +
                      "; skipped");
        input.complete = false;
    }
    for (std::string& name : list.names) {
        input.fonts.push_back(namedFont(std::move(name)));
    }
    return input;
}

ScanInput readFontFilesInput(const std::vector<std::string>& paths) {
    ScanInput input;
    const FontFileListing listing = listFontFiles(paths);
    for (const std::string& problem : listing.problems) {
        reportProblem(problem);
        input.complete = false;
    }
    const FaceReader reader;
    FamilyCollector families;
    ProgressLine progress("Reading font files", listing.files.size());
    for (const std::string& file : listing.files) {
        progress.advance();
        const FontFileReading reading = reader.readFile(file);
        for (const std::string& problem : reading.problems) {
            progress.clear();
            reportProblem(file + ": " + problem);
            input.complete = false;
        }
        for (const FontFace& face : reading.faces) {
            families.addFace(file, face);
        }
    }
    progress.clear();
    input.fonts = families.takeFamilies();
    return input;
}

ScanInput readInstalledFontsInput() {
    ScanInput input;
    for (FontFamily& family : installedFontFamilies()) {
        // Installed fonts are as untrusted as any font file: a name carrying a
        // terminal escape must not reach the report unchanged.
        family.name = withControlCharactersReplaced(family.name);
        for (std::string& other : family.otherNames) {
            other = withControlCharactersReplaced(other);
        }
        input.fonts.push_back({std::move(family), {}, {}, std::nullopt});
    }
    return input;
}

} // namespace quorvale
