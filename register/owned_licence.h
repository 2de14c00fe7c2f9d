// SPDX-License-Identifier: MIT
#pragma once
// What a firm owns: the licences of its register (licences.toml, or a CSV
// import of the same columns) as read, before any font is reconciled.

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
    std::optional<int> seats;           // absent for unlimited
    std::vector<std::string> holders;   // machine or user names; empty: anyone
    std::optional<std::string> starts;  // ISO date, YYYY-MM-DD
    std::optional<std::string> expires; // ISO date, YYYY-MM-DD; absent: perpetual
    std::string order;                  // order or invoice number
    std::string documentPath;           // the licence document
    std::string documentSha256;
    std::string source; // "licences.toml:12", where it was read
};

struct LicenceRegister {
    std::vector<OwnedLicence> licences;
};

} // namespace quorvale::licences
