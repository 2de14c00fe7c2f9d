// SPDX-License-Identifier: MIT
#include "reports/report_owned.h"

#include "register/licence_register.h"
#include "reports/csv_row.h"
#include "text/display_width.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {

std::string ownedStandingText(const OwnedStanding& owned) {
    std::string text(licences::ownedStateName(owned.state));
    if (!owned.licence) {
        return text;
    }
    // The register's text goes out as read, made safe for a terminal.
    text += ": " + asOneLineField(*owned.licence);
    if (owned.expires) {
        text += "; expires " + *owned.expires;
    }
    if (owned.seats) {
        text += "; " + std::to_string(*owned.seats) + (*owned.seats == 1 ? " seat" : " seats");
        if (owned.counts) {
            text += " by " + std::string(licences::seatCountName(*owned.counts));
        }
    } else {
        text += "; unlimited seats";
    }
    for (std::size_t i = 0; i < owned.holders.size(); ++i) {
        text += (i == 0 ? ": " : ", ") + asOneLineField(owned.holders[i]);
    }
    return text;
}

std::vector<std::string> ownedCsvHeader() {
    return {"owned_state", "owned_licence", "owned_expires", "owned_seats", "owned_holders"};
}

// Where a font that needs a licence stands with the licences owned; empty
// cells for the fonts that need none.
std::vector<std::string> ownedCsvCells(const std::optional<OwnedStanding>& owned) {
    if (!owned) {
        return {"", "", "", "", ""};
    }
    return {std::string(licences::ownedStateName(owned->state)),
            asOneLineText(owned->licence.value_or("")), owned->expires.value_or(""),
            owned->seats ? std::to_string(*owned->seats) : "",
            asOneLineText(joinedValues(owned->holders))};
}

std::string ownedLicencesSection(const AuditReport& report, TextLayout layout) {
    if (!report.reconciled) {
        return {};
    }
    std::size_t count = 0;
    std::size_t nameColumns = 0;
    for (const AuditedFont& audited : report.fonts) {
        if (audited.owned) {
            ++count;
            nameColumns =
                std::max(nameColumns, displayWidth(asOneLineField(audited.font.family.name)));
        }
    }
    std::string out =
        "\nLicences owned for the fonts that need one (" + std::to_string(count) + "):\n";
    for (const AuditedFont& audited : report.fonts) {
        if (!audited.owned) {
            continue;
        }
        const std::string name = asOneLineField(audited.font.family.name);
        out += name;
        if (layout == TextLayout::Columns) {
            out.append(nameColumns - displayWidth(name) + 2, ' ');
        } else {
            out += " | ";
        }
        out += ownedStandingText(*audited.owned) + "\n";
    }
    return out;
}

} // namespace quorvale
