// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the face reader, and whatever it reads through
// the family grouping, the query and every report format, as a scan of a
// hostile font folder would. The first byte chooses how the rest is read:
// as a whole font file, or as the name table of a font (of a collection of a
// few faces, of a WOFF font) built around it, so that mutations reach the name-table
// handling directly with tables of up to 128 KB, or as the clear text of a
// Type 1 font (PFA, hexadecimal PFA or PFB) whose encrypted part is sound.
//
// Whenever the face reader reads a Type 1 font from its clear text, its
// report must be FreeType's reading of the same bytes, field for field:
// always for a font built around a sound encrypted part, and for any other
// whenever FreeType reads a face (damage inside the encrypted part is what
// a reading of the clear text does not see).
//
// It also checks the verdict: a face whose name table holds a restriction,
// a conditional grant or a question from tests/licensing/statements.tsv (in
// any record but the font's own names, as whole words, after the
// recogniser's normalisation) must never be free, nor a face whose own names
// hold a marker of the rules (a demo, trial or personal-use copy, read as
// words the way licensing/name_markers.h reads them). The records are decoded
// here, apart from the face reader, so that a record the reader leaves out
// is still looked at.

#include "audit/audit_report.h"
#include "catalogue/licence_database.h"
#include "fontfiles/face_reader.h"
#include "fontfiles/legacy_encoding.h"
#include "fontfiles/sfnt_tables.h"
#include "fontfiles/type1_font.h"
#include "licensing/name_markers.h"
#include "licensing/use_rules.h"
#include "reading_report.h"
#include "reports/scan_report.h"
#include "sfnt_builder.h"
#include "tests/licensing/statement_table.h"
#include "text/normalised_text.h"
#include "text/text_encoding.h"
#include "type1_builder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string fontFrom(std::uint8_t mode, std::string_view rest) {
    switch (mode % 4) {
    case 1:
        return quorvale::sfnt::fontWithNameTable(rest);
    case 2:
        return quorvale::sfnt::collectionOfOneFont(rest, 1u + mode / 4 % 8);
    case 3:
        return quorvale::sfnt::woffOf(quorvale::sfnt::fontWithNameTable(rest));
    default:
        break;
    }
    using quorvale::type1::Form;
    constexpr Form kForms[] = {Form::PfaBinary, Form::PfaHex, Form::Pfb};
    if (const int form = mode / 4; form >= 1 && form <= 3) {
        const std::string clearText = std::string(quorvale::type1::kHeader) + std::string(rest) +
                                      "\n" + std::string(quorvale::type1::kEexec);
        return quorvale::type1::fontOf(clearText, kForms[form - 1]);
    }
    return std::string(rest);
}

// A Type 1 font read from its clear text is read as FreeType reads it.
void abortWhenType1DiffersFromFreeType(const quorvale::FaceReader& reader, const std::string& font,
                                       bool soundProgram,
                                       const quorvale::FontFileReading& reading) {
    const quorvale::ReadBytes read = [&font](std::uint64_t offset,
                                             std::size_t count) -> std::optional<std::string> {
        if (offset > font.size() || count > font.size() - offset) {
            return std::nullopt;
        }
        return font.substr(offset, count);
    };
    if (!quorvale::readType1FontNames(read, font.size())) {
        return;
    }
    const quorvale::FontFileReading byFreeType = reader.readBytesWithFreeType(font);
    if (!soundProgram && byFreeType.faces.empty()) {
        return;
    }
    const std::string ours = quorvale::test::reportOfReading(reading, "fuzz.t1");
    const std::string freetype = quorvale::test::reportOfReading(byFreeType, "fuzz.t1");
    if (ours != freetype) {
        std::fprintf(stderr, "read from its clear text:\n%s\nread by FreeType:\n%s\n", ours.c_str(),
                     freetype.c_str());
        std::abort();
    }
}

struct NeverFree {
    std::string id;
    std::string normalised;
};

// The statements of the table that must never leave a face free, as the
// recogniser's normalisation writes them.
const std::vector<NeverFree>& neverFreeStatements() {
    static const std::vector<NeverFree> statements = [] {
        const auto& table = quorvale::test::builtInStatements();
        if (!table) {
            std::fprintf(stderr, "%s\n", table.error().c_str());
            std::abort();
        }
        std::vector<NeverFree> out;
        for (const quorvale::test::Statement& statement : *table) {
            if (statement.expected == quorvale::test::ExpectedVerdict::NeverFree) {
                out.push_back({statement.id, quorvale::normalisedForMatching(statement.text).text});
            }
        }
        return out;
    }();
    return statements;
}

std::optional<quorvale::LegacyEncoding> legacyEncodingOf(const quorvale::SfntNameRecord& record) {
    using quorvale::LegacyEncoding;
    if (record.platformId == 1) {
        switch (record.encodingId) {
        case 1:
            return LegacyEncoding::MacJapanese;
        case 2:
            return LegacyEncoding::MacChineseTraditional;
        case 3:
            return LegacyEncoding::MacKorean;
        case 25:
            return LegacyEncoding::MacChineseSimplified;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The record as text, in the encodings fonts write statements in; nothing
// for the others.
std::optional<std::string> textOf(const quorvale::SfntNameRecord& record) {
    if (record.platformId == 0 || (record.platformId == 3 && record.encodingId <= 1) ||
        (record.platformId == 3 && record.encodingId == 10)) {
        return quorvale::utf8FromUtf16Be(record.text);
    }
    if (record.platformId == 1 && record.encodingId == 0) {
        return quorvale::utf8FromMacRoman(record.text);
    }
    if (const auto legacy = legacyEncodingOf(record)) {
        return quorvale::utf8FromLegacy(record.text, *legacy);
    }
    return std::nullopt;
}

// The name table of the face at `index` of the font, as stored.
std::optional<std::string> nameTableOf(const std::string& font, long index) {
    const quorvale::ReadBytes read = [&font](std::uint64_t offset,
                                             std::size_t count) -> std::optional<std::string> {
        if (offset > font.size() || count > font.size() - offset) {
            return std::nullopt;
        }
        return font.substr(offset, count);
    };
    std::optional<quorvale::SfntFaceTables> tables;
    if (quorvale::isWoff(read)) {
        tables = quorvale::readWoffFaceTables(read, font.size());
    } else if (const auto offsets = quorvale::sfntFaceOffsets(read, font.size());
               offsets && index >= 0 && static_cast<std::size_t>(index) < offsets->size()) {
        tables = quorvale::readSfntFaceTables(read, font.size(),
                                              (*offsets)[static_cast<std::size_t>(index)]);
    }
    if (!tables) {
        return std::nullopt;
    }
    return tables->nameTable;
}

// The font's own names (family, style, full, PostScript, typographic and
// WWS names): names, not statements about its use.
bool isOwnName(std::uint16_t nameId) {
    switch (nameId) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 16:
    case 17:
    case 21:
    case 22:
        return true;
    default:
        return false;
    }
}

// A letter of a script written with blanks between words: an ASCII letter
// or digit, or any byte of a character beyond ASCII (accented Latin, Cyrillic).
bool isWordByte(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// Whether `statement` stands in `text` as the words it is made of: a
// statement written with blanks does not begin or end inside a longer word
// (a mutation that glues "for" to "personal" has written another word). A
// statement of a script without blanks is found wherever it stands.
bool holdsAsWords(const std::string& text, const std::string& statement) {
    const bool spaced = !statement.empty() && static_cast<unsigned char>(statement.front()) < 0x80;
    for (std::size_t at = text.find(statement); at != std::string::npos;
         at = text.find(statement, at + 1)) {
        const std::size_t end = at + statement.size();
        if (!spaced ||
            ((at == 0 || !isWordByte(text[at - 1])) &&
             (end == text.size() || !isWordByte(text[end]) || !isWordByte(statement.back())))) {
            return true;
        }
    }
    return false;
}

// The first statement that must never be free that a record of the table holds.
const NeverFree* neverFreeStatementIn(const std::string& nameTable) {
    for (const quorvale::SfntNameRecord& record : quorvale::nameRecordsOf(nameTable)) {
        if (isOwnName(record.nameId)) {
            continue;
        }
        const std::optional<std::string> text = textOf(record);
        if (!text) {
            continue;
        }
        const std::string normalised = quorvale::normalisedForMatching(*text).text;
        for (const NeverFree& statement : neverFreeStatements()) {
            if (holdsAsWords(normalised, statement.normalised)) {
                return &statement;
            }
        }
    }
    return nullptr;
}

// The first of the font's own names that marks it as a demo, trial or
// personal-use copy by the rules' name markers, read as words.
std::optional<std::string> markedNameIn(const std::string& nameTable) {
    const quorvale::UseRules& rules = quorvale::builtInUseRules();
    for (const quorvale::SfntNameRecord& record : quorvale::nameRecordsOf(nameTable)) {
        if (!quorvale::isMarkedFontName(record.nameId)) {
            continue;
        }
        if (const std::optional<std::string> text = textOf(record);
            text && rules.nameMarkers.anyIn(quorvale::wordsOfFontName(*text))) {
            return text;
        }
    }
    return std::nullopt;
}

void abortWhenFreeDespiteAStatement(const std::string& font,
                                    const quorvale::FontFileReading& reading) {
    for (const quorvale::FontFace& face : reading.faces) {
        if (face.licence.verdict != quorvale::LicenceVerdict::Free) {
            continue;
        }
        const std::optional<std::string> nameTable = nameTableOf(font, face.index);
        if (!nameTable) {
            continue;
        }
        if (const std::optional<std::string> name = markedNameIn(*nameTable)) {
            std::fprintf(
                stderr, "face %ld is free (%s, \"%s\") although its name \"%s\" is marked\n",
                face.index, face.licence.spdx.c_str(), face.licence.basis.c_str(), name->c_str());
            std::abort();
        }
        if (const NeverFree* statement = neverFreeStatementIn(*nameTable)) {
            std::fprintf(stderr, "face %ld is free (%s, \"%s\") although it holds %s\n", face.index,
                         face.licence.spdx.c_str(), face.licence.basis.c_str(),
                         statement->id.c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const quorvale::FaceReader reader = quorvale::FaceReader::start().value();
    const std::string font =
        fontFrom(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const quorvale::FontFileReading reading = reader.readBytes(font);
    abortWhenFreeDespiteAStatement(font, reading);
    // A clear text of its own with `eexec` in it may have brought a damaged
    // encrypted part along (a crossover from a seed).
    const bool soundType1 =
        data[0] % 4 == 0 && data[0] / 4 >= 1 && data[0] / 4 <= 3 &&
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1).find("eexec") ==
            std::string_view::npos;
    abortWhenType1DiffersFromFreeType(reader, font, soundType1, reading);

    quorvale::FamilyCollector families;
    for (const quorvale::FontFace& face : reading.faces) {
        families.addFace("fuzz.ttf", face);
    }
    const quorvale::AuditReport report = quorvale::auditFonts(
        families.takeFamilies(std::locale::classic()), quorvale::LicenceDatabase::builtIn());
    for (const quorvale::NamedReportFormat& named : quorvale::kScanReportFormats) {
        (void)quorvale::formatScanReport({&report, nullptr, report.origin}, named.format);
    }
    return 0;
}
