// SPDX-License-Identifier: MIT
#pragma once
// What quorvale-scan says to a person, in the person's language. Messages
// are written in English in the sources, marked with tr() (or N_() where a
// table holds them and tr() is called later), and looked up in the .po
// catalogues of po/, carried in the program. A message's words are one
// string with numbered placeholders, "{0}: cannot open it: {1}", so that a
// translation may put them in its own order; what stands in a placeholder
// is never translated (file names, font names, numbers).
//
// What programs read (JSON, CSV headers, exit statuses) is never passed
// through here. A message that may end up there as well as before a person
// (why a file cannot be read, in a document's problems) is formed in
// English with inEnglish(), and translatedLine() translates it where it
// reaches the person: at the error line, in the text report.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quorvale {

enum class MessageLanguage { English, SimplifiedChinese, TraditionalChinese };

// The catalogue for a language tag of userLanguage() ("zh-cn", "zh-tw",
// "en"): Traditional Chinese for Taiwan, Hong Kong, Macau and "zh-hant",
// Simplified for every other Chinese, English for everything else.
MessageLanguage messageLanguageForTag(std::string_view tag);

// The language every later tr() speaks; English until set.
void setMessageLanguage(MessageLanguage language);
MessageLanguage messageLanguage();

// The translation of `msgid` in `context` ("" for none), or `msgid` itself
// where the catalogue has none.
std::string_view translatedMessage(MessageLanguage language, std::string_view context,
                                   std::string_view msgid);

// `pattern` with {0}, {1}, ... replaced by the arguments; any other brace
// stays as it is.
std::string withArguments(std::string_view pattern, const std::vector<std::string>& arguments);

// Marks a string for the catalogues where it is kept in a table; the
// table's user passes it through tr().
constexpr const char* N_(const char* msgid) {
    return msgid;
}
// Marks a message formed in English (as inEnglish() does), kept in a table.
constexpr const char* NE_(const char* msgid) {
    return msgid;
}
// The same in a context: looked up with translatedMessage(language, context, msgid).
constexpr const char* NC_(const char* /*context*/, const char* msgid) {
    return msgid;
}

// An English line, whole or built of marked messages, in the current
// language: a line that is a msgid is its translation; a line of a msgid's
// shape ("a.ttf: cannot open it: Permission denied" of "{0}: cannot open
// it: {1}") is that msgid's translation with each part it fills in
// translated the same way. Anything else, a file or font name among it,
// stays as it is.
std::string translatedLine(std::string_view line);

namespace detail {
template <class T> std::string messageArgument(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else {
        return std::string(value);
    }
}
} // namespace detail

// The message in English with its placeholders filled, for a line that
// may reach a program too; marked for the catalogues all the same.
template <class... Arguments>
std::string inEnglish(std::string_view msgid, const Arguments&... arguments) {
    return withArguments(msgid, {detail::messageArgument(arguments)...});
}

template <class... Arguments>
std::string tr(std::string_view msgid, const Arguments&... arguments) {
    return withArguments(translatedMessage(messageLanguage(), "", msgid),
                         {detail::messageArgument(arguments)...});
}

// tr() for a person's report, inEnglish() for a file programs read, from
// one writer that serves both.
template <class... Arguments>
std::string trIf(bool inReadersWords, std::string_view msgid, const Arguments&... arguments) {
    return inReadersWords ? tr(msgid, arguments...) : inEnglish(msgid, arguments...);
}

// For the same English words that translate apart in two places.
template <class... Arguments>
std::string trc(std::string_view context, std::string_view msgid, const Arguments&... arguments) {
    return withArguments(translatedMessage(messageLanguage(), context, msgid),
                         {detail::messageArgument(arguments)...});
}

} // namespace quorvale
