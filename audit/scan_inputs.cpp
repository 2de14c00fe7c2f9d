// SPDX-License-Identifier: MIT
#include "audit/scan_inputs.h"

#include "audit/font_file_pool.h"
#include "audit/font_paths.h"
#include "audit/name_list.h"
#include "base/translation.h"
#include "base/whole_file.h"
#include "catalogue/family_listing.h"
#include "fontfiles/licence_of_faces.h"
#include "licensing/declared_licence.h"
#include "platform/collation.h"
#include "platform/licence_answer_cache.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace quorvale {
namespace {

// Builds the ScanInput an audit starts from, by one of three routes. A name list gives families
// without any file evidence. Font files are read first and grouped into families as their readings
// arrive, while installed fonts start as families from fontconfig and are then filled in from
// their files. Both file routes call `found` before reading and go through readWithKeptAnswers.
// Trouble with a single line or file is added to `problems` and clears `complete`; a Failure is
// returned when the source as a whole cannot be used.
std::string nameListLabel(const std::string& file) {
    return file == "-" ? tr("standard input") : file;
}

// Only the family is filled in; the lists stay empty and the optionals unset, because a bare name
// has no file to give evidence.
ScannedFont namedFont(FontFamily family) {
    return {std::move(family), {}, {}, std::nullopt, std::nullopt};
}

// A list of font names is a few kilobytes.
ExpectedFile nameListFile() {
    // 64u << 20 is 64 * 1,048,576 = 67,108,864 bytes, the 64 MiB the message names, so the two
    // must change together.
    return {64u << 20, tr("larger than 64 MiB; not a list of font names"),
            tr("is a folder, not a list of font names")};
}

} // namespace

Result<ScanInput> readNameListInput(const std::string& file, const LicenceDatabase& database,
                                    std::vector<std::string>& problems) {
    const std::string label = nameListLabel(file);
    const Result<std::string> text = readWholeFile(file, nameListFile());
    if (!text) {
        return Failure{tr("{0}: {1}", label, text.error())};
    }
    NameList list = parseNameList(*text);
    ScanInput input;
    // Set in advance whatever the list holds; it is for the caller to show if `fonts` ends up
    // empty.
    input.nothingFound = tr("{0}: no font names in it", label);
    // A bad line costs only itself, but the input then counts as incomplete, so a run that finds
    // no licence problem still does not pass.
    for (const NameListProblem& bad : list.problems) {
        problems.push_back(tr("{0}:{1}: the line {2}; skipped", label, bad.line, bad.reason));
        input.complete = false;
    }
    for (const std::string& line : list.names) {
        input.fonts.push_back(namedFont(familyOfListedLine(line, database)));
    }
    return input;
}

namespace {

// Reads the files (`read`, on all cores); the licence answers an earlier run
// kept are known before the first face is read, and this run's are kept
// after the last.
template <class Read>
auto readWithKeptAnswers(const std::optional<std::filesystem::path>& licenceAnswers,
                         const Read& read) {
    // The result type is deduced because one caller's read gives a Result<void> and the other's a
    // Result with all the readings; either way it must test false on failure.
    if (licenceAnswers) {
        useKeptLicenceAnswers(*licenceAnswers);
    }
    auto readings = read();
    // After a failed read nothing is written, so the file of kept answers is not replaced from a
    // run that broke off.
    if (readings && licenceAnswers) {
        keepLicenceAnswers(*licenceAnswers);
    }
    return readings;
}

} // namespace

Result<ScanInput> readFontFilesInput(const std::vector<std::string>& paths,
                                     std::vector<std::string>& problems, const ProgressOf& progress,
                                     const std::optional<std::filesystem::path>& licenceAnswers,
                                     const FilesFound& found) {
    ScanInput input;
    input.nothingFound = tr("no font was read; in a folder only files named like fonts are read "
                            "(.ttf, .otf, .ttc, .woff, ...)");
    // The jthread joins when the function returns, on the failure path too, so the preparation
    // never outlives this call.
    std::jthread preparing(prepareRecogniser); // while the files are listed
    const FoundFontFiles listing = listFontFiles(paths);
    for (const std::string& problem : listing.problems) {
        problems.push_back(problem);
        input.complete = false;
    }
    // Unlike the problems above, warnings leave `complete` as it is: the user sees them, but they
    // do not stop the run from passing.
    for (const std::string& warning : listing.warnings) {
        problems.push_back(warning);
    }
    // Called before any file is opened, so that work needing only the paths can run beside the
    // reading; scan_job.cpp starts its package question here.
    if (found) {
        found(listing.files);
    }
    const std::unique_ptr<Progress> reading =
        progressOf(progress, tr("Reading font files"), listing.files.size());
    // Each reading is handed to its family as soon as those before it are,
    // and let go, so that the readings of the whole scan are never held at
    // once, nor beside the families.
    FamilyCollector families;
    const Result<void> read = readWithKeptAnswers(licenceAnswers, [&] {
        return readFontFilesInOrder(
            listing.files, [&reading] { reading->advance(); },
            [&](std::size_t i, FontFileReading readingOfFile) {
                const std::string& file = listing.files[i];
                // Problems and faces are handled independently: a file that reports a problem
                // still adds whatever faces were read from it.
                for (const std::string& problem : readingOfFile.problems) {
                    problems.push_back(tr("{0}: {1}", file, problem));
                    input.complete = false;
                }
                for (FontFace& face : readingOfFile.faces) {
                    families.addFace(file, std::move(face));
                }
            });
    });
    // Cleared before the result is tested, so that a failed read does not leave the progress
    // showing.
    reading->clear();
    if (!read) {
        return Failure{read.error()};
    }
    input.fonts = families.takeFamilies(userCollation());
    return input;
}

namespace {

// Takes the paths from family.faces, which the listing filled, because font.faces is still empty
// at this point. Faces in b.ttc, a.ttf and b.ttc give a.ttf, b.ttc: each file is read once, and
// the order allows a binary search.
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
Result<void> addWhatTheFilesTell(ScanInput& input, std::vector<std::string>& problems,
                                 const ProgressOf& progress,
                                 const std::optional<std::filesystem::path>& licenceAnswers,
                                 const FilesFound& found) {
    const std::vector<std::string> files = filesOf(input.fonts);
    if (found) {
        found(files);
    }
    const std::unique_ptr<Progress> reading =
        progressOf(progress, tr("Reading font files"), files.size());
    // All readings are held together here, unlike in readFontFilesInput, because several families
    // may draw on the same file.
    Result<std::vector<FontFileReading>> read = readWithKeptAnswers(
        licenceAnswers, [&] { return readFontFiles(files, [&reading] { reading->advance(); }); });
    reading->clear();
    if (!read) {
        return Failure{read.error()};
    }
    const std::vector<FontFileReading>& readings = *read;
    // Reported by file rather than by family, so a problem in a file that several families share
    // is said once.
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const std::string& problem : readings[i].problems) {
            problems.push_back(tr("{0}: {1}", files[i], problem));
            input.complete = false;
        }
    }
    // Readings stand at the same index as their file in the sorted list. A miss is not checked
    // for, so the path asked for must be one that filesOf collected. The reference stays good as
    // long as `read` does.
    const ReadingOf readingOf = [&](const std::string& file) -> const FontFileReading& {
        const auto at = std::lower_bound(files.begin(), files.end(), file);
        return readings[static_cast<std::size_t>(at - files.begin())];
    };
    for (ScannedFont& font : input.fonts) {
        const FacesOfFamily faces = facesOfFamily(font.family, readingOf);
        FamilyNames names(font.family);
        for (const ListedFace& listed : faces.faces) {
            addFaceToFont(font, names, *listed.file, *listed.face);
        }
        // The family stays in the audit with the changed file noted on it, but the input is marked
        // incomplete.
        for (const std::string& file : faces.replaced) {
            problems.push_back(tr("{0}: it no longer holds the family {1}: it changed since the "
                                  "fonts were listed",
                                  file, font.family.name));
            input.complete = false;
            addReplacedFile(font, file);
        }
    }
    return {};
}

} // namespace

Result<ScanInput>
readInstalledFontsInput(const InstalledFamilyList& installedFamilies,
                        std::vector<std::string>& problems, const ProgressOf& progress,
                        const std::optional<std::filesystem::path>& licenceAnswers,
                        const FilesFound& found) {
    Result<std::vector<FontFamily>> installed = installedFamilies();
    if (!installed) {
        return Failure{installed.error()};
    }
    // Sorted before the families are moved into `fonts`; addWhatTheFilesTell then fills the
    // entries in place, so this order is the one the caller receives.
    sortForListing(*installed, userCollation());
    ScanInput input;
    input.nothingFound = tr("fontconfig lists no installed fonts");
    for (FontFamily& family : *installed) {
        // Installed fonts are as untrusted as any font file: their names are
        // kept as fontconfig gives them and made safe by each report.
        input.fonts.push_back({std::move(family), {}, {}, std::nullopt, std::nullopt});
    }
    // If the files cannot be read as a whole, the listed families are dropped too, rather than
    // returned without evidence.
    if (const Result<void> told =
            addWhatTheFilesTell(input, problems, progress, licenceAnswers, found);
        !told) {
        return Failure{told.error()};
    }
    return input;
}

} // namespace quorvale
