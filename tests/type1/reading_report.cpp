// SPDX-License-Identifier: MIT
#include "reading_report.h"

#include "audit/audit_report.h"
#include "audit/scanned_font.h"
#include "catalogue/licence_database.h"
#include "reports/scan_report.h"

#include <locale>

namespace quorvale::test {
namespace {

// Turns one font reading into a single string so that two readings can be compared as text.
// reportOfReading runs over the faces once, writing each one's fields and handing it to the family
// collector; the problems follow, then the collected families are audited and their JSON is put in
// front of that text.
std::string fieldsOf(const FontFace& face) {
    std::string fields = "face " + std::to_string(face.index) + ":";
    for (const std::string& name : face.familyNames) {
        fields += " family [" + name + "]";
    }
    const FaceEvidence& evidence = face.evidence;
    // Brackets make an empty field or stray spaces visible. An absent fsType prints none, distinct
    // from a stored 0; of the design only its presence is told.
    fields += " full [" + face.fullName + "] postscript [" + face.postScriptName + "] copyright [" +
              evidence.copyright + "] manufacturer [" + evidence.manufacturer + "] vendor [" +
              evidence.vendorId + "] description [" + evidence.licenceDescription + "] url [" +
              evidence.licenceUrl + "] fsType [" +
              (evidence.fsType ? std::to_string(*evidence.fsType) : "none") + "] design [" +
              (evidence.design ? "yes" : "none") + "]\n";
    return fields;
}

} // namespace

std::string reportOfReading(const FontFileReading& reading, const std::string& file) {
    FamilyCollector families;
    std::string text;
    for (const FontFace& face : reading.faces) {
        text += fieldsOf(face);
        families.addFace(file, face);
    }
    for (const std::string& problem : reading.problems) {
        text += "problem: " + problem + "\n";
    }
    const AuditReport report =
        auditFonts(families.takeFamilies(std::locale::classic()), LicenceDatabase::builtIn());
    return formatJson(ReportOrigin{}, &report, nullptr) + "\n" + text;
}

} // namespace quorvale::test
