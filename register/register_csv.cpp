// SPDX-License-Identifier: MIT
// The register as a spreadsheet exports it: a header row naming the columns
// (any order, any case), then one licence a row. RFC 4180 quoting, so a
// cell may hold commas, quotes and line breaks; UTF-8 with or without the
// byte order mark spreadsheets write; several values in one cell separated
// by ';'.

#include "base/translation.h"
#include "register/licence_checks.h"
#include "register/licence_register.h"
#include "text/csv_field.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <set>

namespace quorvale::licences {
namespace {

using Record = CsvRecord;
using Mistake = CsvMistake;

enum class Column {
    Id,
    Foundry,
    Product,
    Families,
    PostScript,
    Sha256,
    Uses,
    Counts,
    Seats,
    Holders,
    Starts,
    Expires,
    Order,
    Document,
    DocumentSha256,
    Supplier,
    Cost,
    Currency,
    Invoice,
    AutoRenew,
    NoticeDays,
    Department,
    Location
};

struct NamedColumn {
    std::string_view name;
    Column column;
};

constexpr std::array<NamedColumn, 23> kColumns{{{"id", Column::Id},
                                                {"foundry", Column::Foundry},
                                                {"product", Column::Product},
                                                {"families", Column::Families},
                                                {"postscript", Column::PostScript},
                                                {"sha256", Column::Sha256},
                                                {"uses", Column::Uses},
                                                {"counts", Column::Counts},
                                                {"seats", Column::Seats},
                                                {"holders", Column::Holders},
                                                {"starts", Column::Starts},
                                                {"expires", Column::Expires},
                                                {"order", Column::Order},
                                                {"document", Column::Document},
                                                {"document_sha256", Column::DocumentSha256},
                                                {"supplier", Column::Supplier},
                                                {"cost", Column::Cost},
                                                {"currency", Column::Currency},
                                                {"invoice", Column::Invoice},
                                                {"auto_renew", Column::AutoRenew},
                                                {"notice_days", Column::NoticeDays},
                                                {"department", Column::Department},
                                                {"location", Column::Location}}};

std::string headerName(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    std::string name(cell.substr(first, cell.find_last_not_of(" \t") - first + 1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return name;
}

std::variant<std::vector<Column>, Mistake> columnsOf(const Record& header) {
    std::vector<Column> columns;
    std::set<std::string> seen;
    for (const std::string& cell : header.cells) {
        const std::string name = headerName(cell);
        const auto named = std::find_if(kColumns.begin(), kColumns.end(),
                                        [&](const NamedColumn& c) { return c.name == name; });
        if (named == kColumns.end()) {
            return Mistake{header.line,
                           tr("unknown column \"{0}\" (expected id, foundry, product, families, "
                              "postscript, sha256, uses, counts, seats, holders, starts, expires, "
                              "order, document, document_sha256, supplier, cost, currency, "
                              "invoice, auto_renew, notice_days, department or location)",
                              name)};
        }
        if (!seen.insert(name).second) {
            return Mistake{header.line, tr("column \"{0}\" twice (expected each once)", name)};
        }
        columns.push_back(named->column);
    }
    if (!seen.contains("id")) {
        return Mistake{header.line, tr("no id column (expected a header row naming the columns, "
                                       "id among them)")};
    }
    return columns;
}

// One cell into the licence; the failure is the message alone.
Result<void> readCell(Column column, const std::string& cell, OwnedLicence& licence) {
    const auto addCoverage = [&](Coverage::Kind kind) -> Result<void> {
        for (const std::string& value : splitValues(cell)) {
            const Result<std::string> pattern = kind == Coverage::Kind::FileSha256
                                                    ? checkedSha256(value)
                                                    : checkedNamePattern(value);
            if (!pattern) {
                return Failure{pattern.error()};
            }
            licence.covers.push_back({kind, *pattern});
        }
        return {};
    };
    const std::vector<std::string> values = splitValues(cell);
    switch (column) {
    case Column::Id:
        licence.id = values.size() == 1 ? values.front() : cell;
        break;
    case Column::Foundry:
        licence.foundry = cell;
        break;
    case Column::Product:
        licence.product = cell;
        break;
    case Column::Order:
        licence.order = cell;
        break;
    case Column::Document:
        licence.documentPath = cell;
        break;
    case Column::Supplier:
        licence.supplier = cell;
        break;
    case Column::Invoice:
        licence.invoice = cell;
        break;
    case Column::Department:
        licence.department = cell;
        break;
    case Column::Location:
        licence.location = cell;
        break;
    case Column::Cost:
    case Column::Currency:
        if (!values.empty()) {
            const Result<std::string> checked =
                column == Column::Cost ? checkedCost(cell) : checkedCurrency(cell);
            if (!checked) {
                return Failure{checked.error()};
            }
            (column == Column::Cost ? licence.cost : licence.currency) = *checked;
        }
        break;
    case Column::AutoRenew:
        if (!values.empty()) {
            const Result<bool> renews = checkedYesNoText(cell);
            if (!renews) {
                return Failure{renews.error()};
            }
            licence.autoRenews = *renews;
        }
        break;
    case Column::NoticeDays:
        if (!values.empty()) {
            const Result<int> days = checkedNoticeDaysText(cell);
            if (!days) {
                return Failure{days.error()};
            }
            licence.noticeDays = *days;
        }
        break;
    case Column::Families:
        return addCoverage(Coverage::Kind::Family);
    case Column::PostScript:
        return addCoverage(Coverage::Kind::PostScriptName);
    case Column::Sha256:
        return addCoverage(Coverage::Kind::FileSha256);
    case Column::Uses:
        for (const std::string& value : values) {
            const Result<Use> use = checkedUse(value);
            if (!use) {
                return Failure{use.error()};
            }
            licence.uses.push_back(*use);
        }
        break;
    case Column::Counts:
        if (!values.empty()) {
            const Result<SeatCount> counts = checkedSeatCount(values.front());
            if (!counts || values.size() > 1) {
                return Failure{counts ? tr("several ways of counting (expected one)")
                                      : counts.error()};
            }
            licence.counts = *counts;
        }
        break;
    case Column::Seats:
        if (!values.empty()) {
            const Result<std::int64_t> seats = checkedSeatsText(cell);
            if (!seats) {
                return Failure{seats.error()};
            }
            licence.seats = *seats;
        }
        break;
    case Column::Holders:
        licence.holders = values;
        break;
    case Column::Starts:
    case Column::Expires:
        if (!values.empty()) {
            const Result<std::string> date = checkedDateText(cell);
            if (!date) {
                return Failure{
                    tr("{0}: {1}", column == Column::Starts ? "starts" : "expires", date.error())};
            }
            (column == Column::Starts ? licence.starts : licence.expires) = *date;
        }
        break;
    case Column::DocumentSha256:
        if (!values.empty()) {
            const Result<std::string> digest = checkedSha256(values.front());
            if (!digest || values.size() > 1) {
                return Failure{digest ? tr("several document SHA-256s (expected one)")
                                      : digest.error()};
            }
            licence.documentSha256 = *digest;
        }
        break;
    }
    return {};
}

std::variant<LicenceRegister, Mistake> registerOf(const std::vector<Record>& records,
                                                  const std::string& label) {
    LicenceRegister out;
    if (records.empty()) {
        return out;
    }
    auto columns = columnsOf(records.front());
    if (const Mistake* mistake = std::get_if<Mistake>(&columns)) {
        return *mistake;
    }
    const std::vector<Column>& order = std::get<std::vector<Column>>(columns);
    std::set<std::string, std::less<>> ids;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        if (record.cells.size() > order.size()) {
            return Mistake{record.line, tr("{0} cells under {1} columns (expected no more cells "
                                           "than the header)",
                                           record.cells.size(), order.size())};
        }
        OwnedLicence licence;
        // Without a counts column a licence counts by device, as in the
        // TOML file; its seats are still required.
        for (std::size_t c = 0; c < record.cells.size(); ++c) {
            if (const Result<void> read = readCell(order[c], record.cells[c], licence); !read) {
                return Mistake{record.line, read.error()};
            }
        }
        if (const Result<void> whole = checkWholeLicence(licence); !whole) {
            return Mistake{record.line, whole.error()};
        }
        if (!ids.insert(licence.id).second) {
            return Mistake{record.line,
                           tr("duplicate licence id \"{0}\" (expected each id once)", licence.id)};
        }
        licence.source = label + ":" + std::to_string(record.line);
        out.licences.push_back(std::move(licence));
    }
    return out;
}

} // namespace

Result<LicenceRegister> parseLicenceRegisterCsv(std::string_view text, const std::string& label) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    if (!isValidUtf8(text)) {
        return Failure{
            tr("{0}: not UTF-8 text (expected the spreadsheet saved as CSV UTF-8)", label)};
    }
    auto records = readCsvRecords(text);
    if (const Mistake* mistake = std::get_if<Mistake>(&records)) {
        return Failure{tr("{0}:{1}: {2}", label, mistake->line, mistake->message)};
    }
    auto read = registerOf(std::get<std::vector<Record>>(records), label);
    if (const Mistake* mistake = std::get_if<Mistake>(&read)) {
        return Failure{tr("{0}:{1}: {2}", label, mistake->line, mistake->message)};
    }
    return std::move(std::get<LicenceRegister>(read));
}

} // namespace quorvale::licences
