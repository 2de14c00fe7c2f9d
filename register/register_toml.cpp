// SPDX-License-Identifier: MIT
// licences.toml, read with toml++ as a header-only library: its pkg-config
// file asks for a shared library that Debian does not ship built that way.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0

#include "register/licence_checks.h"
#include "register/licence_register.h"

#include <set>
#include <toml++/toml.h>

namespace quorvale::licences {
namespace {

// A mistake and where it is; turned into "file:line: message" once.
struct Mistake {
    std::size_t line;
    std::string message;
};

template <class T> using Checked = std::variant<T, Mistake>;

std::size_t lineOf(const toml::node& node) {
    return node.source().begin.line;
}

std::string_view typeName(const toml::node& node) {
    switch (node.type()) {
    case toml::node_type::string:
        return "a string";
    case toml::node_type::integer:
        return "a number";
    case toml::node_type::floating_point:
        return "a decimal number";
    case toml::node_type::boolean:
        return "true or false";
    case toml::node_type::date:
        return "a date";
    case toml::node_type::time:
        return "a time";
    case toml::node_type::date_time:
        return "a date and time";
    case toml::node_type::array:
        return "a list";
    case toml::node_type::table:
        return "a table";
    case toml::node_type::none:
        break;
    }
    return "nothing";
}

Mistake wrongType(std::string_view key, const toml::node& node, std::string_view expected) {
    return {lineOf(node), std::string(key) + " is " + std::string(typeName(node)) + " (expected " +
                              std::string(expected) + ")"};
}

// Reads one licence table into `licence`; the first mistake ends it.
class LicenceReader {
public:
    explicit LicenceReader(OwnedLicence& licence) : licence_(licence) {}

    std::optional<Mistake> read(const toml::table& table) {
        for (auto&& [key, node] : table) {
            if (std::optional<Mistake> mistake = readKey(key, node)) {
                return mistake;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<Mistake> readKey(const toml::key& key, const toml::node& node) {
        const std::string_view name = key.str();
        if (name == "id" || name == "foundry" || name == "product") {
            return readText(name, node,
                            name == "id"        ? licence_.id
                            : name == "foundry" ? licence_.foundry
                                                : licence_.product);
        }
        if (name == "order") {
            if (const auto* number = node.as_integer()) { // PO numbers are often bare numbers
                licence_.order = std::to_string(number->get());
                return std::nullopt;
            }
            return readText(name, node, licence_.order);
        }
        if (name == "covers") {
            return readCovers(node);
        }
        if (name == "uses") {
            return readList(name, node, [this](const toml::node& value) -> std::optional<Mistake> {
                const Result<Use> use = checkedUse(*value.value<std::string_view>());
                if (!use) {
                    return Mistake{lineOf(value), use.error()};
                }
                licence_.uses.push_back(*use);
                return std::nullopt;
            });
        }
        if (name == "counts") {
            const auto* text = node.as_string();
            if (text == nullptr) {
                return wrongType(name, node, "\"device\", \"user\", \"unlimited\" or \"project\"");
            }
            const Result<SeatCount> counts = checkedSeatCount(text->get());
            if (!counts) {
                return Mistake{lineOf(node), counts.error()};
            }
            licence_.counts = *counts;
            return std::nullopt;
        }
        if (name == "seats") {
            const auto* number = node.as_integer();
            if (number == nullptr) {
                return wrongType(name, node, "a whole number, at least 1");
            }
            const Result<int> seats = checkedSeats(number->get());
            if (!seats) {
                return Mistake{lineOf(node), seats.error()};
            }
            licence_.seats = *seats;
            return std::nullopt;
        }
        if (name == "holders") {
            return readList(name, node, [this](const toml::node& value) -> std::optional<Mistake> {
                licence_.holders.emplace_back(*value.value<std::string_view>());
                return std::nullopt;
            });
        }
        if (name == "starts" || name == "expires") {
            return readDate(name, node, name == "starts" ? licence_.starts : licence_.expires);
        }
        if (name == "document") {
            return readDocument(node);
        }
        return Mistake{key.source().begin.line,
                       "unknown key \"" + std::string(name) +
                           "\" in a licence (expected id, foundry, product, covers, uses, counts, "
                           "seats, holders, starts, expires, order or document)"};
    }

    static std::optional<Mistake> readText(std::string_view key, const toml::node& node,
                                           std::string& out) {
        const auto* text = node.as_string();
        if (text == nullptr) {
            return wrongType(key, node, "a string in quotes");
        }
        out = text->get();
        return std::nullopt;
    }

    // A list of strings, each handed to `add`; a lone string is a list of one.
    template <class Add>
    static std::optional<Mistake> readList(std::string_view key, const toml::node& node, Add add) {
        if (node.is_string()) {
            return add(node);
        }
        const auto* list = node.as_array();
        if (list == nullptr) {
            return wrongType(key, node, "a list of strings, such as [\"a\", \"b\"]");
        }
        for (const toml::node& value : *list) {
            if (!value.is_string()) {
                return wrongType(std::string(key) + "'s value", value, "a string in quotes");
            }
            if (std::optional<Mistake> mistake = add(value)) {
                return mistake;
            }
        }
        return std::nullopt;
    }

    static std::optional<Mistake> readDate(std::string_view key, const toml::node& node,
                                           std::optional<std::string>& out) {
        const auto* date = node.as_date();
        if (date == nullptr) {
            return wrongType(key, node, "a date without quotes, such as 2027-03-31");
        }
        const toml::date value = date->get();
        const Result<std::string> checked = checkedDate(value.year, value.month, value.day);
        if (!checked) {
            return Mistake{lineOf(node), std::string(key) + ": " + checked.error()};
        }
        out = *checked;
        return std::nullopt;
    }

    std::optional<Mistake> readCovers(const toml::node& node) {
        const auto* table = node.as_table();
        if (table == nullptr) {
            return wrongType("covers", node,
                             "a table such as { families = [\"方正兰亭黑\"], postscript = [...], "
                             "sha256 = [...] }");
        }
        for (auto&& [key, value] : *table) {
            const std::string_view name = key.str();
            Coverage::Kind kind = Coverage::Kind::Family;
            if (name == "postscript") {
                kind = Coverage::Kind::PostScriptName;
            } else if (name == "sha256") {
                kind = Coverage::Kind::FileSha256;
            } else if (name != "families") {
                return Mistake{key.source().begin.line,
                               "unknown key \"" + std::string(name) +
                                   "\" in covers (expected families, postscript or sha256)"};
            }
            const auto add = [this, kind](const toml::node& item) -> std::optional<Mistake> {
                const std::string_view text = *item.value<std::string_view>();
                const Result<std::string> pattern = kind == Coverage::Kind::FileSha256
                                                        ? checkedSha256(text)
                                                        : checkedNamePattern(text);
                if (!pattern) {
                    return Mistake{lineOf(item), pattern.error()};
                }
                licence_.covers.push_back({kind, *pattern});
                return std::nullopt;
            };
            if (std::optional<Mistake> mistake =
                    readList("covers." + std::string(name), value, add)) {
                return mistake;
            }
        }
        return std::nullopt;
    }

    std::optional<Mistake> readDocument(const toml::node& node) {
        const auto* table = node.as_table();
        if (table == nullptr) {
            return wrongType("document", node,
                             "a table such as { path = \"...\", sha256 = \"...\" }");
        }
        for (auto&& [key, value] : *table) {
            const std::string_view name = key.str();
            if (name == "path") {
                if (std::optional<Mistake> mistake =
                        readText("document.path", value, licence_.documentPath)) {
                    return mistake;
                }
            } else if (name == "sha256") {
                std::string text;
                if (std::optional<Mistake> mistake = readText("document.sha256", value, text)) {
                    return mistake;
                }
                const Result<std::string> digest = checkedSha256(text);
                if (!digest) {
                    return Mistake{lineOf(value), digest.error()};
                }
                licence_.documentSha256 = *digest;
            } else {
                return Mistake{key.source().begin.line,
                               "unknown key \"" + std::string(name) +
                                   "\" in document (expected path or sha256)"};
            }
        }
        return std::nullopt;
    }

    OwnedLicence& licence_;
};

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

Checked<LicenceRegister> readRegister(const toml::table& document) {
    LicenceRegister out;
    std::set<std::string, std::less<>> ids;
    for (auto&& [key, node] : document) {
        if (key.str() != "licence") {
            return Mistake{key.source().begin.line, "unknown key \"" + std::string(key.str()) +
                                                        "\" (expected [[licence]] tables)"};
        }
        const auto* licences = node.as_array();
        if (licences == nullptr || !licences->is_array_of_tables()) {
            return wrongType("licence", node, "[[licence]] tables");
        }
        for (const toml::node& entry : *licences) {
            OwnedLicence licence;
            if (std::optional<Mistake> mistake = LicenceReader(licence).read(*entry.as_table())) {
                return *mistake;
            }
            if (const Result<void> whole = checkWholeLicence(licence); !whole) {
                return Mistake{lineOf(entry), whole.error()};
            }
            if (!ids.insert(licence.id).second) {
                return Mistake{lineOf(entry), "duplicate licence id \"" + licence.id +
                                                  "\" (expected each id once)"};
            }
            licence.source = std::to_string(lineOf(entry)); // the label goes before it
            out.licences.push_back(std::move(licence));
        }
    }
    return out;
}

} // namespace

Result<LicenceRegister> parseLicenceRegisterToml(std::string_view text, const std::string& label) {
    const toml::parse_result parsed = toml::parse(text, label);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        return Failure{label + ":" + std::to_string(error.source().begin.line) + ": " +
                       oneLine(std::string(error.description()))};
    }
    Checked<LicenceRegister> checked = readRegister(parsed.table());
    if (const Mistake* mistake = std::get_if<Mistake>(&checked)) {
        return Failure{label + ":" + std::to_string(mistake->line) + ": " + mistake->message};
    }
    LicenceRegister out = std::move(std::get<LicenceRegister>(checked));
    for (OwnedLicence& licence : out.licences) {
        licence.source = label + ":" + licence.source;
    }
    return out;
}

} // namespace quorvale::licences
