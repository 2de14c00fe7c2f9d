// SPDX-License-Identifier: MIT
#include "rollup/seat_pools.h"

#include "register/reconciliation.h"
#include "text/name_folding.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

namespace quorvale::rollup {
namespace {

using licences::LicenceRegister;
using licences::OwnedLicence;
using licences::SeatCount;

// Why a licence that covers a font gives a machine no seat.
enum class Unusable { None, Expired, NotStarted, OutOfScope, NotAHolder };

// Reads the date by fixed positions: year at 0, month at 5, day at 8, so "2025-03-09" gives 2025,
// 3 and 9. The separators are not looked at, and the text must be long enough to hold all three
// parts. Each part is copied to a string because atoi needs a terminated one.
std::chrono::sys_days dayOf(std::string_view date) {
    const auto number = [&](std::size_t at, std::size_t length) {
        return std::atoi(std::string(date.substr(at, length)).c_str());
    };
    return std::chrono::sys_days{std::chrono::year_month_day{
        std::chrono::year{number(0, 4)}, std::chrono::month{static_cast<unsigned>(number(5, 2))},
        std::chrono::day{static_cast<unsigned>(number(8, 2))}}};
}

// Compares dates as text, which gives calendar order only while they are written year first with
// zero-padded parts. The start is tested before the expiry, so a licence not yet begun is
// NotStarted whatever its end.
LicenceStanding standingOf(const OwnedLicence& licence, std::string_view today) {
    if (licence.starts && std::string_view(*licence.starts) > today) {
        return LicenceStanding::NotStarted;
    }
    // Strictly earlier, so a licence is still in force on the day it expires.
    if (licence.expires && std::string_view(*licence.expires) < today) {
        return LicenceStanding::Expired;
    }
    // Expired dates have returned above, so the difference is zero or more days here. A licence
    // without an expiry date skips this and stays InForce.
    if (licence.expires &&
        dayOf(*licence.expires) - dayOf(today) <= std::chrono::days{kRenewalWarningDays}) {
        return LicenceStanding::Expiring;
    }
    return LicenceStanding::InForce;
}

// A licence without a seat number is treated like an unlimited one. Such a licence covers fonts
// without anyone being entered as holding a seat.
bool countless(const OwnedLicence& licence) {
    return licence.counts == SeatCount::Unlimited || licence.counts == SeatCount::Project ||
           !licence.seats;
}

// Who takes a seat: a machine or a user, by index, the user's with the high
// bit set.
using SeatKey = std::uint64_t;
// Machine and user indices are 32 bits wide, so bit 32 is free to tell them apart: machine 3 is
// key 3, user 3 is key 4294967299. Both kinds can then share one set without colliding.
constexpr SeatKey kUserKey = SeatKey{1} << 32;

// The register's licences and what this roll-up does with each.
struct Pool {
    // Points into the register's own list, so the register must outlive the pool and its list must
    // not change meanwhile.
    const OwnedLicence* licence;
    LicenceStanding standing;
    bool allowsDesktop;
    std::set<SeatKey> holders; // holding one of its seats
    std::set<SeatKey> shortOf; // needing one and having none
    // Kept apart from shortOf because one user short of a seat may be short on several machines:
    // that is one key but several machines.
    std::set<std::uint32_t> shortMachines;
    // Machines with a font this licence is a candidate for, whether or not they got a seat. The
    // fonts concerned are in rows.
    std::set<std::uint32_t> machines;
    std::set<std::size_t> rows;

    bool inForce() const {
        return standing == LicenceStanding::InForce || standing == LicenceStanding::Expiring;
    }
    // Compares distinct holders with the seats owned: with 5 seats and 4 holders one more fits,
    // with 5 holders none does.
    bool hasSeatLeft() const {
        return countless(*licence) ||
               static_cast<std::int64_t>(holders.size()) < licence->seats.value_or(0);
    }
};

// Who takes a seat: the machine for a licence counted by device, the user
// for one counted by user; none is needed for one without a count.
SeatKey seatKey(const OwnedLicence& licence, const MachineUses& machine) {
    return licence.counts == SeatCount::User ? kUserKey | machine.user : machine.machine;
}

// Undoes seatKey: the high bit chooses the list of names, and clearing it gives back the index.
const std::string& keyName(SeatKey key, const People& people) {
    return (key & kUserKey) != 0 ? people.users[key & ~kUserKey] : people.machines[key];
}

// A licence that names no holders is open to everyone. Otherwise a licence counted by user matches
// user names only, one counted by device matches machine names only, and one counted in another
// way matches either.
bool isHolder(const OwnedLicence& licence, const MachineUses& machine, const People& people) {
    if (licence.holders.empty()) {
        return true;
    }
    const bool byMachine = licence.counts != SeatCount::User;
    const bool byUser = licence.counts != SeatCount::Device;
    return std::any_of(licence.holders.begin(), licence.holders.end(), [&](const std::string& h) {
        return (byMachine && equalIgnoringAsciiCase(h, people.machines[machine.machine])) ||
               (byUser && equalIgnoringAsciiCase(h, people.users[machine.user]));
    });
}

// Gives the first obstacle in a fixed order. An expired licence that is also out of scope is
// reported as Expired, and markShort chooses the action from that answer.
Unusable unusable(const Pool& pool, const MachineUses& machine, const People& people) {
    if (pool.standing == LicenceStanding::NotStarted) {
        return Unusable::NotStarted;
    }
    if (pool.standing == LicenceStanding::Expired) {
        return Unusable::Expired;
    }
    if (!pool.allowsDesktop) {
        return Unusable::OutOfScope;
    }
    if (!isHolder(*pool.licence, machine, people)) {
        return Unusable::NotAHolder;
    }
    return Unusable::None;
}

// What is short where no licence gives a seat: under a licence that would
// (renew it, await it, bring the use into scope), or under the font.
struct Blocked {
    Action::Kind kind;
    std::size_t pool;                    // for a licence; none for a font no licence covers
    std::vector<SeatKey> keys;           // each as often as met
    std::vector<std::uint32_t> machines; // each as often as met
};

// Takes its list by value, so sorting leaves the caller's order alone. Keys 5, 2, 5 give 2.
std::size_t distinct(std::vector<SeatKey> keys) {
    std::sort(keys.begin(), keys.end());
    return static_cast<std::size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
}

// Built once, then given each machine through count, then read out by finish. Seats go to machines
// in the order they are counted, so an earlier machine can take the last seat of a licence. Rows
// and licences are referred to by index throughout, so neither list may be reordered while the
// counter lives.
class SeatCounter {
public:
    SeatCounter(const std::vector<FontRow>& rows, const People& people,
                const LicenceRegister* owned, std::string_view today)
        : rows_(rows), people_(people), rowShort_(rows.size()) {
        if (owned != nullptr) {
            for (const OwnedLicence& licence : owned->licences) {
                // A pool's index is its licence's place in the register. Ties and the choice of
                // where to file a shortage rest on that order.
                pools_.push_back({&licence,
                                  standingOf(licence, today),
                                  licences::allowsUses(licence, licences::desktopUse()),
                                  {},
                                  {},
                                  {},
                                  {},
                                  {}});
            }
        }
        // Sized even without a register, so that count finds an empty list for each row and treats
        // the font as having no licence.
        covering_.resize(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const licences::FontIdentity identity{rows[r].names, rows[r].names, {}};
            for (std::size_t p = 0; p < pools_.size(); ++p) {
                if (licences::licenceCovers(*pools_[p].licence, identity)) {
                    covering_[r].push_back(p);
                }
            }
        }
    }

    // Gathers the candidate licences for each font, then alternates between covering what costs
    // nothing and taking one more seat, until all fonts are covered or no seat can be had. What
    // remains is recorded as short.
    void count(const MachineUses& machine) {
        // Each font's licences on this machine: those whose covers name it,
        // and the one its machine found (it may cover by file or PostScript
        // name, which the report does not carry), if the register has it.
        std::map<std::size_t, std::vector<std::size_t>> candidates;
        for (const FontUse& use : machine.uses) {
            const std::optional<std::size_t> named = poolNamed(use.licence);
            if (covering_[use.row].empty() && !named) {
                markShort(machine, use.row, {}); // no licence at all: most fonts of an office
                continue;
            }
            std::vector<std::size_t>& pools = candidates[use.row];
            pools.insert(pools.end(), covering_[use.row].begin(), covering_[use.row].end());
            if (named) {
                pools.push_back(*named);
                // Remembered for fontOf, which would otherwise miss a licence that the row's names
                // do not lead to.
                namedByMachines_[use.row].insert(*named);
            }
            // The named licence is often among the covering ones too, and a row can occur twice in
            // the uses. Covering 0 and 2 with 2 named gives 0, 2, 2, which becomes 0, 2; without
            // this, bestPool would count a font twice for one licence.
            std::sort(pools.begin(), pools.end());
            pools.erase(std::unique(pools.begin(), pools.end()), pools.end());
        }
        std::set<std::size_t> uncovered;
        for (const auto& [row, pools] : candidates) {
            uncovered.insert(row);
            for (const std::size_t p : pools) {
                // Entered for each candidate, before any seat is given, so that a licence appears
                // in the roll-up even when it is expired or has run out.
                pools_[p].machines.insert(machine.machine);
                pools_[p].rows.insert(row);
            }
        }
        // Each pass that takes a seat also covers at least one font on the next coverFree, because
        // bestPool counts only usable licences of fonts still uncovered. The set therefore shrinks
        // and the loop ends.
        while (!uncovered.empty()) {
            coverFree(machine, candidates, uncovered);
            if (uncovered.empty()) {
                break;
            }
            const std::optional<std::size_t> best = bestPool(machine, candidates, uncovered);
            if (!best) {
                break;
            }
            // Only the seat is taken here; the fonts it covers leave the set in the next
            // coverFree. If licence 0 covers font A and licence 1 covers A, B and C, one seat of
            // licence 1 clears all three and licence 0 spends nothing.
            pools_[*best].holders.insert(seatKey(*pools_[*best].licence, machine));
        }
        for (const std::size_t row : uncovered) {
            markShort(machine, row, candidates[row]);
        }
    }

    // To be called once all machines are counted. Licences that no counted machine has a font for
    // are left out.
    void finish(OfficeRollUp& office) const {
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            office.fonts.push_back(fontOf(r));
        }
        for (const Pool& pool : pools_) {
            if (!pool.machines.empty()) {
                office.licences.push_back(licenceOf(pool));
            }
        }
        addActions(office);
    }

private:
    // An id the register does not have gives nothing, just like an empty one, so the font then
    // depends on its covering licences alone. If ids repeat, the first in the register is taken.
    std::optional<std::size_t> poolNamed(const std::string& id) const {
        if (id.empty()) {
            return std::nullopt;
        }
        for (std::size_t p = 0; p < pools_.size(); ++p) {
            if (pools_[p].licence->id == id) {
                return p;
            }
        }
        return std::nullopt;
    }

    // Fonts already covered at no cost: by a licence without a count, or
    // by one whose seat this machine (or user) already holds.
    void coverFree(const MachineUses& machine,
                   const std::map<std::size_t, std::vector<std::size_t>>& candidates,
                   std::set<std::size_t>& uncovered) const {
        std::erase_if(uncovered, [&](std::size_t row) {
            const std::vector<std::size_t>& pools = candidates.at(row);
            return std::any_of(pools.begin(), pools.end(), [&](std::size_t p) {
                const Pool& pool = pools_[p];
                // For a licence counted by user the key is the same on each of that user's
                // machines, so a second machine needs no second seat.
                return unusable(pool, machine, people_) == Unusable::None &&
                       (countless(*pool.licence) ||
                        pool.holders.contains(seatKey(*pool.licence, machine)));
            });
        });
    }

    // The usable licence with a seat left that covers most of the fonts
    // still uncovered; of equals, the first in the register.
    std::optional<std::size_t>
    bestPool(const MachineUses& machine,
             const std::map<std::size_t, std::vector<std::size_t>>& candidates,
             const std::set<std::size_t>& uncovered) const {
        // Ordered by licence index, which together with the strict comparison below keeps the
        // earliest of equals: counts of 2, 3 and 3 for licences 0, 1 and 4 choose licence 1.
        std::map<std::size_t, int> covered;
        for (const std::size_t row : uncovered) {
            for (const std::size_t p : candidates.at(row)) {
                if (unusable(pools_[p], machine, people_) == Unusable::None &&
                    pools_[p].hasSeatLeft()) {
                    ++covered[p];
                }
            }
        }
        std::optional<std::size_t> best;
        for (const auto& [p, count] : covered) {
            if (!best || count > covered.at(*best)) {
                best = p;
            }
        }
        return best;
    }

    // Files a missing seat in one place only, so that a font with several candidate licences does
    // not ask for a seat under each of them.
    void markShort(const MachineUses& machine, std::size_t row,
                   const std::vector<std::size_t>& pools) {
        // A licence that could give a seat but has none left.
        for (const std::size_t p : pools) {
            const Unusable why = unusable(pools_[p], machine, people_);
            // None means usable but out of seats, since count has already tried to take one.
            // NotAHolder is filed the same way: the licence is in force and in scope, but this
            // machine or user is not among its holders.
            if (why == Unusable::None || why == Unusable::NotAHolder) {
                Pool& pool = pools_[p];
                const SeatKey key = seatKey(*pool.licence, machine);
                pool.shortOf.insert(key);
                pool.shortMachines.insert(machine.machine);
                rowShort_[row].push_back(key);
                return;
            }
        }
        // Otherwise the first that would, by what stops it.
        for (const std::size_t p : pools) {
            // Only Expired, NotStarted and OutOfScope can reach this point, as the loop above
            // returns for the others. The last case therefore stands for OutOfScope, and only the
            // first licence is looked at.
            const Unusable why = unusable(pools_[p], machine, people_);
            const Action::Kind kind = why == Unusable::Expired      ? Action::Kind::RenewExpired
                                      : why == Unusable::NotStarted ? Action::Kind::AwaitStart
                                                                    : Action::Kind::MoveIntoScope;
            block(kind, p, seatKey(*pools_[p].licence, machine), machine, row);
            return;
        }
        // With no licence to say what is counted, the machine takes the seat. Row 0 is filed at
        // the largest index, row 1 one below it.
        block(Action::Kind::BuySeats, kNoPool - row, machine.machine, machine, row);
    }

    void block(Action::Kind kind, std::size_t pool, SeatKey key, const MachineUses& machine,
               std::size_t row) {
        // An existing entry is kept as it is and only added to. Its kind still fits, because the
        // standing and scope of a licence do not change during the count.
        Blocked& blocked = blocked_.try_emplace(pool, Blocked{kind, pool, {}, {}}).first->second;
        blocked.keys.push_back(key);
        blocked.machines.push_back(machine.machine);
        rowShort_[row].push_back(key);
    }

    FontRollUp fontOf(std::size_t r) const {
        const FontRow& row = rows_[r];
        FontRollUp font;
        font.name = row.name;
        font.otherNames.assign(row.otherNames.begin(), row.otherNames.end());
        font.foundry = row.foundry;
        font.fromDatabase = row.fromDatabase;
        font.machines = namesOf(row.machines, people_.machines);
        font.users = namesOf(row.users, people_.users);
        font.states = row.states;
        bool countsUsers = false;
        bool anyCountless = false;
        std::int64_t owned = 0;
        // A set, so a licence that both covers the font by name and was named by a machine is
        // listed and its seats added once.
        std::set<std::size_t> covering(covering_[r].begin(), covering_[r].end());
        if (const auto named = namedByMachines_.find(r); named != namedByMachines_.end()) {
            covering.insert(named->second.begin(), named->second.end());
        }
        for (const std::size_t p : covering) {
            const Pool& pool = pools_[p];
            font.licences.push_back(pool.licence->id);
            // The reports' foundry has priority; failing that, the first of these licences that
            // states one supplies it.
            if (font.foundry.empty()) {
                font.foundry = pool.licence->foundry;
            }
            if (!pool.inForce() || !pool.allowsDesktop) {
                continue; // owns no seats today, for this use
            }
            countsUsers = countsUsers || pool.licence->counts == SeatCount::User;
            anyCountless = anyCountless || countless(*pool.licence);
            owned += pool.licence->seats.value_or(0);
        }
        // One usable licence counted by user is enough to count the need in users. With 3 machines
        // shared by 2 users the need is 2, otherwise 3.
        font.seatsNeeded =
            static_cast<std::int64_t>(countsUsers ? row.users.size() : row.machines.size());
        // Left unset when a usable licence has no count, as a sum would then mean nothing. A font
        // without usable licences gets 0.
        if (!anyCountless) {
            font.seatsOwned = owned;
        }
        // The same key is recorded again for each machine where a user goes short, so distinct
        // keys are counted, not entries.
        font.shortfall = static_cast<std::int64_t>(distinct(rowShort_[r]));
        return font;
    }

    LicenceRollUp licenceOf(const Pool& pool) const {
        LicenceRollUp out;
        out.terms = *pool.licence;
        out.standing = pool.standing;
        out.allowsDesktop = pool.allowsDesktop;
        for (const std::size_t row : pool.rows) {
            out.fonts.push_back(rows_[row].name);
        }
        std::sort(out.fonts.begin(), out.fonts.end());
        for (const SeatKey key : pool.holders) {
            out.holders.push_back(keyName(key, people_));
        }
        for (const SeatKey key : pool.shortOf) {
            out.shortOf.push_back(keyName(key, people_));
        }
        // The sets are ordered by key, with machines before users, so the names need sorting of
        // their own.
        std::sort(out.holders.begin(), out.holders.end());
        std::sort(out.shortOf.begin(), out.shortOf.end());
        out.machines = namesOf(pool.machines, people_.machines);
        return out;
    }

    // The names of the indices, sorted, each once.
    template <class Indices>
    static std::vector<std::string> namesOf(const Indices& indices,
                                            const std::vector<std::string>& names) {
        std::vector<std::string> out;
        out.reserve(indices.size());
        for (const std::uint32_t index : indices) {
            out.push_back(names[index]);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Names the fonts in row order, which is not sorted by name as it is in licenceOf.
    std::string fontsOf(const Pool& pool) const {
        std::string out;
        for (const std::size_t row : pool.rows) {
            out.append(out.empty() ? "" : ", ").append(rows_[row].name);
        }
        return out;
    }

    // An action on a licence in use, dated by its expiry.
    Action licenceAction(Action::Kind kind, const Pool& pool, std::size_t seats,
                         const std::set<std::uint32_t>& machines) const {
        const OwnedLicence& licence = *pool.licence;
        return {kind,
                licence.id,
                fontsOf(pool),
                static_cast<std::int64_t>(seats),
                licence.order,
                licence.expires.value_or(""),
                namesOf(machines, people_.machines),
                {}};
    }

    // One licence can give two actions: more seats to buy and a date to renew by. Actions for
    // blocked uses follow after those.
    void addActions(OfficeRollUp& office) const {
        for (const Pool& pool : pools_) {
            if (!pool.shortOf.empty()) {
                office.actions.push_back(licenceAction(Action::Kind::BuySeats, pool,
                                                       pool.shortOf.size(), pool.shortMachines));
            }
            // The seats to renew are those held, not those owned. A licence without a count has no
            // holders entered, so its action carries 0.
            if (pool.standing == LicenceStanding::Expiring && !pool.machines.empty()) {
                office.actions.push_back(
                    licenceAction(Action::Kind::RenewBy, pool, pool.holders.size(), pool.machines));
            }
        }
        // Goes by key, so blocked licences come first in register order, then fonts without a
        // licence from the last row to the first.
        for (const auto& [at, blocked] : blocked_) {
            Action action{blocked.kind,
                          {},
                          {},
                          static_cast<std::int64_t>(distinct(blocked.keys)),
                          {},
                          {},
                          namesOf(blocked.machines, people_.machines),
                          {}};
            if (at >= pools_.size()) {
                // Subtracting again gives the row back, as markShort filed it under kNoPool minus
                // the row.
                action.font = rows_[kNoPool - at].name;
            } else {
                const Pool& pool = pools_[at];
                action.licence = pool.licence->id;
                action.font = fontsOf(pool);
                action.order = pool.licence->order;
                // A licence still to begin is dated by its start, the others by their expiry; the
                // date is empty where the licence has none.
                action.date = blocked.kind == Action::Kind::AwaitStart
                                  ? pool.licence->starts.value_or("")
                                  : pool.licence->expires.value_or("");
            }
            office.actions.push_back(std::move(action));
        }
    }

    // Blocked fonts without a licence are filed from the top of the index
    // range down, so that they never meet a licence's index.
    static constexpr std::size_t kNoPool = std::numeric_limits<std::size_t>::max();

    // Held by reference, as are the people, so both must outlive the counter.
    const std::vector<FontRow>& rows_;
    const People& people_;
    std::vector<Pool> pools_;
    // For each row, the indices of the licences that cover one of its names, in register order.
    std::vector<std::vector<std::size_t>> covering_;
    std::map<std::size_t, std::set<std::size_t>> namedByMachines_;
    std::vector<std::vector<SeatKey>> rowShort_; // each as often as met
    std::map<std::size_t, Blocked> blocked_;
};

} // namespace

void countSeats(std::vector<FontRow>& rows, const People& people,
                const std::vector<MachineUses>& machines, const licences::LicenceRegister* owned,
                std::string_view today, OfficeRollUp& office) {
    // Must come before the counting is read out, because fontOf takes the length of this list as
    // the number of users. Users 4, 1, 4 become 1, 4, in the caller's rows too.
    for (FontRow& row : rows) {
        std::sort(row.users.begin(), row.users.end());
        row.users.erase(std::unique(row.users.begin(), row.users.end()), row.users.end());
    }
    SeatCounter counter(rows, people, owned, today);
    for (const MachineUses& machine : machines) {
        counter.count(machine);
    }
    counter.finish(office);
}

} // namespace quorvale::rollup
