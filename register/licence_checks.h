// SPDX-License-Identifier: MIT
#pragma once
// The checks both register readers share, so that a licence means the same
// from TOML as from CSV and a mistake reads the same in both. Each failure is
// the message alone; the reader puts the file and line before it.

#include "base/result.h"
#include "register/owned_licence.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvale::licences {

Result<Use> checkedUse(std::string_view name);
Result<SeatCount> checkedSeatCount(std::string_view name);
// 64 hexadecimal digits, returned in lower case.
Result<std::string> checkedSha256(std::string_view text);
// A family or PostScript name, or one ending in '*' for every name it begins.
Result<std::string> checkedNamePattern(std::string_view text);
// A real calendar date, returned as YYYY-MM-DD.
Result<std::string> checkedDate(int year, unsigned month, unsigned day);
// "2027-03-31" as a CSV cell writes it.
Result<std::string> checkedDateText(std::string_view text);
// A whole number of seats, from 1 to kMostSeats.
Result<std::int64_t> checkedSeats(long long seats);
Result<std::int64_t> checkedSeatsText(std::string_view text);
// A cost as written: digits with at most one decimal point ("1200",
// "1200.50"), below a trillion.
Result<std::string> checkedCost(std::string_view text);
// Three capital letters, as ISO 4217 writes a currency.
Result<std::string> checkedCurrency(std::string_view text);
// Days of notice, from 0 to ten years.
Result<int> checkedNoticeDays(long long days);
Result<int> checkedNoticeDaysText(std::string_view text);
// "true"/"false" (also "yes"/"no", any case) as a spreadsheet writes it.
Result<bool> checkedYesNoText(std::string_view text);

// What one licence must hold as a whole: an id, something covered, a use,
// seats for a counted licence and no more holders than seats, a start no
// later than its expiry.
Result<void> checkWholeLicence(const OwnedLicence& licence);

// The text of each value in a list: "a; b" in a CSV cell.
std::vector<std::string> splitValues(std::string_view cell);

} // namespace quorvale::licences
