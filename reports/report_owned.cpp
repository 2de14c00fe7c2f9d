// SPDX-License-Identifier: MIT
#include "reports/report_owned.h"

#include "base/translation.h"
#include "register/licence_register.h"
#include "reports/csv_row.h"
#include "text/display_width.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {

namespace {

// The words of the register and the reconciliation, as JSON and CSV keep
// them, for the text report in the reader's words.
[[maybe_unused]] constexpr const char* kRegisterWords[] = {
    NC_("owned state", "licensed"),       NC_("owned state", "unlicensed"),
    NC_("owned state", "expired"),        NC_("owned state", "expiring"),
    NC_("owned state", "out-of-scope"),   NC_("owned state", "no-seat"),
    NC_("seats counted by", "device"),    NC_("seats counted by", "user"),
    NC_("seats counted by", "unlimited"), NC_("seats counted by", "project")};

// `context` and `word` together must match an entry the catalogues know. The words arrive at run
// time, so kRegisterWords marks them; a new state or way of counting seats needs an entry there to
// be translated.
std::string inWords(std::string_view context, std::string_view word) {
    return std::string(translatedMessage(messageLanguage(), context, word));
}

} // namespace

std::string ownedStandingText(const OwnedStanding& owned) {
    const std::string state = inWords("owned state", licences::ownedStateName(owned.state));
    // Without a licence the state is the whole text; expiry, seats and holders are not looked at.
    if (!owned.licence) {
        return state;
    }
    // The register's text goes out as read, made safe for a terminal.
    std::string text = tr("{0}: {1}", state, asOneLineField(*owned.licence));
    if (owned.expires) {
        text = tr("{0}; expires {1}", text, *owned.expires);
    }
    // Three cases: a number with what it counts, a number alone, and no number, which reads as
    // unlimited seats whatever `counts` holds.
    if (owned.seats && owned.counts) {
        const std::string counts =
            inWords("seats counted by", licences::seatCountName(*owned.counts));
        // One seat has a message of its own, as the noun changes: 1 gives "1 seat by device", 5
        // gives "5 seats by device".
        text = *owned.seats == 1 ? tr("{0}; 1 seat by {1}", text, counts)
                                 : tr("{0}; {1} seats by {2}", text, *owned.seats, counts);
    } else if (owned.seats) {
        text =
            *owned.seats == 1 ? tr("{0}; 1 seat", text) : tr("{0}; {1} seats", text, *owned.seats);
    } else {
        text = tr("{0}; unlimited seats", text);
    }
    for (std::size_t i = 0; i < owned.holders.size(); ++i) {
        // The first holder follows a colon and the rest follow commas: "5 seats by device:
        // design-01, design-02".
        text = i == 0 ? tr("{0}: {1}", text, asOneLineField(owned.holders[i]))
                      : tr("{0}, {1}", text, asOneLineField(owned.holders[i]));
    }
    return text;
}

std::vector<std::string> ownedCsvHeader() {
    // The order must match the cells ownedCsvCells returns, as nothing but position ties a cell to
    // its name.
    return {"owned_state", "owned_licence", "owned_expires", "owned_seats", "owned_holders"};
}

// Where a font that needs a licence stands with the licences owned; empty
// cells for the fonts that need none.
std::vector<std::string> ownedCsvCells(const std::optional<OwnedStanding>& owned) {
    if (!owned) {
        // Five empty cells, one for each header name, keep any columns that follow in place.
        return {"", "", "", "", ""};
    }
    // The state goes out as the register's own word, not through inWords, so it is the same in
    // every language. Unset seats leave an empty cell, where ownedStandingText says "unlimited
    // seats" for a named licence.
    return {std::string(licences::ownedStateName(owned->state)),
            asOneLineText(owned->licence.value_or("")), owned->expires.value_or(""),
            owned->seats ? std::to_string(*owned->seats) : "",
            asOneLineText(joinedValues(owned->holders))};
}

std::string ownedLicencesSection(const AuditReport& report, TextLayout layout) {
    // A report that was not reconciled has no section at all; a reconciled one with no such font
    // still gets the heading, with 0.
    if (!report.reconciled) {
        return {};
    }
    std::size_t count = 0;
    std::size_t nameColumns = 0;
    // A first pass finds the count for the heading and the widest name, both needed before the
    // first line is written. It measures the name as printed, after asOneLineField, since that can
    // change its width.
    for (const AuditedFont& audited : report.fonts) {
        if (audited.owned) {
            ++count;
            nameColumns =
                std::max(nameColumns, displayWidth(asOneLineField(audited.font.family.name)));
        }
    }
    std::string out = tr("\nLicences owned for the fonts that need one ({0}):\n", count);
    for (const AuditedFont& audited : report.fonts) {
        if (!audited.owned) {
            continue;
        }
        const std::string name = asOneLineField(audited.font.family.name);
        out += name;
        if (layout == TextLayout::Columns) {
            // The subtraction is unsigned, but nameColumns is the largest width among these same
            // names, so it cannot wrap. With a longest name of 10 columns, a name of 4 gets 10 - 4
            // + 2 = 8 spaces, and every standing starts after column 12.
            out.append(nameColumns - displayWidth(name) + 2, ' ');
        } else {
            out += " | ";
        }
        out += ownedStandingText(*audited.owned) + "\n";
    }
    return out;
}

} // namespace quorvale
