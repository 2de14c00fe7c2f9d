// Feeds arbitrary bytes to the face reader as a font file, and whatever it
// reads through the family grouping, the query and every report format, as
// a scan of a hostile font folder would.

#include "catalogue/licence_database.h"
#include "cli/scan/audit_report.h"
#include "cli/scan/report_formats.h"
#include "fontfiles/face_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quorvale::FaceReader reader;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quorvale::FontFileReading reading = reader.readBytes(bytes);

    quorvale::FamilyCollector families;
    for (const quorvale::FontFace& face : reading.faces) {
        families.addFace("fuzz.ttf", face);
    }
    const quorvale::AuditReport report =
        quorvale::auditFonts(families.takeFamilies(), quorvale::LicenceDatabase::builtIn());
    for (const quorvale::NamedReportFormat& named : quorvale::kReportFormats) {
        (void)quorvale::formatReport(report, named.format);
    }
    return 0;
}
