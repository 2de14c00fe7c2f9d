// SPDX-License-Identifier: MIT
#pragma once
// Reads a firm's licence register: licences.toml, written by hand, or a CSV
// file of the same columns exported from a spreadsheet. A mistake anywhere
// fails the whole register with one line naming the file, the line and what
// was expected: a register read in part would call owned fonts unlicensed,
// or worse, the reverse.

#include "base/result.h"
#include "register/owned_licence.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvale::licences {

// The register in `path`: CSV when its name ends in ".csv" (any case), TOML
// otherwise.
Result<LicenceRegister> readLicenceRegister(const std::string& path);
Result<LicenceRegister> readLicenceRegisterCsv(const std::string& path);

// The same from text already read; `label` names it in messages and in each
// licence's `source`.
Result<LicenceRegister> parseLicenceRegisterToml(std::string_view text, const std::string& label);
Result<LicenceRegister> parseLicenceRegisterCsv(std::string_view text, const std::string& label);

// The names the register writes, and the values they stand for.
std::string_view useName(Use use);
std::optional<Use> useNamed(std::string_view name);
std::string_view seatCountName(SeatCount counts);
std::optional<SeatCount> seatCountNamed(std::string_view name);

} // namespace quorvale::licences
