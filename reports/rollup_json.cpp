// SPDX-License-Identifier: MIT
#include "register/licence_register.h"
#include "reports/rollup_report.h"

#include <nlohmann/json.hpp>

namespace quorvale::rollup {
namespace {

using Json = nlohmann::ordered_json;

Json textOrNull(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

Json actionJson(const Action& action) {
    Json out = {{"action", actionName(action.kind)}, {"licence", textOrNull(action.licence)},
                {"fonts", textOrNull(action.font)},  {"seats", action.seats},
                {"order", textOrNull(action.order)}, {"date", textOrNull(action.date)},
                {"machines", action.machines}};
    if (!action.detail.empty()) {
        out["detail"] = action.detail;
    }
    return out;
}

Json machineJson(const MachineRollUp& machine) {
    Json problems = Json::array();
    for (const Problem& problem : machine.problems) {
        problems.push_back({{"font", problem.font}, {"state", problem.state}});
    }
    return {{"machine", machine.machine},
            {"user", machine.user},
            {"time", machine.time},
            {"problems", std::move(problems)}};
}

Json fontJson(const FontRollUp& font) {
    Json states = Json::object();
    for (const auto& [state, count] : font.states) {
        states[state] = count;
    }
    return {{"name", font.name},
            {"otherNames", font.otherNames},
            {"answerFrom", font.fromDatabase ? "database" : "files"},
            {"foundry", textOrNull(font.foundry)},
            {"machines", font.machines},
            {"users", font.users},
            {"seatsNeeded", font.seatsNeeded},
            {"seatsOwned", font.seatsOwned ? Json(*font.seatsOwned) : Json()},
            {"shortfall", font.shortfall},
            {"states", std::move(states)},
            {"licences", font.licences}};
}

std::string_view standingName(LicenceStanding standing) {
    switch (standing) {
    case LicenceStanding::InForce:
        return "in-force";
    case LicenceStanding::Expiring:
        return "expiring";
    case LicenceStanding::Expired:
        return "expired";
    case LicenceStanding::NotStarted:
        break;
    }
    return "not-started";
}

// What the firm recorded of the licence, as the register has it.
Json licenceJson(const LicenceRollUp& licence) {
    const licences::OwnedLicence& terms = licence.terms;
    return {{"id", terms.id},
            {"foundry", textOrNull(terms.foundry)},
            {"product", textOrNull(terms.product)},
            {"standing", standingName(licence.standing)},
            {"desktopUse", licence.allowsDesktop},
            {"counts", licences::seatCountName(terms.counts)},
            {"seats", terms.seats ? Json(*terms.seats) : Json()},
            {"holders", licence.holders},
            {"short", licence.shortOf},
            {"machines", licence.machines},
            {"fonts", licence.fonts},
            {"starts", terms.starts ? Json(*terms.starts) : Json()},
            {"expires", terms.expires ? Json(*terms.expires) : Json()},
            {"order", textOrNull(terms.order)},
            {"invoice", textOrNull(terms.invoice)},
            {"supplier", textOrNull(terms.supplier)},
            {"cost", textOrNull(terms.cost)},
            {"currency", textOrNull(terms.currency)},
            {"autoRenews", terms.autoRenews ? Json(*terms.autoRenews) : Json()},
            {"noticeDays", terms.noticeDays ? Json(*terms.noticeDays) : Json()},
            {"department", textOrNull(terms.department)},
            {"location", textOrNull(terms.location)},
            {"document", textOrNull(terms.documentPath)}};
}

Json changesJson(const Changes& changes) {
    Json shortfall = Json::array();
    for (const ShortfallChange& change : changes.shortfallChanged) {
        shortfall.push_back({{"name", change.font}, {"was", change.was}, {"now", change.now}});
    }
    return {{"since", changes.since},
            {"newFonts", changes.newFonts},
            {"goneFonts", changes.goneFonts},
            {"shortfallChanged", std::move(shortfall)}};
}

Json reportJson(const SkippedReport& report) {
    return {{"report", report.report}, {"reason", report.reason}};
}

} // namespace

namespace {

// The roll-up of a large office names each of a thousand machines under
// every font it has: tens of megabytes laid out one name a line. So each
// member of the top level is a line of its own, and each element of its
// lists (an action, a machine, a font, a licence) one line: a diff still
// shows what changed, and no tree of the whole document is built.
class LineWriter {
public:
    void member(std::string_view key, const Json& value) {
        open(key);
        out_ += dumped(value);
    }

    template <class Items, class ToJson>
    void lines(std::string_view key, const Items& items, ToJson toJson) {
        open(key);
        if (items.empty()) {
            out_ += "[]";
            return;
        }
        const char* separator = "[\n    ";
        for (const auto& item : items) {
            out_ += separator;
            out_ += dumped(toJson(item));
            separator = ",\n    ";
        }
        out_ += "\n  ]";
    }

    std::string finish() && {
        out_ += "\n}\n";
        return std::move(out_);
    }

private:
    void open(std::string_view key) {
        out_ += out_.empty() ? "{\n  " : ",\n  ";
        out_ += dumped(Json(key));
        out_ += ": ";
    }

    // Names come from other machines' reports as they were read; bytes that
    // are not UTF-8 are replaced rather than thrown on.
    static std::string dumped(const Json& value) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    std::string out_;
};

} // namespace

std::string formatRollUpJson(const OfficeRollUp& office) {
    LineWriter out;
    out.member("schema", kRollUpSchema);
    out.member("generated", office.generated);
    out.member("reports", office.machines.size());
    out.member("register", office.withRegister);
    out.member("seatsShort", office.totalShortfall());
    out.lines("actions", office.actions, actionJson);
    out.lines("skipped", office.skipped, reportJson);
    out.lines("superseded", office.superseded, reportJson);
    out.lines("machines", office.machines, machineJson);
    out.lines("fonts", office.fonts, fontJson);
    out.lines("licences", office.licences, licenceJson);
    if (office.changes) {
        out.member("changes", changesJson(*office.changes));
    }
    return std::move(out).finish();
}

} // namespace quorvale::rollup
