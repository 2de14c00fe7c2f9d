// SPDX-License-Identifier: MIT
#include "register/licence_checks.h"

#include "base/translation.h"
#include "register/licence_register.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>

namespace quorvale::licences {
namespace {

struct NamedUse {
    std::string_view name;
    Use use;
};

constexpr std::array<NamedUse, 9> kUses{{{"desktop", Use::Desktop},
                                         {"print", Use::Print},
                                         {"web", Use::Web},
                                         {"app", Use::App},
                                         {"epub", Use::Epub},
                                         {"video", Use::Video},
                                         {"broadcast", Use::Broadcast},
                                         {"logo", Use::Logo},
                                         {"server", Use::Server}}};

struct NamedSeatCount {
    std::string_view name;
    SeatCount counts;
};

constexpr std::array<NamedSeatCount, 4> kSeatCounts{{{"device", SeatCount::Device},
                                                     {"user", SeatCount::User},
                                                     {"unlimited", SeatCount::Unlimited},
                                                     {"project", SeatCount::Project}}};

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// For quoting a value back in a message; a long one is cut.
std::string quoted(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    std::string out = "\"" + std::string(text.substr(0, kLongest));
    return out + (text.size() > kLongest ? "...\"" : "\"");
}

} // namespace

std::string_view useName(Use use) {
    for (const NamedUse& named : kUses) {
        if (named.use == use) {
            return named.name;
        }
    }
    return "desktop";
}

std::optional<Use> useNamed(std::string_view name) {
    for (const NamedUse& named : kUses) {
        if (named.name == name) {
            return named.use;
        }
    }
    return std::nullopt;
}

std::string_view seatCountName(SeatCount counts) {
    for (const NamedSeatCount& named : kSeatCounts) {
        if (named.counts == counts) {
            return named.name;
        }
    }
    return "device";
}

std::optional<SeatCount> seatCountNamed(std::string_view name) {
    for (const NamedSeatCount& named : kSeatCounts) {
        if (named.name == name) {
            return named.counts;
        }
    }
    return std::nullopt;
}

Result<Use> checkedUse(std::string_view name) {
    if (const std::optional<Use> use = useNamed(name)) {
        return *use;
    }
    return Failure{tr("unknown use {0} (expected desktop, print, web, app, epub, video, broadcast, "
                      "logo or server)",
                      quoted(name))};
}

Result<SeatCount> checkedSeatCount(std::string_view name) {
    if (const std::optional<SeatCount> counts = seatCountNamed(name)) {
        return *counts;
    }
    return Failure{tr("unknown way of counting {0} (expected device, user, unlimited or project)",
                      quoted(name))};
}

Result<std::string> checkedSha256(std::string_view text) {
    std::string digest;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digest.push_back(c);
        } else if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
            digest.push_back(static_cast<char>(c | 0x20));
        } else {
            digest.clear();
            break;
        }
    }
    if (digest.size() != 64) {
        return Failure{tr("bad SHA-256 {0} (expected 64 hexadecimal digits)", quoted(text))};
    }
    return digest;
}

Result<std::string> checkedNamePattern(std::string_view text) {
    const std::string_view name = trimmed(text);
    if (name.empty()) {
        return Failure{tr("empty font name (expected a family or PostScript name)")};
    }
    const std::size_t star = name.find('*');
    if (star != std::string_view::npos && star + 1 != name.size()) {
        return Failure{
            tr("bad wildcard {0} (expected '*' only at the end, as in \"方正*\")", quoted(name))};
    }
    if (name == "*") {
        // It would cover every font there is: no licence does.
        return Failure{tr("bad wildcard \"*\" (expected the beginning of the names it covers, as "
                          "in \"方正*\")")};
    }
    return std::string(name);
}

Result<std::string> checkedDate(int year, unsigned month, unsigned day) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok() || year < 1 || year > 9999) {
        return Failure{tr("bad date (expected a real date such as 2027-03-31)")};
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
    return std::string(text);
}

Result<std::string> checkedDateText(std::string_view text) {
    const std::string_view date = trimmed(text);
    const auto number = [&](std::size_t at, std::size_t length, unsigned& value) {
        const char* first = date.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        return error == std::errc{} && end == first + length;
    };
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !number(0, 4, year) ||
        !number(5, 2, month) || !number(8, 2, day)) {
        return Failure{tr("bad date {0} (expected YYYY-MM-DD, such as 2027-03-31)", quoted(date))};
    }
    Result<std::string> checked = checkedDate(static_cast<int>(year), month, day);
    if (!checked) {
        return Failure{tr("bad date {0} (expected a real date such as 2027-03-31)", quoted(date))};
    }
    return checked;
}

Result<std::int64_t> checkedSeats(long long seats) {
    if (seats < 1) {
        return Failure{tr("bad number of seats {0} (expected a whole number, at least 1)", seats)};
    }
    if (seats > kMostSeats) {
        return Failure{tr("seats {0} out of range (expected at most {1})", seats, kMostSeats)};
    }
    return static_cast<std::int64_t>(seats);
}

Result<std::int64_t> checkedSeatsText(std::string_view text) {
    const std::string_view number = trimmed(text);
    long long seats = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seats);
    if (error == std::errc::result_out_of_range) {
        return Failure{
            tr("seats {0} out of range (expected at most {1})", quoted(number), kMostSeats)};
    }
    if (number.empty() || error != std::errc{} || end != number.data() + number.size()) {
        return Failure{
            tr("bad number of seats {0} (expected a whole number, at least 1)", quoted(number))};
    }
    return checkedSeats(seats);
}

Result<std::string> checkedCost(std::string_view text) {
    const std::string_view cost = trimmed(text);
    const std::size_t point = cost.find('.');
    const std::string_view whole = cost.substr(0, point);
    const std::string_view cents = point == std::string_view::npos ? "" : cost.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(cents) ||
        (point != std::string_view::npos && (cents.empty() || cents.size() > 4))) {
        return Failure{
            tr("bad cost {0} (expected a number such as 1200 or 1200.50, below a trillion)",
               quoted(cost))};
    }
    return std::string(cost);
}

Result<std::string> checkedCurrency(std::string_view text) {
    const std::string_view currency = trimmed(text);
    if (currency.size() != 3 || !std::all_of(currency.begin(), currency.end(),
                                             [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return Failure{
            tr("bad currency {0} (expected its three capital letters, such as CNY or EUR)",
               quoted(currency))};
    }
    return std::string(currency);
}

Result<int> checkedNoticeDays(long long days) {
    if (days < 0 || days > 3660) {
        return Failure{
            tr("notice_days {0} out of range (expected a number of days from 0 to 3660)", days)};
    }
    return static_cast<int>(days);
}

Result<int> checkedNoticeDaysText(std::string_view text) {
    const std::string_view number = trimmed(text);
    long long days = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), days);
    if (number.empty() || error != std::errc{} || end != number.data() + number.size()) {
        return Failure{tr("notice_days {0} out of range (expected a number of days from 0 to 3660)",
                          quoted(number))};
    }
    return checkedNoticeDays(days);
}

Result<bool> checkedYesNoText(std::string_view text) {
    std::string word(trimmed(text));
    for (char& c : word) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    }
    if (word == "true" || word == "yes") {
        return true;
    }
    if (word == "false" || word == "no") {
        return false;
    }
    return Failure{tr("bad auto_renew {0} (expected true or false)", quoted(text))};
}

Result<void> checkWholeLicence(const OwnedLicence& licence) {
    if (licence.id.empty()) {
        return Failure{tr("licence without an id (expected id = \"...\", unique in the register)")};
    }
    const std::string id = quoted(licence.id);
    if (licence.covers.empty()) {
        return Failure{
            tr("licence {0} covers no font (expected families, postscript or sha256)", id)};
    }
    if (licence.uses.empty()) {
        return Failure{
            tr("licence {0} allows no use (expected uses such as [\"desktop\", \"print\"])", id)};
    }
    if (licence.counts == SeatCount::Unlimited) {
        if (licence.seats) {
            return Failure{tr("licence {0} counts unlimited but gives seats (expected no seats, or "
                              "another way of counting)",
                              id)};
        }
    } else if (!licence.seats) {
        return Failure{tr("licence {0} counts by {1} but has no seats (expected seats = N)", id,
                          seatCountName(licence.counts))};
    } else if (licence.holders.size() > static_cast<std::size_t>(*licence.seats)) {
        return Failure{*licence.seats == 1
                           ? tr("licence {0} lists {1} holders for 1 seat (expected at most one "
                                "holder a seat)",
                                id, licence.holders.size())
                           : tr("licence {0} lists {1} holders for {2} seats (expected at most "
                                "one holder a seat)",
                                id, licence.holders.size(), *licence.seats)};
    }
    if (licence.starts && licence.expires && *licence.expires < *licence.starts) {
        return Failure{tr("licence {0} expires {1} before it starts {2} (expected starts no later "
                          "than expires)",
                          id, *licence.expires, *licence.starts)};
    }
    return {};
}

std::vector<std::string> splitValues(std::string_view cell) {
    std::vector<std::string> values;
    while (true) {
        const std::size_t end = cell.find(';');
        const std::string_view value = trimmed(cell.substr(0, end));
        if (!value.empty()) {
            values.emplace_back(value);
        }
        if (end == std::string_view::npos) {
            return values;
        }
        cell.remove_prefix(end + 1);
    }
}

} // namespace quorvale::licences
