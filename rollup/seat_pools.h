// SPDX-License-Identifier: MIT
#pragma once
// The roll-up's seat count: which machine (or user) holds a seat of which
// licence, and who holds none. Each machine's fonts are given seats
// machine by machine: a seat already held covers every font of its licence
// on that machine; otherwise the licence with seats left that covers the
// most of the machine's fonts still without one gives a seat. A machine
// left without a seat for a font is short under the licence that covers it
// (or, where none holds seats, under the licence that would if it were in
// force or in scope, or under the font itself).

#include "register/owned_licence.h"
#include "rollup/office_rollup.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::rollup {

// Who the reports are from: each machine and each user once, by index.
struct People {
    std::vector<std::string> machines; // in order: a machine's index is that of its name
    std::vector<std::string> users;
};

// One row of the roll-up as the reports make it.
struct FontRow {
    std::string name;
    std::set<std::string> otherNames;
    std::vector<std::string> names; // every name it was seen under, for the register's covers
    std::string foundry;
    bool fromDatabase = false;
    std::vector<std::uint32_t> machines; // indices into People's, in order, each once
    std::vector<std::uint32_t> users;    // indices into People's, as many times as met
    std::map<std::string, int> states;
};

// One font on one machine, as its report found it.
struct FontUse {
    std::size_t row;
    std::string licence; // the id its machine named; empty for none
};

struct MachineUses {
    std::uint32_t machine; // indices into People's
    std::uint32_t user;
    std::vector<FontUse> uses;
};

// Fills the office's fonts, licences and the actions that seats call for
// (buy, renew what ended, await a start, move into scope, renew by a date).
// `owned` is null without a register: then nothing is owned.
void countSeats(std::vector<FontRow>& rows, const People& people,
                const std::vector<MachineUses>& machines, const licences::LicenceRegister* owned,
                std::string_view today, OfficeRollUp& office);

} // namespace quorvale::rollup
