// SPDX-License-Identifier: MIT
#include "rollup/office_rollup.h"

#include "base/translation.h"
#include "catalogue/font_name_forms.h"
#include "catalogue/licence_database.h"
#include "rollup/seat_pools.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <unordered_map>

namespace quorvale::rollup {
namespace {

using licences::LicenceRegister;

// The rows of the roll-up: a font the database knows is its record's row,
// whichever of the record's names its machine matched (宋体 from a list of
// names, SimSun from a file); any other font is the row of its name as the
// catalogue folds names.
class FontRows {
public:
    std::size_t rowOf(const ReportedFont& reported) {
        // Most machines share most fonts: a font's names seen before are
        // that row at once, without folding them again.
        const FontNames* names = reported.names.get();
        if (const auto seen = seen_.find(names); seen != seen_.end()) {
            return seen->second;
        }
        const std::size_t row = newRowOf(*names);
        seen_.emplace(names, row);
        kept_.push_back(reported.names);
        return row;
    }

    std::vector<FontRow>& rows() { return rows_; }

private:
    std::size_t newRowOf(const FontNames& font) {
        const auto [key, record] = keyOf(font);
        const auto [at, added] = index_.try_emplace(key, rows_.size());
        if (added) {
            FontRow& row = rows_.emplace_back();
            row.name = record.empty() ? font.name : record;
            row.fromDatabase = font.fromDatabase;
            firstNames_.push_back(record.empty() ? std::string() : firstNameOf(record));
        }
        FontRow& row = rows_[at->second];
        const std::string& shown = record.empty() ? font.name : record;
        // Under the record's first name when its machines matched both.
        if (shown != row.name) {
            if (shown == firstNames_[at->second]) {
                row.otherNames.insert(row.name);
                row.name = shown;
            } else {
                row.otherNames.insert(shown);
            }
        }
        if (row.foundry.empty()) {
            row.foundry = font.foundry;
        }
        addName(row, font.name);
        for (const std::string& name : font.otherNames) {
            addName(row, name);
        }
        if (!record.empty()) {
            addName(row, record);
        }
        return at->second;
    }

    std::pair<std::string, std::string> keyOf(const FontNames& font) const {
        if (font.fromDatabase && !font.record.empty()) {
            if (const auto found = LicenceDatabase::builtIn().findByName(font.record)) {
                return {"#" + std::to_string(found->row), std::string(found->name)};
            }
        }
        return {compactFontName(font.name), {}};
    }

    static std::string firstNameOf(const std::string& record) {
        const auto found = LicenceDatabase::builtIn().findByName(record);
        return found ? LicenceDatabase::builtIn().record(found->row).firstName : std::string();
    }

    static void addName(FontRow& row, const std::string& name) {
        if (std::find(row.names.begin(), row.names.end(), name) == row.names.end() &&
            row.names.size() < 4 * kMostOtherNames) {
            row.names.push_back(name);
        }
    }

    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_map<const FontNames*, std::size_t> seen_;
    std::vector<std::shared_ptr<const FontNames>> kept_; // so that no address seen is reused
    std::vector<FontRow> rows_;
    std::vector<std::string> firstNames_;
};

MachineRollUp machineOf(const MachineReport& report) {
    MachineRollUp machine{report.machine, report.user, report.time, {}};
    for (const ReportedFont& font : report.fonts) {
        if (font.state != "licensed") {
            machine.problems.push_back({font.name(), font.state});
        }
    }
    std::sort(machine.problems.begin(), machine.problems.end(),
              [](const Problem& a, const Problem& b) { return a.font < b.font; });
    return machine;
}

// Of two reports of the same machine and user, the newer (by the time each
// says it was made); the other is superseded.
std::vector<MachineReport> newestPerMachine(std::vector<MachineReport> reports,
                                            std::vector<SkippedReport>& superseded) {
    std::stable_sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        return std::tie(a.machine, a.user, b.time) < std::tie(b.machine, b.user, a.time);
    });
    std::vector<MachineReport> newest;
    for (MachineReport& report : reports) {
        if (!newest.empty() && newest.back().machine == report.machine &&
            newest.back().user == report.user) {
            superseded.push_back(
                {report.source, inEnglish("an older report of {0} ({1}) than {2}", report.machine,
                                          report.user, newest.back().source)});
            continue;
        }
        newest.push_back(std::move(report));
    }
    return newest;
}

int urgency(Action::Kind kind) {
    return static_cast<int>(kind);
}

void sortActions(std::vector<Action>& actions) {
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
        if (a.kind != b.kind) {
            return urgency(a.kind) < urgency(b.kind);
        }
        if (a.kind == Action::Kind::RenewBy) {
            return a.date < b.date;
        }
        return std::tie(b.seats, a.licence, a.font) < std::tie(a.seats, b.licence, b.font);
    });
}

} // namespace

std::string_view actionName(Action::Kind kind) {
    switch (kind) {
    case Action::Kind::BuySeats:
        return "buy-seats";
    case Action::Kind::RenewExpired:
        return "renew-expired";
    case Action::Kind::AwaitStart:
        return "await-start";
    case Action::Kind::MoveIntoScope:
        return "move-into-scope";
    case Action::Kind::FixReport:
        return "fix-report";
    case Action::Kind::RenewBy:
        return "renew-by";
    case Action::Kind::FixDocument:
        break;
    }
    return "fix-document";
}

std::int64_t OfficeRollUp::totalShortfall() const {
    std::int64_t total = 0;
    for (const Action& action : actions) {
        if (action.kind == Action::Kind::BuySeats || action.kind == Action::Kind::RenewExpired ||
            action.kind == Action::Kind::AwaitStart || action.kind == Action::Kind::MoveIntoScope) {
            total += action.seats;
        }
    }
    return total;
}

bool OfficeRollUp::hasProblems() const {
    return std::any_of(machines.begin(), machines.end(),
                       [](const MachineRollUp& machine) { return !machine.problems.empty(); }) ||
           totalShortfall() > 0;
}

OfficeRollUp rollUp(std::vector<MachineReport> reports, const LicenceRegister* owned,
                    std::string_view today, std::vector<SkippedReport> unread) {
    OfficeRollUp office;
    office.withRegister = owned != nullptr;
    office.skipped = std::move(unread);
    reports = newestPerMachine(std::move(reports), office.superseded);
    FontRows rows;
    People people;
    std::unordered_map<std::string, std::uint32_t> userIndex;
    std::vector<MachineUses> uses;
    uses.reserve(reports.size());
    office.machines.reserve(reports.size());
    for (const MachineReport& report : reports) {
        // Reports come by machine: a machine's index is that of its name.
        if (people.machines.empty() || people.machines.back() != report.machine) {
            people.machines.push_back(report.machine);
        }
        const auto machineAt = static_cast<std::uint32_t>(people.machines.size() - 1);
        const auto [user, added] =
            userIndex.try_emplace(report.user, static_cast<std::uint32_t>(people.users.size()));
        if (added) {
            people.users.push_back(report.user);
        }
        MachineUses& machine = uses.emplace_back(MachineUses{machineAt, user->second, {}});
        machine.uses.reserve(report.fonts.size());
        for (const ReportedFont& font : report.fonts) {
            const std::size_t at = rows.rowOf(font);
            FontRow& row = rows.rows()[at];
            if (row.machines.empty() || row.machines.back() != machineAt) {
                row.machines.push_back(machineAt);
            }
            row.users.push_back(user->second);
            ++row.states[font.state];
            machine.uses.push_back({at, font.licence});
        }
        office.machines.push_back(machineOf(report));
    }
    countSeats(rows.rows(), people, uses, owned, today, office);
    std::sort(office.fonts.begin(), office.fonts.end(),
              [](const FontRollUp& a, const FontRollUp& b) { return a.name < b.name; });
    for (const SkippedReport& skipped : office.skipped) {
        office.actions.push_back({Action::Kind::FixReport,
                                  {},
                                  {},
                                  0,
                                  {},
                                  {},
                                  {},
                                  inEnglish("{0}: {1}", skipped.report, skipped.reason)});
    }
    if (owned != nullptr) {
        for (const std::string& problem : owned->documentProblems) {
            office.actions.push_back({Action::Kind::FixDocument, {}, {}, 0, {}, {}, {}, problem});
        }
    }
    sortActions(office.actions);
    return office;
}

Result<EarlierRollUp> readEarlierRollUp(std::string_view text) {
    using Json = nlohmann::json;
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return Failure{inEnglish("not JSON")};
    }
    const bool ours = json.is_object() && json.contains("schema") &&
                      json["schema"].is_number_integer() && json.contains("fonts") &&
                      json["fonts"].is_array() && json.contains("machines");
    if (!ours) {
        return Failure{inEnglish("not a roll-up of quorvale-scan rollup --format json")};
    }
    if (json["schema"].get<long long>() > kRollUpSchema) {
        return Failure{inEnglish("a roll-up of a newer schema than this program reads")};
    }
    EarlierRollUp earlier;
    if (json.contains("generated") && json["generated"].is_string()) {
        earlier.generated = json["generated"].get<std::string>();
    }
    for (const Json& font : json["fonts"]) {
        if (!font.is_object() || !font.contains("name") || !font["name"].is_string()) {
            return Failure{inEnglish("a font without a name")};
        }
        const auto shortfall = font.find("shortfall");
        earlier.shortfalls[font["name"].get<std::string>()] =
            shortfall != font.end() && shortfall->is_number_integer()
                ? shortfall->get<std::int64_t>()
                : 0;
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
