// SPDX-License-Identifier: MIT
#include "fontfiles/face_reader.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "catalogue/font_family.h"
#include "fontfiles/freetype_errors.h"
#include "fontfiles/sfnt_names.h"
#include "fontfiles/sfnt_tables.h"
#include "fontfiles/type1_font.h"
#include "text/text_encoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace quorvale {
namespace {

// A collection's header states its face count; no real collection comes
// near this, and a forged count must not make the scan crawl.
constexpr FT_Long kMostFacesPerFile = 1000;
// What one file may add to a report at most; far more than any real
// collection, small enough that a thousand forged faces cannot exhaust memory.
constexpr std::size_t kMostTextPerFile = 16u << 20;
constexpr std::size_t kMostProblemLinesPerFile = 20;
// FreeType counts a stream's size in an unsigned long, 32 bits on Windows;
// the largest real font collections are a few hundred megabytes.
constexpr std::uint64_t kLargestFile = 0x7FFFFFFFu;
// A file's first bytes are read at once, and its tables read from them
// where they lie there: one page holds the header and table directory of
// any real font (up to 255 tables), and the name and OS/2 tables of a
// fifth of Debian's font files. Reading 16 KiB would save a read in only
// one file in nine more, and copy four times the bytes into every file's
// reading (measured over /usr/share/fonts: 1.90 reads a file at 4 KiB, 1.79
// at 16 KiB, where the table-by-table reading took 6.7).
constexpr std::size_t kFirstRead = 4096;

// Text from FreeType's own fields (bitmap and Type 1 fonts) is usually
// ASCII, sometimes Latin-1, never guaranteed to be UTF-8. Kept as decoded,
// trimmed of blanks and line breaks; each report makes it safe to print.
std::string decodedText(std::string_view bytes) {
    const std::string text = isValidUtf8(bytes) ? std::string(bytes) : utf8FromLatin1(bytes);
    constexpr std::string_view kPadding = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kPadding);
    return first == std::string::npos
               ? std::string()
               : text.substr(first, text.find_last_not_of(kPadding) - first + 1);
}

std::string decodedText(const char* raw) {
    return raw == nullptr ? std::string() : decodedText(std::string_view(raw));
}

// achVendID: four bytes, printable ASCII, padded with blanks.
std::string vendorIdOf(std::string_view stored) {
    std::string id;
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        id.push_back(byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : ' ');
    }
    id.erase(id.find_last_not_of(' ') + 1);
    return id;
}

void readOs2(FT_Face face, FaceEvidence& evidence) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 == nullptr || os2->version == 0xFFFFu) {
        return;
    }
    evidence.vendorId =
        vendorIdOf({reinterpret_cast<const char*>(os2->achVendID), sizeof os2->achVendID});
    evidence.fsType = os2->fsType;
    FaceDesign design;
    design.familyClass = static_cast<std::uint16_t>(os2->sFamilyClass);
    std::copy(std::begin(os2->panose), std::end(os2->panose), design.panose.begin());
    design.unicodeRange = {static_cast<std::uint32_t>(os2->ulUnicodeRange1),
                           static_cast<std::uint32_t>(os2->ulUnicodeRange2),
                           static_cast<std::uint32_t>(os2->ulUnicodeRange3),
                           static_cast<std::uint32_t>(os2->ulUnicodeRange4)};
    // FreeType leaves it zero in a version 0 table, which has none.
    design.codePageRange1 = static_cast<std::uint32_t>(os2->ulCodePageRange1);
    evidence.design = design;
}

// The name records of a face FreeType opened, in table order.
std::vector<SfntNameRecord> nameRecordsFromFreeType(FT_Face face) {
    std::vector<SfntNameRecord> records;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record{};
        if (FT_Get_Sfnt_Name(face, i, &record) == 0 && record.string != nullptr) {
            records.push_back({record.platform_id,
                               record.encoding_id,
                               record.language_id,
                               record.name_id,
                               {reinterpret_cast<const char*>(record.string), record.string_len}});
        }
    }
    return records;
}

// The names and evidence of an sfnt face, from its name records.
void describeSfntTexts(const std::vector<SfntText>& texts, FontFace& out) {
    out.familyNames = familyNamesListedNameFirst(texts);
    out.fullName = preferredText(texts, TT_NAME_ID_FULL_NAME);
    out.evidence.copyright = preferredText(texts, TT_NAME_ID_COPYRIGHT);
    out.evidence.manufacturer = preferredText(texts, TT_NAME_ID_MANUFACTURER);
    out.evidence.licenceDescription = preferredText(texts, TT_NAME_ID_LICENSE);
    out.evidence.licenceUrl = preferredText(texts, TT_NAME_ID_LICENSE_URL);
}

void recogniseLicence(const SfntTexts& names, LicenceRecogniser& recogniser, FontFace& out) {
    const std::vector<LicenceTextRecord> records = licenceRecordsOf(names);
    out.licence = recogniser.recognise({out.evidence.licenceUrl, out.evidence.licenceDescription,
                                        out.evidence.copyright, records, !names.cut});
}

// Gives the name records read, for the licence to be read from all of them.
SfntTexts describeSfnt(FT_Face face, FontFace& out) {
    SfntTexts read = readSfntTexts(nameRecordsFromFreeType(face));
    describeSfntTexts(read.texts, out);
    readOs2(face, out.evidence);
    return read;
}

void addFamilyName(std::string family, FontFace& out) {
    if (!family.empty() && family.size() <= kLongestName) {
        out.familyNames.push_back(std::move(family));
    }
}

void describeOther(FT_Face face, FontFace& out) {
    addFamilyName(decodedText(face->family_name), out);
    PS_FontInfoRec info{};
    if (FT_Get_PS_Font_Info(face, &info) == 0) {
        out.fullName = decodedText(info.full_name);
        out.evidence.copyright = decodedText(info.notice);
    }
}

// `nameTableCut` tells whether the face held more name text than is read.
FontFace describeFace(FT_Face face, FT_Long index, LicenceRecogniser& recogniser,
                      bool& nameTableCut) {
    FontFace out;
    out.index = index;
    SfntTexts names;
    if (FT_IS_SFNT(face)) {
        names = describeSfnt(face, out);
    }
    nameTableCut = names.cut;
    if (out.familyNames.empty()) {
        describeOther(face, out);
    }
    out.postScriptName = decodedText(FT_Get_Postscript_Name(face));
    recogniseLicence(names, recogniser, out);
    return out;
}

// A Type 1 face read from its clear text, named as FreeType names it
// (T1_Face_Init): its family is /FamilyName, or /FontName when it has none.
FontFace describeType1(const Type1FontNames& names, LicenceRecogniser& recogniser) {
    FontFace out;
    const std::optional<std::string>& family = names.familyName ? names.familyName : names.fontName;
    addFamilyName(decodedText(family.value_or("")), out);
    out.fullName = decodedText(names.fullName.value_or(""));
    out.evidence.copyright = decodedText(names.notice.value_or(""));
    out.postScriptName = decodedText(names.fontName.value_or(""));
    recogniseLicence({}, recogniser, out);
    return out;
}

// What a PostScript name may hold: printable ASCII but blanks and the
// characters PostScript gives a meaning.
bool isPostScriptName(std::string_view name) {
    constexpr std::string_view kReserved = "[](){}<>/%";
    return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
        return c > ' ' && c < 0x7F && kReserved.find(c) == std::string_view::npos;
    });
}

// Name ID 6 as FreeType gives it: a Windows record before a Mac one, and
// none rather than one that is no PostScript name.
std::string postScriptNameOf(const std::vector<SfntText>& texts) {
    for (const int rank : {0, 1, 3}) {
        for (const SfntText& text : texts) {
            if (text.nameId == TT_NAME_ID_PS_NAME && text.platformRank == rank &&
                isPostScriptName(text.text)) {
                return text.text;
            }
        }
    }
    return {};
}

// A face read from its tables alone, without FreeType.
FontFace describeTables(const SfntFaceTables& tables, long index, LicenceRecogniser& recogniser,
                        bool& nameTableCut) {
    FontFace out;
    out.index = index;
    const SfntTexts names = readSfntTexts(nameRecordsOf(tables.nameTable));
    nameTableCut = names.cut;
    describeSfntTexts(names.texts, out);
    out.postScriptName = postScriptNameOf(names.texts);
    out.evidence.fsType = tables.fsType;
    out.evidence.vendorId = vendorIdOf(tables.vendorId);
    out.evidence.design = tables.design;
    recogniseLicence(names, recogniser, out);
    return out;
}

std::string openProblem(FT_Error error) {
    // Bytes that no driver takes are last tried as a Mac resource file, whose
    // 128-byte header check runs off the end of a short file: from memory
    // that is an invalid stream operation, not an unknown format.
    if (error == FT_Err_Unknown_File_Format || error == FT_Err_Invalid_Stream_Operation) {
        return NE_("not a font file (no font format FreeType knows)");
    }
    return inEnglish("damaged or truncated font: {0}", freetypeErrorText(error));
}

// Where a face's bytes come from: a file read on demand, or bytes in memory.
// For a file, `bytes` are its first bytes, read at once.
struct FaceSource {
    const ReadOnlyFile* file = nullptr;
    std::string_view bytes;
};

std::uint64_t sizeOf(const FaceSource& source) {
    return source.file != nullptr ? source.file->size() : source.bytes.size();
}

// Copies up to `count` bytes from `offset`; fewer at the end of the bytes,
// or where the file now ends sooner.
std::size_t readAt(const FaceSource& source, std::uint64_t offset, void* buffer,
                   std::size_t count) {
    if (offset < source.bytes.size() && count <= source.bytes.size() - offset) {
        std::memcpy(buffer, source.bytes.data() + offset, count);
        return count;
    }
    if (source.file != nullptr) {
        return source.file->readAt(offset, buffer, count);
    }
    if (offset >= source.bytes.size()) {
        return 0;
    }
    const std::size_t copied = std::min<std::size_t>(count, source.bytes.size() - offset);
    std::memcpy(buffer, source.bytes.data() + offset, copied);
    return copied;
}

unsigned long readFromSource(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
    const auto& source = *static_cast<const FaceSource*>(stream->descriptor.pointer);
    if (count == 0) { // a seek: FreeType wants 0 for success
        return offset <= stream->size ? 0 : 1;
    }
    return static_cast<unsigned long>(readAt(source, offset, buffer, count));
}

class FaceHandle {
public:
    FaceHandle(FT_Library library, const FaceSource& source, FT_Long index) {
        FT_Open_Args args{};
        if (source.file != nullptr) {
            stream_.size = static_cast<unsigned long>(source.file->size());
            stream_.descriptor.pointer = const_cast<FaceSource*>(&source);
            stream_.read = readFromSource;
            args.flags = FT_OPEN_STREAM;
            args.stream = &stream_;
        } else {
            args.flags = FT_OPEN_MEMORY;
            args.memory_base = reinterpret_cast<const FT_Byte*>(source.bytes.data());
            args.memory_size = static_cast<FT_Long>(source.bytes.size());
        }
        error_ = FT_Open_Face(library, &args, index, &face_);
    }
    ~FaceHandle() {
        if (error_ == 0) {
            FT_Done_Face(face_);
        }
    }
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;

    FT_Error error() const { return error_; }
    FT_Face face() const { return face_; }

private:
    FT_StreamRec stream_{}; // outlives the face, as FreeType requires
    FT_Face face_ = nullptr;
    FT_Error error_ = 0;
};

// The text a face adds to a report.
std::size_t textSize(const FontFace& face) {
    std::size_t size = face.fullName.size() + face.postScriptName.size() +
                       face.evidence.copyright.size() + face.evidence.manufacturer.size() +
                       face.evidence.licenceDescription.size() + face.evidence.licenceUrl.size();
    for (const std::string& name : face.familyNames) {
        size += name.size();
    }
    return size;
}

// One file's problems: a hostile collection can have a problem in each of
// a thousand faces, and a few lines say as much as a thousand.
class FileProblems {
public:
    explicit FileProblems(std::vector<std::string>& lines) : lines_(lines) {}
    ~FileProblems() {
        if (unsaid_ > 0) {
            lines_.push_back("and " + std::to_string(unsaid_) + " more problems in this file");
        }
    }
    FileProblems(const FileProblems&) = delete;
    FileProblems& operator=(const FileProblems&) = delete;

    // The line that ends the file's reading is always said.
    void addLast(std::string line) { lines_.push_back(std::move(line)); }
    void add(std::string line) {
        if (lines_.size() < kMostProblemLinesPerFile) {
            lines_.push_back(std::move(line));
        } else {
            ++unsaid_;
        }
    }

private:
    std::vector<std::string>& lines_;
    std::size_t unsaid_ = 0;
};

// The number of faces, read from the first face when it opens: opening a
// face is most of the cost of a file FreeType reads, so the first is kept
// for its reading. When it does not open, the file itself is probed, so
// that a collection with a damaged first face still gives the others.
FT_Long countFaces(FT_Library library, const FaceSource& source, const FaceHandle& first,
                   FileProblems& problems) {
    std::optional<FaceHandle> probe;
    if (first.error() != 0) {
        probe.emplace(library, source, -1);
    }
    const FaceHandle& opened = probe ? *probe : first;
    if (opened.error() != 0) {
        problems.add(openProblem(opened.error()));
        return 0;
    }
    const FT_Long faceCount = opened.face()->num_faces;
    if (faceCount > kMostFacesPerFile) {
        problems.add("claims " + std::to_string(faceCount) + " faces; read the first " +
                     std::to_string(kMostFacesPerFile));
        return kMostFacesPerFile;
    }
    return faceCount;
}

// Reads a face, or says why it cannot; sets `nameTableCut` when the face held
// more name text than is read.
using DescribeFace = std::function<Result<FontFace>(long index, bool& nameTableCut)>;

// A face without a family name is a problem, unless `keepNamelessFaces`.
void collectFaces(long faceCount, const DescribeFace& describe, bool keepNamelessFaces,
                  FontFileReading& reading, FileProblems& problems) {
    std::size_t text = 0;
    for (long index = 0; index < faceCount; ++index) {
        const std::string which = faceCount > 1 ? "face " + std::to_string(index) + ": " : "";
        bool nameTableCut = false;
        Result<FontFace> face = describe(index, nameTableCut);
        if (!face) {
            problems.add(which + face.error());
            continue;
        }
        if (nameTableCut) {
            problems.add(which + "its name table holds more than " +
                         std::to_string(kMostNameTextPerFace / 1024) +
                         " KiB of text; the rest was not read");
        }
        text += textSize(*face);
        if (text > kMostTextPerFile) {
            problems.addLast("its faces hold more than " + std::to_string(kMostTextPerFile >> 20) +
                             " MiB of names and texts; faces from " + std::to_string(index) +
                             " on were not read");
            break;
        }
        if (face->familyNames.empty() && !keepNamelessFaces) {
            problems.add(which + "the font has no family name");
            continue;
        }
        reading.faces.push_back(std::move(*face));
    }
}

FontFileReading readFacesWithFreeType(FT_Library library, const FaceSource& source,
                                      bool keepNamelessFaces) {
    FontFileReading reading;
    FileProblems problems(reading.problems);
    const FaceHandle first(library, source, 0);
    const FT_Long faceCount = countFaces(library, source, first, problems);
    LicenceRecogniser recogniser; // the faces of a collection often share their texts
    collectFaces(
        faceCount,
        [&](long index, bool& nameTableCut) -> Result<FontFace> {
            if (index == 0 && first.error() == 0) {
                return describeFace(first.face(), index, recogniser, nameTableCut);
            }
            const FaceHandle handle(library, source, index);
            if (handle.error() != 0) {
                return Failure{openProblem(handle.error())};
            }
            return describeFace(handle.face(), index, recogniser, nameTableCut);
        },
        keepNamelessFaces, reading, problems);
    return reading;
}

ReadBytes bytesOf(const FaceSource& source) {
    return [&source](std::uint64_t offset, std::size_t count) -> std::optional<std::string> {
        if (offset > sizeOf(source) || count > sizeOf(source) - offset) {
            return std::nullopt;
        }
        if (offset + count <= source.bytes.size()) {
            return std::string(source.bytes.substr(offset, count));
        }
        std::string bytes(count, '\0');
        if (source.file->readAt(offset, bytes.data(), count) != count) {
            return std::nullopt;
        }
        return bytes;
    };
}

// Only the tables a report uses, read at a few places of the file: nothing
// when the file is not plain sfnt or WOFF, or a face is not as a plain
// reading expects, and FreeType should read it.
std::optional<FontFileReading> readSfntFaces(const FaceSource& source, bool keepNamelessFaces) {
    const ReadBytes read = bytesOf(source);
    // A WOFF file holds one face; a plain file one, or a collection several.
    const bool woff = isWoff(read);
    const std::optional<std::vector<std::uint32_t>> offsets =
        woff ? std::optional(std::vector<std::uint32_t>{0}) : sfntFaceOffsets(read, sizeOf(source));
    if (!offsets) {
        return std::nullopt;
    }
    FontFileReading reading;
    bool plain = true;
    {
        FileProblems problems(reading.problems);
        LicenceRecogniser recogniser;
        collectFaces(
            static_cast<long>(offsets->size()),
            [&](long index, bool& nameTableCut) -> Result<FontFace> {
                std::optional<SfntFaceTables> tables;
                if (plain) {
                    tables = woff ? readWoffFaceTables(read, sizeOf(source))
                                  : readSfntFaceTables(read, sizeOf(source),
                                                       (*offsets)[static_cast<std::size_t>(index)]);
                }
                if (!tables) {
                    plain = false;
                    return Failure{{}};
                }
                return describeTables(*tables, index, recogniser, nameTableCut);
            },
            keepNamelessFaces, reading, problems);
    }
    if (!plain) {
        return std::nullopt;
    }
    return reading;
}

// A Type 1 font read from its clear text; nothing when FreeType should read it.
std::optional<FontFileReading> readType1Faces(const FaceSource& source, bool keepNamelessFaces) {
    const std::optional<Type1FontNames> names = readType1FontNames(bytesOf(source), sizeOf(source));
    if (!names) {
        return std::nullopt;
    }
    FontFileReading reading;
    {
        FileProblems problems(reading.problems);
        LicenceRecogniser recogniser;
        collectFaces(
            1, [&](long, bool&) -> Result<FontFace> { return describeType1(*names, recogniser); },
            keepNamelessFaces, reading, problems);
    }
    return reading;
}

FontFileReading readFaces(FT_Library library, const FaceSource& source,
                          bool keepNamelessFaces = false) {
    if (std::optional<FontFileReading> reading = readSfntFaces(source, keepNamelessFaces)) {
        return std::move(*reading);
    }
    if (std::optional<FontFileReading> reading = readType1Faces(source, keepNamelessFaces)) {
        return std::move(*reading);
    }
    return readFacesWithFreeType(library, source, keepNamelessFaces);
}

} // namespace

Result<FaceReader> FaceReader::start() {
    FaceReader reader;
    if (FT_Init_FreeType(&reader.library_) != 0) {
        reader.library_ = nullptr;
        return Failure{inEnglish("FreeType could not be started")};
    }
    return reader;
}

FaceReader::FaceReader(FaceReader&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)) {}

FaceReader& FaceReader::operator=(FaceReader&& other) noexcept {
    std::swap(library_, other.library_);
    return *this;
}

FaceReader::~FaceReader() {
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

FontFileReading FaceReader::readFile(const std::string& path) const {
    const Result<ReadOnlyFile> file = ReadOnlyFile::openListed(path);
    if (!file) {
        return {{}, {file.error()}};
    }
    return read(*file);
}

FontFileReading FaceReader::read(const ReadOnlyFile& file) const {
    if (file.size() == 0) {
        return {{}, {"the file is empty"}};
    }
    if (file.size() > kLargestFile) {
        return {{}, {"larger than any font file (" + std::to_string(file.size() >> 20) + " MiB)"}};
    }
    std::array<char, kFirstRead> first;
    const std::size_t firstSize =
        file.readAt(0, first.data(), std::min<std::uint64_t>(first.size(), file.size()));
    FontFileReading reading = readFaces(library_, {&file, {first.data(), firstSize}});
    // What was read of a file that changed meanwhile may mix two fonts.
    if (!file.unchangedSinceOpened()) {
        return {{}, {"it changed while it was read; read it again when it is complete"}};
    }
    return reading;
}

FontFileReading FaceReader::readBytes(std::string_view bytes) const {
    if (bytes.empty()) {
        return {{}, {"the file is empty"}};
    }
    return readFaces(library_, {nullptr, bytes});
}

FontFileReading FaceReader::readBytesWithFreeType(std::string_view bytes) const {
    if (bytes.empty()) {
        return {{}, {"the file is empty"}};
    }
    return readFacesWithFreeType(library_, {nullptr, bytes}, false);
}

FontFileReading FaceReader::readEmbeddedProgram(std::string_view bytes) const {
    if (bytes.empty()) {
        return {{}, {"the program is empty"}};
    }
    return readFaces(library_, {nullptr, bytes}, true);
}

} // namespace quorvale
