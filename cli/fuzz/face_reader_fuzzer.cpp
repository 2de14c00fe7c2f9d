// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the face reader, and whatever it reads through
// the family grouping, the query and every report format, as a scan of a
// hostile font folder would. The first byte chooses how the rest is read:
// as a whole font file, or as the name table of a font (of a collection of a
// few faces, of a WOFF font) built around it, so that mutations reach the name-table
// handling directly with tables of up to 128 KB.

#include "catalogue/licence_database.h"
#include "cli/scan/audit_report.h"
#include "cli/scan/report_formats.h"
#include "fontfiles/face_reader.h"
#include "sfnt_builder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
        return std::string(rest);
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

    quorvale::FamilyCollector families;
    for (const quorvale::FontFace& face : reading.faces) {
        families.addFace("fuzz.ttf", face);
    }
    const quorvale::AuditReport report = quorvale::auditFonts(
        families.takeFamilies(std::locale::classic()), quorvale::LicenceDatabase::builtIn());
    for (const quorvale::NamedReportFormat& named : quorvale::kReportFormats) {
        (void)quorvale::formatReport(report, named.format);
    }
    return 0;
}
