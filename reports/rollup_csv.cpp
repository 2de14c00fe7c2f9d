// SPDX-License-Identifier: MIT
#include "reports/rollup_report.h"
#include "text/csv_field.h"
#include "text/text_encoding.h"

namespace quorvale::rollup {
namespace {

std::string joined(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& value : values) {
        out.append(out.empty() ? "" : "; ").append(value);
    }
    return out;
}

// "licensed 2; unlicensed 1"
std::string statesField(const std::map<std::string, int>& states) {
    std::vector<std::string> parts;
    for (const auto& [state, count] : states) {
        parts.push_back(state + " " + std::to_string(count));
    }
    return joined(parts);
}

// The machines' reports are outside input: a control character in a name
// they give must not reach the spreadsheet or terminal that shows the row.
void appendRow(std::string& out, std::vector<std::string> fields) {
    for (std::string& field : fields) {
        field = asOneLineField(field);
    }
    appendCsvRow(out, fields);
}

// With --since, what changed for the font: "new", or "shortfall 1 -> 3".
std::string changeOf(const Changes& changes, const std::string& font) {
    for (const std::string& name : changes.newFonts) {
        if (name == font) {
            return "new";
        }
    }
    for (const ShortfallChange& change : changes.shortfallChanged) {
        if (change.font == font) {
            return "shortfall " + std::to_string(change.was) + " -> " + std::to_string(change.now);
        }
    }
    return {};
}

} // namespace

std::string formatRollUpCsv(const OfficeRollUp& office) {
    // One table a spreadsheet opens as it is: the actions first, most
    // urgent on top, then a row per font; the first column says which.
    std::string out;
    std::vector<std::string> header = {
        "row",         "action",     "licence",    "order",      "date",    "seats",
        "machines",    "name",       "otherNames", "answerFrom", "foundry", "users",
        "seatsNeeded", "seatsOwned", "shortfall",  "states",     "detail"};
    if (office.changes) {
        header.emplace_back("change");
    }
    const std::size_t columns = header.size();
    appendRow(out, header);
    for (const Action& action : office.actions) {
        std::vector<std::string> row = {"action",
                                        std::string(actionName(action.kind)),
                                        action.licence,
                                        action.order,
                                        action.date,
                                        std::to_string(action.seats),
                                        joined(action.machines),
                                        action.font};
        row.resize(columns);
        row[16] = action.detail;
        appendRow(out, row);
    }
    for (const FontRollUp& font : office.fonts) {
        std::vector<std::string> row = {"font",
                                        "",
                                        joined(font.licences),
                                        "",
                                        "",
                                        "",
                                        joined(font.machines),
                                        font.name,
                                        joined(font.otherNames),
                                        font.fromDatabase ? "database" : "files",
                                        font.foundry,
                                        joined(font.users),
                                        std::to_string(font.seatsNeeded),
                                        font.seatsOwned ? std::to_string(*font.seatsOwned)
                                                        : std::string("unlimited"),
                                        std::to_string(font.shortfall),
                                        statesField(font.states),
                                        ""};
        if (office.changes) {
            row.push_back(changeOf(*office.changes, font.name));
        }
        appendRow(out, row);
    }
    // A font gone since the earlier roll-up has no row of its own otherwise.
    if (office.changes) {
        for (const std::string& gone : office.changes->goneFonts) {
            std::vector<std::string> row(columns);
            row[0] = "font";
            row[7] = gone;
            row[12] = "0";
            row[14] = "0";
            row[columns - 1] = "gone";
            appendRow(out, row);
        }
    }
    return out;
}

} // namespace quorvale::rollup
