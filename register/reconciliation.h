// SPDX-License-Identifier: MIT
#pragma once
// Whether the firm owns a licence for a font, for the use it is put to, on
// this machine, today: the one place that decides, for quorvale-scan's
// installed fonts, folders and name lists, for documents, and for the window.
//
// Only fonts that need a licence are reconciled; a free font is never given
// a state, so no wildcard over a whole collection can change a free font's
// standing.

#include "base/result.h"
#include "register/owned_licence.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::licences {

enum class OwnedState {
    Licensed,   // a licence in force covers it, for this use, on this machine
    Unlicensed, // no licence covers it (or the one that does has not started)
    Expired,    // the licence that covers it ended before today
    Expiring,   // in force, but ends within the warning window
    OutOfScope, // covered, but not for this use (a web font under a desktop licence)
    NoSeat,     // covered, but its seats are held by other machines or users
};

std::string_view ownedStateName(OwnedState state);

// One thing a font is put to that a licence must allow: any one of these
// uses allows it.
struct UseNeed {
    std::vector<Use> anyOf;
};

// Installed fonts and fonts in folders are used on the desktop.
std::vector<UseNeed> desktopUse();

// What a font in a document needs its licence to allow:
// - a web font, served to visitors of a page (@font-face): web;
// - a font embedded in the document, which goes wherever the document goes:
//   epub or app (a licence for embedding in e-books or applications);
// - a font the document names but does not carry: desktop, as installed.
std::vector<UseNeed> documentFontUse(bool webFont, bool embedded);

// Whether the licence allows every need.
bool allowsUses(const OwnedLicence& licence, const std::vector<UseNeed>& needs);

// Everything that identifies a font to a register.
struct FontIdentity {
    std::vector<std::string> familyNames; // every name, in every language
    std::vector<std::string> postScriptNames;
    std::vector<std::string> fileSha256s; // lower-case hex
};

// Whether one of the licence's covers names the font: names compare as the
// catalogue compares font names (ASCII letter case ignored), a pattern
// ending in '*' takes every name it begins.
bool licenceCovers(const OwnedLicence& licence, const FontIdentity& font);

// Where and when the audit runs.
struct AuditContext {
    std::chrono::year_month_day today;
    std::string machine;
    std::string user;
    int expiryWarningDays = 30;
};

// This machine, this user and today, unless the environment sets them for a
// test or a report made on behalf of another machine: QUORVALE_TODAY
// (YYYY-MM-DD), QUORVALE_MACHINE, QUORVALE_USER. A bad QUORVALE_TODAY is a
// failure, never silently today.
Result<AuditContext> auditContextOfThisMachine(int expiryWarningDays);

struct Reconciliation {
    OwnedState state = OwnedState::Unlicensed;
    const OwnedLicence* licence = nullptr; // the licence that decided; none when none covers
};

// The best standing among the licences that cover the font, in this order:
// licensed, expiring, no-seat, out-of-scope, expired, not yet started
// (unlicensed, with that licence), unlicensed. A licence is in force from
// its start to the end of its expiry day; it is expiring while its expiry
// day is at most expiryWarningDays away. Seat holders name machines for a
// licence counted by device, users for one counted by user, either
// otherwise; names compare ignoring ASCII letter case.
Reconciliation reconcile(const LicenceRegister& owned, const FontIdentity& font,
                         const std::vector<UseNeed>& needs, const AuditContext& context);

// Whether the register covers anything by file hash, so that files are
// hashed only when it does.
bool coversByFileHash(const LicenceRegister& owned);

} // namespace quorvale::licences
