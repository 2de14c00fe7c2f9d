// SPDX-License-Identifier: MIT
#include "audit/machine_report_schema.h"
#include "audit/package_evidence.h"
#include "documents/document_kind.h"
#include "register/licence_register.h"
#include "reports/document_report_uses.h"
#include "reports/font_report.h"
#include "reports/report_json_text.h"
#include "reports/scan_report.h"

#include <nlohmann/json.hpp>

namespace quorvale {
namespace {

using Json = nlohmann::ordered_json;

Json textOrNull(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

Json evidenceJson(const FaceEvidence& evidence) {
    Json out = Json::object();
    out["copyright"] = textOrNull(evidence.copyright);
    out["manufacturer"] = textOrNull(evidence.manufacturer);
    out["vendorId"] = textOrNull(evidence.vendorId);
    out["licenceDescription"] = textOrNull(evidence.licenceDescription);
    out["licenceUrl"] = textOrNull(evidence.licenceUrl);
    out["fsType"] = evidence.fsType ? Json(*evidence.fsType) : Json();
    out["embedding"] = evidence.fsType ? Json(embeddingDescription(*evidence.fsType)) : Json();
    return out;
}

Json licenceJson(const DeclaredLicence& licence) {
    Json out = Json::object();
    out["verdict"] = verdictName(licence.verdict);
    out["spdx"] = textOrNull(licence.spdx);
    out["basis"] = textOrNull(licence.basis);
    out["source"] = textOrNull(std::string(sourceName(licence.source)));
    // Only where they say something, so that a plain verdict reads as before.
    if (!licence.reason.empty()) {
        out["reason"] = licence.reason;
    }
    if (!licence.otherBasis.empty()) {
        out["otherBasis"] = licence.otherBasis;
    }
    if (licence.note == LicenceNote::OwnStatement) {
        out["ownStatement"] = true;
    }
    return out;
}

// The package's word beside the file's own, in the same shape.
Json packageJson(const std::optional<PackageLicence>& package) {
    if (!package) {
        return Json();
    }
    Json out = Json::object();
    out["verdict"] = verdictName(package->verdict);
    out["spdx"] = textOrNull(package->spdx);
    out["basis"] = textOrNull(package->licenceName);
    out["source"] = "package";
    out["package"] = package->package;
    out["section"] = textOrNull(package->section);
    out["reason"] = textOrNull(package->reason);
    return out;
}

Json answerJson(const std::optional<LicenceAnswer>& answer) {
    if (!answer) {
        return Json();
    }
    Json out = Json::object();
    out["verdict"] = verdictName(answer->verdict);
    out["spdx"] = answer->spdx;
    out["from"] = textOrNull(std::string(answerSourceName(answer->source)));
    out["reason"] = textOrNull(answer->reason);
    out["sentence"] = textOrNull(answer->sentence);
    return out;
}

Json facesJson(const std::vector<FaceSource>& faces) {
    Json out = Json::array();
    for (const FaceSource& face : faces) {
        out.push_back({{"file", face.file},
                       {"index", face.index},
                       {"fullName", textOrNull(face.fullName)},
                       {"postScriptName", textOrNull(face.postScriptName)},
                       {"embeddedLicence", licenceJson(face.licence)},
                       {"packageLicence", packageJson(face.package)}});
    }
    return out;
}

// For a font that needs a licence, the free fonts that can replace it;
// null for the others. `installed` is null when the installed fonts could
// not be listed.
Json alternativesJson(const AuditedFont& audited) {
    if (audited.place != Place::Licensed) {
        return Json();
    }
    Json out = Json::array();
    for (const OfferedAlternative& alternative : audited.alternatives.offered) {
        const FreeFont& font = alternative.font;
        out.push_back({{"name", font.name},
                       {"otherNames", font.otherNames},
                       {"spdx", font.spdx},
                       {"installed", alternative.installed ? Json(*alternative.installed) : Json()},
                       {"package", textOrNull(font.package)},
                       {"page", textOrNull(font.page)},
                       {"metricCompatible", alternative.metricCompatible}});
    }
    return out;
}

// Where a font that needs a licence stands with the licences owned; null for
// the fonts that need none.
Json ownedJson(const std::optional<OwnedStanding>& owned) {
    if (!owned) {
        return Json();
    }
    Json out = Json::object();
    out["state"] = licences::ownedStateName(owned->state);
    out["licence"] = owned->licence ? Json(*owned->licence) : Json();
    out["expires"] = owned->expires ? Json(*owned->expires) : Json();
    Json seats = Json::object();
    seats["owned"] = owned->seats ? Json(*owned->seats) : Json();
    seats["counts"] = owned->counts ? Json(licences::seatCountName(*owned->counts)) : Json();
    seats["holders"] = owned->holders;
    out["seats"] = std::move(seats);
    return out;
}

Json fontJson(const AuditedFont& audited, bool reconciled) {
    const ScannedFont& font = audited.font;
    Json out = Json::object();
    out["name"] = font.family.name;
    out["otherNames"] = font.family.otherNames;
    out["place"] = placeName(audited.place);
    out["status"] = textOrNull(audited.status);
    out["row"] = audited.row ? Json(*audited.row) : Json();
    out["record"] = textOrNull(audited.recordName);
    out["files"] = font.files;
    out["faces"] = facesJson(font.faces);
    out["evidence"] = font.evidence ? evidenceJson(*font.evidence) : Json();
    out["embeddedLicence"] = font.declaredLicence ? licenceJson(*font.declaredLicence) : Json();
    out["packageLicence"] = packageJson(packageLicenceOf(font));
    out["licence"] = answerJson(licenceAnswerOf(font));
    out["maker"] = font.maker ? Json(font.maker->name) : Json();
    out["alternatives"] = alternativesJson(audited);
    if (reconciled) {
        out["ownedLicence"] = ownedJson(audited.owned);
    }
    return out;
}

Json problemsJson(const std::vector<FontProblem>& problems) {
    Json out = Json::array();
    for (const FontProblem& problem : problems) {
        Json entry = {{"code", problemCode(problem.code)}};
        if (!problem.reason.empty()) {
            entry["reason"] = problem.reason;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

Json documentFontJson(const AuditedDocumentFont& audited, bool reconciled,
                      std::optional<documents::DocumentFormat> format) {
    const documents::DocumentFont& font = audited.font;
    const ScannedFont& scanned = audited.audited.font;
    Json out = Json::object();
    out["name"] = font.name;
    // Every other name the font was looked up by: the document's and those
    // inside its program.
    out["otherNames"] = scanned.family.otherNames;
    out["embedded"] = font.embedded;
    out["subset"] = font.subset;
    out["type"] = font.type;
    out["webFont"] = font.webFont;
    out["pages"] = font.pages.empty() ? Json() : Json(font.pages);
    // The pages it draws text on, where the drawing was read: a font listed
    // on a page need not be drawn there ([] when it is drawn nowhere).
    out["drawnOnPages"] = font.drawnOnPages ? Json(*font.drawnOnPages) : Json();
    out["invisibleOnPages"] = font.invisibleOnPages;
    // Given only where the document says so, so that other documents'
    // reports keep their shape.
    if (!font.aliases.empty()) {
        out["shownAs"] = font.aliases; // display names, not looked up
    }
    if (!font.files.empty()) {
        out["files"] = font.files; // the parts holding its programs
    }
    if (!font.used) {
        out["used"] = false; // carried, but no text uses it
    }
    addFontUseMembers(out, font);
    out["status"] = textOrNull(audited.audited.status);
    out["record"] = textOrNull(audited.audited.recordName);
    out["embeddedLicence"] = audited.programRead && scanned.declaredLicence
                                 ? licenceJson(*scanned.declaredLicence)
                                 : Json();
    out["embedding"] = Json();
    if (const std::optional<std::uint16_t> fsType = audited.fsType()) {
        const bool stated = !audited.installedPermission || audited.installedPermission->stated;
        out["embedding"] = Json{
            {"fsType", stated ? Json(*fsType) : Json()},
            {"description", stated ? embeddingDescription(*fsType) : std::string("none stated")}};
        // Where the permission was read: the embedded program, or the
        // installed font of its name when the program has none.
        out["embedding"]["from"] =
            audited.installedPermission ? Json(audited.installedPermission->file) : Json();
    }
    // The name the document gives it, when its program is another font.
    out["documentName"] = audited.documentName ? Json(*audited.documentName) : Json();
    out["licence"] = answerJson(licenceAnswerOf(scanned));
    out["maker"] = scanned.maker ? Json(scanned.maker->name) : Json();
    out["problems"] = problemsJson(audited.problems);
    // What each problem stands in the way of, and what to do about it.
    for (std::size_t i = 0; i < audited.problems.size(); ++i) {
        out["problems"][i]["kind"] = problemKindName(problemKind(audited.problems[i].code, format));
        out["problems"][i]["whatToDo"] = problemAdvice(audited.problems[i], audited, format);
    }
    out["alternatives"] = alternativesJson(audited.audited);
    if (reconciled) {
        out["ownedLicence"] = ownedJson(audited.audited.owned);
    }
    return out;
}

Json documentJson(const AuditedDocument& document) {
    Json out = Json::object();
    out["path"] = document.path;
    out["format"] = document.format ? Json(documents::formatName(*document.format)) : Json();
    out["pages"] = document.pageCount ? Json(*document.pageCount) : Json();
    Json fonts = Json::array();
    for (const AuditedDocumentFont& font : document.fonts) {
        fonts.push_back(documentFontJson(font, document.reconciled, document.format));
    }
    out["fonts"] = std::move(fonts);
    out["problems"] = problemsJson(document.problems);
    // Whether it can be sent as it is: the fonts to fix first, by the most
    // pressing kind of their problems (the parts that could not be read
    // count as licence problems).
    const SendAnswer answer = sendAnswerOf(document);
    out["canBeSent"] = document.opened && answer.toFix() == 0;
    out["toFix"] = answer.toFix();
    out["licenceProblems"] = answer.licenceProblems;
    out["outputProblems"] = answer.outputProblems;
    out["notes"] = answer.notes;
    return out;
}

} // namespace

namespace {

// Names reach here validated, but a system font list could still hand over
// bytes that are not UTF-8: replace them rather than throw.
std::string dumped(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Appends `value` as dump(2) sets it `depth` levels down: every line after
// the first indented by two blanks a level. (A string's line breaks are
// escaped, so each line break of the dump is the layout's own.) Names, paths
// and licence texts reach here as read, and are made safe here.
void appendAtDepth(std::string& out, Json value, int depth) {
    makeTextSafe(value);
    const std::string text = dumped(value);
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        out.append(text, start, end + 1 - start);
        out += indent;
        start = end + 1;
    }
    out.append(text, start);
}

// The report's top level, written as dump(2) would write the whole, one
// member at a time: a report of thousands of fonts never exists as one
// document in memory beside its text.
class TopLevelWriter {
public:
    TopLevelWriter() : out_("{") {}

    void member(std::string_view key, Json value) {
        openMember(key);
        appendAtDepth(out_, std::move(value), 1);
    }

    template <typename Items, typename ToJson>
    void arrayMember(std::string_view key, const Items& items, ToJson&& toJson) {
        openMember(key);
        if (items.empty()) {
            out_ += "[]";
            return;
        }
        out_ += "[";
        bool first = true;
        for (const auto& item : items) {
            out_ += first ? "\n    " : ",\n    ";
            first = false;
            appendAtDepth(out_, Json(toJson(item)), 2);
        }
        out_ += "\n  ]";
    }

    std::string finish() && {
        out_ += members_ == 0 ? "}\n" : "\n}\n";
        return std::move(out_);
    }

private:
    void openMember(std::string_view key) {
        out_ += members_++ == 0 ? "\n  " : ",\n  ";
        out_ += dumped(Json(key));
        out_ += ": ";
    }

    std::string out_;
    std::size_t members_ = 0;
};

} // namespace

std::string formatJson(const ReportOrigin& origin, const AuditReport* report,
                       const std::vector<AuditedDocument>* documents) {
    TopLevelWriter out;
    // Which machine, user and time the report is from, for an office's
    // roll-up of many.
    out.member("schema", kMachineReportSchema);
    out.member("machine", origin.machine);
    out.member("user", origin.user);
    out.member("generated", origin.generated);
    if (report) {
        out.member("licensed", report->lists.licensed);
        out.member("free", report->lists.free);
        out.arrayMember("fonts", report->fonts, [&](const AuditedFont& font) {
            return fontJson(font, report->reconciled);
        });
    }
    if (documents) {
        out.arrayMember("documents", *documents, documentJson);
    }
    return std::move(out).finish();
}

std::string formatJson(const AuditReport& report) {
    return formatJson(report.origin, &report, nullptr);
}

} // namespace quorvale
