// SPDX-License-Identifier: MIT
#include "rollup/office_rollup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <unordered_map>

namespace quorvale::rollup {
namespace {

using licences::LicenceRegister;
using licences::OwnedLicence;
using licences::SeatCount;

// What one licence brings to a font's seats.
struct LicenceTerms {
    SeatCount counts = SeatCount::Device;
    std::optional<int> seats;
    bool expired = false;
    std::string foundry;
};

// A font as the reports have it, before its seats are counted.
struct FontTally {
    std::string foundry;
    std::set<std::string> machines;
    std::set<std::string> users;
    std::map<std::string, int> states;
    std::map<std::string, LicenceTerms> licences;
};

const OwnedLicence* registered(const LicenceRegister* owned, const std::string& id) {
    if (owned == nullptr) {
        return nullptr;
    }
    for (const OwnedLicence& licence : owned->licences) {
        if (licence.id == id) {
            return &licence;
        }
    }
    return nullptr;
}

// The register, where it names the licence, knows better than a report made
// on one machine some time ago.
LicenceTerms termsOf(const ReportedFont& font, const LicenceRegister* owned,
                     std::string_view today) {
    LicenceTerms terms;
    terms.seats = font.seatsOwned;
    terms.counts = font.counts.value_or(SeatCount::Device);
    terms.expired = font.state == "expired";
    if (const OwnedLicence* licence = registered(owned, font.licence)) {
        terms.counts = licence->counts;
        terms.seats = licence->seats;
        terms.expired = licence->expires && *licence->expires < today;
        terms.foundry = licence->foundry;
    }
    return terms;
}

void tally(FontTally& font, const MachineReport& report, const ReportedFont& reported,
           const LicenceRegister* owned, std::string_view today) {
    if (font.foundry.empty()) {
        font.foundry = reported.foundry;
    }
    font.machines.insert(report.machine);
    font.users.insert(report.user);
    ++font.states[reported.state];
    if (!reported.licence.empty()) {
        const LicenceTerms terms = termsOf(reported, owned, today);
        auto [at, added] = font.licences.try_emplace(reported.licence, terms);
        // One machine that found the licence expired makes it expired.
        at->second.expired = at->second.expired || terms.expired;
    }
}

FontRollUp counted(const std::string& name, const FontTally& tally) {
    FontRollUp font;
    font.name = name;
    font.foundry = tally.foundry;
    font.machines.assign(tally.machines.begin(), tally.machines.end());
    font.users.assign(tally.users.begin(), tally.users.end());
    font.states = tally.states;
    bool countsUsers = false;
    bool countless = false;
    int owned = 0;
    for (const auto& [id, terms] : tally.licences) {
        font.licences.push_back(id);
        if (font.foundry.empty()) {
            font.foundry = terms.foundry;
        }
        if (terms.expired) {
            continue; // an expired licence holds no seats
        }
        countsUsers = countsUsers || terms.counts == SeatCount::User;
        countless = countless || terms.counts == SeatCount::Unlimited ||
                    terms.counts == SeatCount::Project || !terms.seats;
        owned += terms.seats.value_or(0);
    }
    font.seatsNeeded = static_cast<int>(countsUsers ? font.users.size() : font.machines.size());
    if (countless) {
        font.seatsOwned = std::nullopt;
        font.shortfall = 0;
    } else {
        font.seatsOwned = owned;
        font.shortfall = std::max(0, font.seatsNeeded - owned);
    }
    return font;
}

MachineRollUp machineOf(const MachineReport& report) {
    MachineRollUp machine{report.machine, report.user, report.time, {}};
    for (const ReportedFont& font : report.fonts) {
        if (font.state != "licensed") {
            machine.problems.push_back({font.name, font.state});
        }
    }
    std::sort(machine.problems.begin(), machine.problems.end(),
              [](const Problem& a, const Problem& b) { return a.font < b.font; });
    return machine;
}

// Of two reports of the same machine and user, the newer; the other is
// named as skipped.
std::vector<MachineReport> newestPerMachine(std::vector<MachineReport> reports,
                                            std::vector<SkippedReport>& skipped) {
    std::stable_sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        return std::tie(a.machine, a.user, b.time) < std::tie(b.machine, b.user, a.time);
    });
    std::vector<MachineReport> newest;
    for (MachineReport& report : reports) {
        if (!newest.empty() && newest.back().machine == report.machine &&
            newest.back().user == report.user) {
            skipped.push_back({report.source, "an older report of " + report.machine + " (" +
                                                  report.user + ") than " + newest.back().source});
            continue;
        }
        newest.push_back(std::move(report));
    }
    return newest;
}

} // namespace

int OfficeRollUp::totalShortfall() const {
    int total = 0;
    for (const FontRollUp& font : fonts) {
        total += font.shortfall;
    }
    return total;
}

bool OfficeRollUp::hasProblems() const {
    return std::any_of(machines.begin(), machines.end(),
                       [](const MachineRollUp& machine) { return !machine.problems.empty(); }) ||
           totalShortfall() > 0;
}

OfficeRollUp rollUp(std::vector<MachineReport> reports, const LicenceRegister* owned,
                    std::string_view today) {
    OfficeRollUp office;
    reports = newestPerMachine(std::move(reports), office.skipped);
    std::unordered_map<std::string, FontTally> tallies;
    office.machines.reserve(reports.size());
    for (const MachineReport& report : reports) {
        for (const ReportedFont& font : report.fonts) {
            tally(tallies[font.name], report, font, owned, today);
        }
        office.machines.push_back(machineOf(report));
    }
    office.fonts.reserve(tallies.size());
    for (const auto& [name, tally] : tallies) {
        office.fonts.push_back(counted(name, tally));
    }
    std::sort(office.fonts.begin(), office.fonts.end(),
              [](const FontRollUp& a, const FontRollUp& b) { return a.name < b.name; });
    return office;
}

Result<EarlierRollUp> readEarlierRollUp(std::string_view text) {
    using Json = nlohmann::json;
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return Failure{"not JSON"};
    }
    const bool ours = json.is_object() && json.contains("schema") &&
                      json["schema"].is_number_integer() && json.contains("fonts") &&
                      json["fonts"].is_array() && json.contains("machines");
    if (!ours) {
        return Failure{"not a roll-up of quorvale-scan rollup --format json"};
    }
    if (json["schema"].get<long long>() > kRollUpSchema) {
        return Failure{"a roll-up of a newer schema than this program reads"};
    }
    EarlierRollUp earlier;
    if (json.contains("generated") && json["generated"].is_string()) {
        earlier.generated = json["generated"].get<std::string>();
    }
    for (const Json& font : json["fonts"]) {
        if (!font.is_object() || !font.contains("name") || !font["name"].is_string()) {
            return Failure{"a font without a name"};
        }
        const auto shortfall = font.find("shortfall");
        earlier.shortfalls[font["name"].get<std::string>()] =
            shortfall != font.end() && shortfall->is_number_integer() ? shortfall->get<int>() : 0;
    }
    return earlier;
}

Changes changesSince(const EarlierRollUp& earlier, const OfficeRollUp& now) {
    Changes changes;
    changes.since = earlier.generated;
    std::set<std::string> present;
    for (const FontRollUp& font : now.fonts) {
        present.insert(font.name);
        const auto before = earlier.shortfalls.find(font.name);
        if (before == earlier.shortfalls.end()) {
            changes.newFonts.push_back(font.name);
        } else if (before->second != font.shortfall) {
            changes.shortfallChanged.push_back({font.name, before->second, font.shortfall});
        }
    }
    for (const auto& [name, shortfall] : earlier.shortfalls) {
        if (!present.contains(name)) {
            changes.goneFonts.push_back(name);
        }
    }
    return changes;
}

} // namespace quorvale::rollup
