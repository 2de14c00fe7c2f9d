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
void appendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out.append(i == 0 ? "" : ",").append(csvField(asOneLineField(fields[i])));
    }
    out.append("\r\n");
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
    std::string out;
    std::vector<std::string> header = {"name",        "foundry",    "machines",  "users",
                                       "seatsNeeded", "seatsOwned", "shortfall", "states"};
    if (office.changes) {
        header.emplace_back("change");
    }
    appendRow(out, header);
    for (const FontRollUp& font : office.fonts) {
        std::vector<std::string> row = {font.name,
                                        font.foundry,
                                        joined(font.machines),
                                        joined(font.users),
                                        std::to_string(font.seatsNeeded),
                                        font.seatsOwned ? std::to_string(*font.seatsOwned)
                                                        : std::string("unlimited"),
                                        std::to_string(font.shortfall),
                                        statesField(font.states)};
        if (office.changes) {
            row.push_back(changeOf(*office.changes, font.name));
        }
        appendRow(out, row);
    }
    // A font gone since the earlier roll-up has no row of its own otherwise.
    if (office.changes) {
        for (const std::string& gone : office.changes->goneFonts) {
            appendRow(out, {gone, "", "", "", "0", "", "0", "", "gone"});
        }
    }
    return out;
}

} // namespace quorvale::rollup
