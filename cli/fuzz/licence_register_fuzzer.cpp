// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to both licence register readers, TOML and CSV, and
// any register either accepts through reconciliation and every report
// format, as `--licences` would.

#include "audit/owned_licences.h"
#include "register/licence_register.h"
#include "reports/font_report.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace quorvale;

AuditedFont auditedFont(std::string name, std::string postScriptName, Place place) {
    AuditedFont audited;
    audited.font.family.name = std::move(name);
    audited.font.family.otherNames = {"方正兰亭黑"};
    FaceSource face;
    face.file = "fonts/a.ttf";
    face.postScriptName = std::move(postScriptName);
    face.licence.verdict = LicenceVerdict::Restricted;
    audited.font.faces.push_back(face);
    audited.place = place;
    return audited;
}

void reconcileAndReport(const licences::LicenceRegister& owned) {
    AuditReport report;
    report.fonts.push_back(auditedFont("Arial", "ArialMT", Place::Licensed));
    report.fonts.push_back(auditedFont("FZ Demo", "FZLTHJW--GB1-0", Place::Unlisted));
    report.fonts.push_back(auditedFont("Free Sans", "FreeSans", Place::Free));
    for (const int year : {1970, 2027, 9999}) {
        const licences::AuditContext context{std::chrono::year_month_day{std::chrono::year{year},
                                                                         std::chrono::month{6},
                                                                         std::chrono::day{30}},
                                             "design-01", "alice", 30};
        for (const bool web : {false, true}) {
            AuditReport each = report;
            reconcileWithRegister(
                each, owned, licences::documentFontUse(web, false), context, true,
                [](const std::string&) -> std::optional<std::string> {
                    return "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
                });
            for (const NamedReportFormat& named : kReportFormats) {
                (void)formatReport(each, named.format);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto owned = licences::parseLicenceRegisterToml(text, "licences.toml")) {
        reconcileAndReport(*owned);
    }
    if (const auto owned = licences::parseLicenceRegisterCsv(text, "licences.csv")) {
        reconcileAndReport(*owned);
    }
    return 0;
}
