// SPDX-License-Identifier: MIT
#pragma once
// What a firm owns: the licences of its register (licences.toml, or a CSV
// import of the same columns) as read, before any font is reconciled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvale::licences {

// The uses a licence may allow.
enum class Use { Desktop, Print, Web, App, Epub, Video, Broadcast, Logo, Server };

// How a licence counts its seats.
enum class SeatCount { Device, User, Unlimited, Project };

// One font or collection a licence covers: a family name in any language, a
// PostScript name, or a file's SHA-256; names may end in '*' for a
// whole collection ("方正*").
struct Coverage {
    enum class Kind { Family, PostScriptName, FileSha256 } kind = Kind::Family;
    std::string pattern;
};

struct OwnedLicence {
    std::string id;
    std::string foundry;
    std::string product;
    std::vector<Coverage> covers;
    std::vector<Use> uses;
    SeatCount counts = SeatCount::Device;
    std::optional<std::int64_t> seats;  // absent for unlimited; at most kMostSeats
    std::vector<std::string> holders;   // machine or user names; empty: anyone
    std::optional<std::string> starts;  // ISO date, YYYY-MM-DD
    std::optional<std::string> expires; // ISO date, YYYY-MM-DD; absent: perpetual
    std::string order;                  // order number
    std::string documentPath;           // the licence document
    std::string documentSha256;
    // What a firm records of a purchase besides what it allows; all for
    // people, none decides a state.
    std::string supplier;           // who sold it, when not the foundry
    std::string cost;               // as written, a decimal number: "1200.00"
    std::string currency;           // ISO 4217: "CNY", "EUR"
    std::string invoice;            // invoice number
    std::optional<bool> autoRenews; // renewed without an order when it ends
    std::optional<int> noticeDays;  // days before expiry to give notice by
    std::string department;         // who its seats belong to
    std::string location;           // where its seats are
    std::string source;             // "licences.toml:12", where it was read
};

// More seats than any licence sells: a register value beyond it is a
// mistake, and sums of counts this size stay far inside 64 bits.
inline constexpr std::int64_t kMostSeats = 1'000'000'000;

struct LicenceRegister {
    std::vector<OwnedLicence> licences;
    // What reading the licences' documents found wrong (a missing file, a
    // digest that differs), one line each naming the licence; the register
    // still holds: a document is the firm's evidence, not what it owns.
    std::vector<std::string> documentProblems;
};

} // namespace quorvale::licences
