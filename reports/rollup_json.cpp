// SPDX-License-Identifier: MIT
#include "reports/rollup_report.h"

#include <nlohmann/json.hpp>

namespace quorvale::rollup {
namespace {

using Json = nlohmann::ordered_json;

// Builds the whole roll-up as one JSON document in memory, then returns it as indented text ending
// in a line break. formatRollUpJson adds the top-level members in turn and has a helper make the
// object for each machine, each font and the optional changes. ordered_json keeps insertion order,
// so moving an assignment moves its member in the output.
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
    // Begun as an object so that a font without states gives {} and not null.
    Json states = Json::object();
    for (const auto& [state, count] : font.states) {
        states[state] = count;
    }
    // An unset seatsOwned is written as null, which keeps it apart from a known 0.
    return {{"name", font.name},
            {"machines", font.machines},
            {"users", font.users},
            {"seatsNeeded", font.seatsNeeded},
            {"seatsOwned", font.seatsOwned ? Json(*font.seatsOwned) : Json()},
            {"shortfall", font.shortfall},
            {"states", std::move(states)}};
}

Json changesJson(const Changes& changes) {
    Json shortfall = Json::array();
    for (const ShortfallChange& change : changes.shortfallChanged) {
        // Pairs that each start with a string become one object, such as {"name": "A", "was": 2,
        // "now": 5}.
        shortfall.push_back({{"name", change.font}, {"was", change.was}, {"now", change.now}});
    }
    return {{"since", changes.since},
            {"newFonts", changes.newFonts},
            {"goneFonts", changes.goneFonts},
            {"shortfallChanged", std::move(shortfall)}};
}

} // namespace

std::string formatRollUpJson(const OfficeRollUp& office) {
    Json out = Json::object();
    out["schema"] = kRollUpSchema;
    out["generated"] = office.generated;
    // Skipped reports are not counted: 3 machines and 1 skipped give 3.
    out["reports"] = office.machines.size();
    Json skipped = Json::array();
    for (const SkippedReport& report : office.skipped) {
        skipped.push_back({{"report", report.report}, {"reason", report.reason}});
    }
    out["skipped"] = std::move(skipped);
    Json machines = Json::array();
    for (const MachineRollUp& machine : office.machines) {
        machines.push_back(machineJson(machine));
    }
    out["machines"] = std::move(machines);
    Json fonts = Json::array();
    for (const FontRollUp& font : office.fonts) {
        fonts.push_back(fontJson(font));
    }
    out["fonts"] = std::move(fonts);
    // Without changes the member is absent, not null.
    if (office.changes) {
        out["changes"] = changesJson(*office.changes);
    }
    // Names come from other machines' reports as they were read; bytes that
    // are not UTF-8 are replaced rather than thrown on.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace quorvale::rollup
