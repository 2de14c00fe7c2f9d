// SPDX-License-Identifier: MIT
#pragma once
// A GNU gettext catalogue (.po file) read into memory: the translation of
// each message, by its context and its English text. The same .po files
// translators edit with their own tools are carried in the program and read
// here, once, on every system; no libintl is needed.

#include "base/result.h"
#include "base/translation.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvale {

// The comment xgettext gives the messages inEnglish() and NE_() mark
// (scripts/update-translations): translatedLine() reads only those.
inline constexpr std::string_view kFormedInEnglish = "formed in English";

class MessageCatalogue {
public:
    // The translation, or nothing when the catalogue has none (an entry
    // marked fuzzy or with an empty msgstr has none, as with msgfmt).
    const std::string* find(std::string_view context, std::string_view msgid) const;
    std::size_t size() const { return entries_.size(); }
    // The messages formed in English where they may reach a program too
    // (their entries carry kFormedInEnglish), with their translations.
    std::vector<std::pair<std::string_view, std::string_view>> messagesFormedInEnglish() const;
    const std::string* findFormedInEnglish(std::string_view msgid) const;

    void add(std::string context, std::string msgid, std::string msgstr,
             bool formedInEnglish = false);

private:
    // Keyed as gettext keys them: the context, EOT, the English text.
    std::map<std::string, std::string, std::less<>> entries_;
    std::set<std::string, std::less<>> formedInEnglish_;
};

// Reads a .po file's text; `name` only names it in a failure
// ("po/zh_CN.po:12: msgstr without msgid"). The header must say UTF-8 and,
// when it gives plural forms, nplurals=1: plural expressions are not read.
Result<MessageCatalogue> readMessageCatalogue(std::string_view text, std::string_view name);

// The catalogue of po/ carried in the program for `language`, read at its
// first use; nothing for English.
const MessageCatalogue* messageCatalogueOf(MessageLanguage language);

} // namespace quorvale
