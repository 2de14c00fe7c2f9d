// SPDX-License-Identifier: MIT
#include "cli/scan_inputs.h"

#include "audit/font_file_pool.h"
#include "audit/font_paths.h"
#include "audit/name_list.h"
#include "base/translation.h"
#include "base/whole_file.h"
#include "catalogue/family_listing.h"
#include "cli/progress_line.h"
#include "fontfiles/licence_of_faces.h"
#include "licensing/declared_licence.h"
#include "platform/collation.h"
#include "platform/font_families.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace quorvale {
namespace {

std::string nameListLabel(const std::string& file) {
    return file == "-" ? tr("standard input") : file;
}

ScannedFont namedFont(FontFamily family) {
    return {std::move(family), {}, {}, std::nullopt, std::nullopt};
}

// A list of font names is a few kilobytes.
ExpectedFile nameListFile() {
    return {64u << 20, tr("larger than 64 MiB; not a list of font names"),
            tr("is a folder, not a list of font names")};
}

} // namespace

void reportProblem(const std::string& problem) {
    // Messages name files and hold text from fonts: neither may forge a
    // second line or reach the terminal as an escape sequence.
    std::cerr << tr("quorvale-scan: {0}",
                    withBreaksAndControlCharactersReplaced(translatedLine(problem)))
              << '\n';
}

Result<ScanInput> readNameListInput(const std::string& file, const LicenceDatabase& database) {
    const std::string label = nameListLabel(file);
    const Result<std::string> text = readWholeFile(file, nameListFile());
    if (!text) {
        return Failure{tr("{0}: {1}", label, text.error())};
    }
    NameList list = parseNameList(*text);
    ScanInput input;
    input.nothingFound = tr("{0}: no font names in it", label);
    for (const NameListProblem& bad : list.problems) {
        reportProblem(tr("{0}:{1}: the line {2}; skipped", label, bad.line, bad.reason));
        input.complete = false;
    }
    for (const std::string& line : list.names) {
        input.fonts.push_back(namedFont(familyOfListedLine(line, database)));
    }
    return input;
}

Result<ScanInput> readFontFilesInput(const std::vector<std::string>& paths) {
    ScanInput input;
    input.nothingFound = tr("no font was read; in a folder only files named like fonts are read "
                            "(.ttf, .otf, .ttc, .woff, ...)");
    std::jthread preparing(prepareRecogniser); // while the files are listed
    const FoundFontFiles listing = listFontFiles(paths);
    for (const std::string& problem : listing.problems) {
        reportProblem(problem);
        input.complete = false;
    }
    for (const std::string& warning : listing.warnings) {
        reportProblem(warning);
    }
    ProgressLine progress(tr("Reading font files"), listing.files.size());
    const Result<std::vector<FontFileReading>> read =
        readFontFiles(listing.files, [&progress] { progress.advance(); });
    progress.clear();
    if (!read) {
        return Failure{read.error()};
    }
    const std::vector<FontFileReading>& readings = *read;
    FamilyCollector families;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::string& file = listing.files[i];
        for (const std::string& problem : readings[i].problems) {
            reportProblem(tr("{0}: {1}", file, problem));
            input.complete = false;
        }
        for (const FontFace& face : readings[i].faces) {
            families.addFace(file, face);
        }
    }
    input.fonts = families.takeFamilies(userCollation());
    return input;
}

namespace {

std::vector<std::string> filesOf(const std::vector<ScannedFont>& fonts) {
    std::vector<std::string> files;
    for (const ScannedFont& font : fonts) {
        for (const FaceLocation& face : font.family.faces) {
            files.push_back(face.file);
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Reads each file of the installed families once, on all cores, and gives
// every family what its own faces tell: files, evidence, declared licence,
// and the names fontconfig could not decode (宋体 in GB2312).
Result<void> addWhatTheFilesTell(ScanInput& input) {
    const std::vector<std::string> files = filesOf(input.fonts);
    ProgressLine progress(tr("Reading font files"), files.size());
    const Result<std::vector<FontFileReading>> read =
        readFontFiles(files, [&progress] { progress.advance(); });
    progress.clear();
    if (!read) {
        return Failure{read.error()};
    }
    const std::vector<FontFileReading>& readings = *read;
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const std::string& problem : readings[i].problems) {
            reportProblem(tr("{0}: {1}", files[i], problem));
            input.complete = false;
        }
    }
    const ReadingOf readingOf = [&](const std::string& file) -> const FontFileReading& {
        const auto found = std::lower_bound(files.begin(), files.end(), file);
        return readings[static_cast<std::size_t>(found - files.begin())];
    };
    for (ScannedFont& font : input.fonts) {
        const FacesOfFamily faces = facesOfFamily(font.family, readingOf);
        FamilyNames names(font.family);
        for (const ListedFace& listed : faces.faces) {
            addFaceToFont(font, names, *listed.file, *listed.face);
        }
        for (const std::string& file : faces.replaced) {
            reportProblem(tr("{0}: it no longer holds the family {1}: it changed since the fonts "
                             "were listed",
                             file, font.family.name));
            input.complete = false;
            addReplacedFile(font, file);
        }
    }
    return {};
}

} // namespace

Result<ScanInput> readInstalledFontsInput() {
    Result<std::vector<FontFamily>> installed = installedFontFamilies();
    if (!installed) {
        return Failure{installed.error()};
    }
    sortForListing(*installed, userCollation());
    ScanInput input;
    input.nothingFound = tr("fontconfig lists no installed fonts");
    for (FontFamily& family : *installed) {
        // Installed fonts are as untrusted as any font file: their names are
        // kept as fontconfig gives them and made safe by each report.
        input.fonts.push_back({std::move(family), {}, {}, std::nullopt, std::nullopt});
    }
    if (const Result<void> told = addWhatTheFilesTell(input); !told) {
        return Failure{told.error()};
    }
    return input;
}

} // namespace quorvale
