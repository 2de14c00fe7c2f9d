// SPDX-License-Identifier: MIT
#include "base/message_catalogue.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace quorvale {
namespace {

std::string catalogueKey(std::string_view context, std::string_view msgid) {
    std::string key;
    key.reserve(context.size() + 1 + msgid.size());
    key.append(context).push_back('\x04');
    key.append(msgid);
    return key;
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// The C escapes a .po string may hold, as msgfmt reads them.
std::optional<std::string> unescaped(std::string_view quoted) {
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"') {
            return std::nullopt; // an unescaped quote inside the string
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i == quoted.size()) {
            return std::nullopt;
        }
        switch (const char e = quoted[i]; e) {
        case 'n':
            out.push_back('\n');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 'a':
            out.push_back('\a');
            break;
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'v':
            out.push_back('\v');
            break;
        case '"':
        case '\\':
        case '\'':
        case '?':
            out.push_back(e);
            break;
        case 'x': {
            // One or two hex digits, as msgfmt reads them.
            std::size_t digits = 0;
            while (digits < 2 && i + 1 + digits < quoted.size() &&
                   std::isxdigit(static_cast<unsigned char>(quoted[i + 1 + digits])) != 0) {
                ++digits;
            }
            unsigned value = 0;
            if (digits == 0 ||
                std::from_chars(quoted.data() + i + 1, quoted.data() + i + 1 + digits, value, 16)
                        .ec != std::errc()) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(value));
            i += digits;
            break;
        }
        default: {
            if (!isOctal(e)) {
                return std::nullopt;
            }
            int value = e - '0';
            for (int digits = 1; digits < 3 && i + 1 < quoted.size() && isOctal(quoted[i + 1]);
                 ++digits) {
                value = value * 8 + (quoted[++i] - '0');
            }
            out.push_back(static_cast<char>(value));
        }
        }
    }
    return out;
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// One entry as it is read; `field` is where a continuation line goes.
struct Entry {
    std::optional<std::string> context;
    std::optional<std::string> msgid;
    std::optional<std::string> plural;
    std::vector<std::string> msgstr;
    bool fuzzy = false;
    bool formedInEnglish = false;
    std::string* field = nullptr;
};

// "Content-Type: text/plain; charset=UTF-8" and "Plural-Forms: nplurals=1; ..."
std::optional<std::string> headerProblem(const std::string& header) {
    const std::size_t charset = header.find("charset=");
    if (charset != std::string::npos) {
        const std::string_view value = std::string_view(header).substr(charset + 8, 5);
        if (value != "UTF-8" && value != "utf-8") {
            return "the catalogue is not in UTF-8";
        }
    }
    const std::size_t plurals = header.find("nplurals=");
    if (plurals != std::string::npos && header.compare(plurals + 9, 1, "1") != 0) {
        return "only catalogues with one plural form (nplurals=1) are read";
    }
    return std::nullopt;
}

class CatalogueReader {
public:
    explicit CatalogueReader(std::string_view name) : name_(name) {}

    Result<MessageCatalogue> read(std::string_view text) {
        std::size_t number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = trimmed(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (const std::optional<std::string> problem = readLine(line)) {
                return Failure{std::string(name_) + ":" + std::to_string(number) + ": " + *problem};
            }
        }
        if (const std::optional<std::string> problem = finishEntry()) {
            return Failure{std::string(name_) + ": " + *problem};
        }
        return std::move(catalogue_);
    }

private:
    std::optional<std::string> readLine(std::string_view line) {
        if (line.empty()) {
            return finishEntry();
        }
        if (line.front() == '#') {
            // Comments; a flags line may mark the entry fuzzy, and the
            // comment xgettext copies from the marker may say it is formed
            // in English.
            if (auto problem = finishEntryBeforeComment()) {
                return problem;
            }
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
                entry_.fuzzy = true;
            }
            if (line.starts_with("#.") && line.find(kFormedInEnglish) != std::string_view::npos) {
                entry_.formedInEnglish = true;
            }
            return std::nullopt;
        }
        if (line.front() == '"') {
            if (entry_.field == nullptr) {
                return "a string that continues nothing";
            }
            return appendQuoted(line, *entry_.field);
        }
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) {
            return "a keyword without its string";
        }
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = trimmed(line.substr(space));
        return startField(keyword, rest);
    }

    std::optional<std::string> startField(std::string_view keyword, std::string_view rest) {
        // A complete entry ends where the next one's msgctxt or msgid starts.
        if ((keyword == "msgctxt" || keyword == "msgid") && entry_.msgid &&
            !entry_.msgstr.empty()) {
            if (auto problem = finishEntry()) {
                return problem;
            }
        }
        if (keyword == "msgctxt") {
            if (entry_.msgid) {
                return "msgctxt after msgid";
            }
            entry_.context.emplace();
            entry_.field = &*entry_.context;
        } else if (keyword == "msgid") {
            if (entry_.msgid) {
                return "a second msgid without msgstr";
            }
            entry_.msgid.emplace();
            entry_.field = &*entry_.msgid;
        } else if (keyword == "msgid_plural") {
            if (!entry_.msgid || !entry_.msgstr.empty()) {
                return "msgid_plural without msgid";
            }
            entry_.plural.emplace();
            entry_.field = &*entry_.plural;
        } else if (keyword == "msgstr" || keyword.starts_with("msgstr[")) {
            if (!entry_.msgid) {
                return "msgstr without msgid";
            }
            if ((keyword == "msgstr") == entry_.plural.has_value()) {
                return entry_.plural ? "msgstr without an index after msgid_plural"
                                     : "msgstr[N] without msgid_plural";
            }
            if (keyword != "msgstr" &&
                keyword != "msgstr[" + std::to_string(entry_.msgstr.size()) + "]") {
                return "msgstr indices out of order";
            }
            entry_.msgstr.emplace_back();
            entry_.field = &entry_.msgstr.back();
        } else {
            return "unknown keyword " + std::string(keyword);
        }
        return appendQuoted(rest, *entry_.field);
    }

    static std::optional<std::string> appendQuoted(std::string_view quoted, std::string& field) {
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
            return "a string not in double quotes";
        }
        const std::optional<std::string> text = unescaped(quoted.substr(1, quoted.size() - 2));
        if (!text) {
            return "a string with a malformed escape or a bare quote";
        }
        field += *text;
        return std::nullopt;
    }

    // A comment after an entry's msgstr starts the next entry.
    std::optional<std::string> finishEntryBeforeComment() {
        return entry_.msgid && !entry_.msgstr.empty() ? finishEntry() : std::nullopt;
    }

    std::optional<std::string> finishEntry() {
        Entry entry = std::move(entry_);
        entry_ = Entry{};
        if (!entry.msgid) {
            if (entry.context || !entry.msgstr.empty()) {
                return "an entry without msgid";
            }
            return std::nullopt;
        }
        if (entry.msgstr.empty()) {
            return "msgid \"" + *entry.msgid + "\" without msgstr";
        }
        if (entry.msgid->empty() && !entry.context) {
            return headerProblem(entry.msgstr.front());
        }
        if (!entry.fuzzy && !entry.msgstr.front().empty()) {
            catalogue_.add(entry.context.value_or(""), std::move(*entry.msgid),
                           std::move(entry.msgstr.front()), entry.formedInEnglish);
        }
        return std::nullopt;
    }

    std::string_view name_;
    MessageCatalogue catalogue_;
    Entry entry_;
};

} // namespace

const std::string* MessageCatalogue::find(std::string_view context, std::string_view msgid) const {
    const auto found = entries_.find(catalogueKey(context, msgid));
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::pair<std::string_view, std::string_view>>
MessageCatalogue::messagesFormedInEnglish() const {
    std::vector<std::pair<std::string_view, std::string_view>> messages;
    for (const std::string& msgid : formedInEnglish_) {
        messages.emplace_back(msgid, *find("", msgid));
    }
    return messages;
}

const std::string* MessageCatalogue::findFormedInEnglish(std::string_view msgid) const {
    return formedInEnglish_.contains(msgid) ? find("", msgid) : nullptr;
}

void MessageCatalogue::add(std::string context, std::string msgid, std::string msgstr,
                           bool formedInEnglish) {
    if (formedInEnglish && context.empty()) {
        formedInEnglish_.insert(msgid);
    }
    entries_.insert_or_assign(catalogueKey(context, msgid), std::move(msgstr));
}

Result<MessageCatalogue> readMessageCatalogue(std::string_view text, std::string_view name) {
    return CatalogueReader(name).read(text);
}

} // namespace quorvale
