// SPDX-License-Identifier: MIT
#include "cli/scan/report_owned.h"

#include "register/licence_register.h"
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
    text += ": " + withControlCharactersReplaced(*owned.licence);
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
        text += (i == 0 ? ": " : ", ") + withControlCharactersReplaced(owned.holders[i]);
    }
    return text;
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
            nameColumns = std::max(nameColumns, displayWidth(audited.font.family.name));
        }
    }
    std::string out =
        "\nLicences owned for the fonts that need one (" + std::to_string(count) + "):\n";
    for (const AuditedFont& audited : report.fonts) {
        if (!audited.owned) {
            continue;
        }
        const std::string& name = audited.font.family.name;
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
