// SPDX-License-Identifier: MIT
#include "register/reconciliation.h"

#include "base/this_machine.h"
#include "base/translation.h"
#include "register/licence_checks.h"
#include "text/name_folding.h"

#include <algorithm>
#include <cstdlib>

namespace quorvale::licences {
namespace {

using std::chrono::sys_days;

// Dates in a register were checked as it was read.
sys_days dayOf(const std::string& date) {
    const int year = std::atoi(date.substr(0, 4).c_str());
    const auto month = static_cast<unsigned>(std::atoi(date.substr(5, 2).c_str()));
    const auto day = static_cast<unsigned>(std::atoi(date.substr(8, 2).c_str()));
    return sys_days{std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                                std::chrono::day{day}}};
}

bool nameMatches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*') {
        const std::string_view prefix(pattern.data(), pattern.size() - 1);
        return name.size() >= prefix.size() &&
               equalIgnoringAsciiCase(std::string_view(name).substr(0, prefix.size()), prefix);
    }
    return equalIgnoringAsciiCase(pattern, name);
}

bool anyNameMatches(const std::string& pattern, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return nameMatches(pattern, name); });
}

bool holdsSeat(const OwnedLicence& licence, const AuditContext& context) {
    if (licence.holders.empty()) {
        return true;
    }
    const bool byMachine = licence.counts != SeatCount::User;
    const bool byUser = licence.counts != SeatCount::Device;
    return std::any_of(licence.holders.begin(), licence.holders.end(), [&](const std::string& h) {
        return (byMachine && !context.machine.empty() &&
                equalIgnoringAsciiCase(h, context.machine)) ||
               (byUser && !context.user.empty() && equalIgnoringAsciiCase(h, context.user));
    });
}

// Lower is better; the not-yet-started licence ranks just above none.
enum class Standing { Licensed, Expiring, NoSeat, OutOfScope, Expired, NotStarted, None };

Standing standingUnder(const OwnedLicence& licence, const std::vector<UseNeed>& needs,
                       const AuditContext& context) {
    const sys_days today{context.today};
    if (licence.starts && today < dayOf(*licence.starts)) {
        return Standing::NotStarted;
    }
    if (licence.expires && dayOf(*licence.expires) < today) {
        return Standing::Expired;
    }
    if (!allowsUses(licence, needs)) {
        return Standing::OutOfScope;
    }
    if (!holdsSeat(licence, context)) {
        return Standing::NoSeat;
    }
    if (licence.expires &&
        dayOf(*licence.expires) - today <= std::chrono::days{context.expiryWarningDays}) {
        return Standing::Expiring;
    }
    return Standing::Licensed;
}

OwnedState stateOf(Standing standing) {
    switch (standing) {
    case Standing::Licensed:
        return OwnedState::Licensed;
    case Standing::Expiring:
        return OwnedState::Expiring;
    case Standing::NoSeat:
        return OwnedState::NoSeat;
    case Standing::OutOfScope:
        return OwnedState::OutOfScope;
    case Standing::Expired:
        return OwnedState::Expired;
    case Standing::NotStarted:
    case Standing::None:
        break;
    }
    return OwnedState::Unlicensed;
}

std::string environmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

} // namespace

std::string_view ownedStateName(OwnedState state) {
    switch (state) {
    case OwnedState::Licensed:
        return "licensed";
    case OwnedState::Unlicensed:
        break;
    case OwnedState::Expired:
        return "expired";
    case OwnedState::Expiring:
        return "expiring";
    case OwnedState::OutOfScope:
        return "out-of-scope";
    case OwnedState::NoSeat:
        return "no-seat";
    }
    return "unlicensed";
}

std::vector<UseNeed> desktopUse() {
    return {UseNeed{{Use::Desktop}}};
}

std::vector<UseNeed> documentFontUse(bool webFont, bool embedded) {
    if (webFont) {
        return {UseNeed{{Use::Web}}};
    }
    if (embedded) {
        return {UseNeed{{Use::Epub, Use::App}}};
    }
    return desktopUse();
}

bool allowsUses(const OwnedLicence& licence, const std::vector<UseNeed>& needs) {
    return std::all_of(needs.begin(), needs.end(), [&](const UseNeed& need) {
        return std::any_of(need.anyOf.begin(), need.anyOf.end(), [&](Use use) {
            return std::find(licence.uses.begin(), licence.uses.end(), use) != licence.uses.end();
        });
    });
}

bool licenceCovers(const OwnedLicence& licence, const FontIdentity& font) {
    return std::any_of(licence.covers.begin(), licence.covers.end(), [&](const Coverage& cover) {
        switch (cover.kind) {
        case Coverage::Kind::Family:
            return anyNameMatches(cover.pattern, font.familyNames);
        case Coverage::Kind::PostScriptName:
            return anyNameMatches(cover.pattern, font.postScriptNames);
        case Coverage::Kind::FileSha256:
            break;
        }
        return std::find(font.fileSha256s.begin(), font.fileSha256s.end(), cover.pattern) !=
               font.fileSha256s.end();
    });
}

Result<AuditContext> auditContextOfThisMachine(int expiryWarningDays) {
    AuditContext context;
    context.expiryWarningDays = expiryWarningDays;
    context.machine = environmentOr("QUORVALE_MACHINE", thisMachineName());
    context.user = environmentOr("QUORVALE_USER", thisUserName());
    const std::string today = environmentOr("QUORVALE_TODAY", "");
    if (today.empty()) {
        context.today = localToday();
        return context;
    }
    const Result<std::string> date = checkedDateText(today);
    if (!date) {
        return Failure{inEnglish("{0}: {1}", "QUORVALE_TODAY", date.error())};
    }
    context.today = std::chrono::year_month_day{dayOf(*date)};
    return context;
}

Reconciliation reconcile(const LicenceRegister& owned, const FontIdentity& font,
                         const std::vector<UseNeed>& needs, const AuditContext& context) {
    Standing best = Standing::None;
    const OwnedLicence* decided = nullptr;
    for (const OwnedLicence& licence : owned.licences) {
        if (!licenceCovers(licence, font)) {
            continue;
        }
        const Standing standing = standingUnder(licence, needs, context);
        if (standing < best) {
            best = standing;
            decided = &licence;
        }
    }
    return {stateOf(best), decided};
}

bool coversByFileHash(const LicenceRegister& owned) {
    return std::any_of(owned.licences.begin(), owned.licences.end(), [](const OwnedLicence& l) {
        return std::any_of(l.covers.begin(), l.covers.end(), [](const Coverage& cover) {
            return cover.kind == Coverage::Kind::FileSha256;
        });
    });
}

} // namespace quorvale::licences
