// SPDX-License-Identifier: MIT
// translatedLine(): English lines formed of marked messages, translated
// where they reach a person.
#include "base/message_catalogue.h"
#include "base/translation.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <regex>

namespace quorvale {

namespace {

constexpr int kDeepestPart = 6; // "a: b: cannot open it: c" nests a few

// A shape whose own words hold fewer letters than this ("{0} or {1}") says
// too little to tell a message from a font's or a file's own words.
constexpr std::size_t kFewestLetters = 6;

// A msgid with placeholders as a pattern: its words literally, each
// placeholder as the shortest text that lets the rest match.
struct MessageShape {
    std::regex pattern;
    std::vector<std::size_t> placeholders; // the number of each group, in order
    std::string translation;
    std::size_t literalLength = 0;
};

std::optional<MessageShape> shapeOf(std::string_view msgid, std::string_view msgstr) {
    static const std::regex placeholder(R"(\{[0-9]\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    MessageShape shape;
    shape.translation = msgstr;
    std::string pattern;
    std::size_t at = 0;
    const std::string text(msgid);
    for (auto found = std::sregex_iterator(text.begin(), text.end(), placeholder);
         found != std::sregex_iterator(); ++found) {
        const auto position = static_cast<std::size_t>(found->position());
        const std::string literal = text.substr(at, position - at);
        pattern += std::regex_replace(literal, special, R"(\$&)");
        shape.literalLength += literal.size();
        pattern += "(.+?)";
        shape.placeholders.push_back(static_cast<std::size_t>(text[position + 1] - '0'));
        at = position + static_cast<std::size_t>(found->length());
    }
    if (shape.placeholders.empty() || text.find('\n') != std::string::npos) {
        return std::nullopt;
    }
    const std::string rest = text.substr(at);
    pattern += std::regex_replace(rest, special, R"(\$&)");
    shape.literalLength += rest.size();
    const std::string words = std::regex_replace(text, placeholder, "");
    if (std::count_if(words.begin(), words.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }) < static_cast<std::ptrdiff_t>(kFewestLetters)) {
        return std::nullopt;
    }
    shape.pattern = std::regex(pattern);
    return shape;
}

// A part in quotation marks is a font's or a file's own words; a part with
// an odd number of quotation marks would cut through such words.
bool cutsThroughQuotation(const std::string& part) {
    return std::count(part.begin(), part.end(), '"') % 2 != 0;
}

class LineTranslator {
public:
    explicit LineTranslator(const MessageCatalogue& catalogue) : catalogue_(catalogue) {
        for (const auto& [msgid, msgstr] : catalogue.messagesFormedInEnglish()) {
            if (std::optional<MessageShape> shape = shapeOf(msgid, msgstr)) {
                shapes_.push_back(std::move(*shape));
            }
        }
        // The most particular shape first: "{0}: {1}" fits nearly any line.
        std::stable_sort(shapes_.begin(), shapes_.end(),
                         [](const MessageShape& a, const MessageShape& b) {
                             return a.literalLength > b.literalLength;
                         });
    }

    std::string translated(const std::string& line, int depth) const {
        if (line.empty() || line.front() == '"' || depth > kDeepestPart) {
            return line;
        }
        if (const std::string* whole = catalogue_.findFormedInEnglish(line)) {
            return *whole;
        }
        for (const MessageShape& shape : shapes_) {
            std::smatch parts;
            if (!std::regex_match(line, parts, shape.pattern)) {
                continue;
            }
            std::vector<std::string> arguments(10);
            bool cuts = false;
            for (std::size_t i = 0; i < shape.placeholders.size(); ++i) {
                const std::string part = parts[i + 1].str();
                cuts = cuts || cutsThroughQuotation(part);
                arguments[shape.placeholders[i]] = translated(part, depth + 1);
            }
            if (!cuts) {
                return withArguments(shape.translation, arguments);
            }
        }
        // "where: what", the way every line names what it is about: the
        // place stays, what is said of it is translated.
        for (std::size_t colon = line.find(": "); colon != std::string::npos;
             colon = line.find(": ", colon + 2)) {
            const std::string said = line.substr(colon + 2);
            if (cutsThroughQuotation(said)) {
                continue;
            }
            const std::string translation = translated(said, depth + 1);
            if (translation != said) {
                return line.substr(0, colon + 2) + translation;
            }
        }
        return line;
    }

private:
    const MessageCatalogue& catalogue_;
    std::vector<MessageShape> shapes_;
};

} // namespace

std::string translatedLine(std::string_view line) {
    const MessageLanguage language = messageLanguage();
    const MessageCatalogue* catalogue = messageCatalogueOf(language);
    if (catalogue == nullptr) {
        return std::string(line);
    }
    // Reports repeat the same reasons for many fonts: each line is worked
    // out once.
    static std::mutex guard;
    static std::map<MessageLanguage, LineTranslator> translators;
    static std::map<std::pair<MessageLanguage, std::string>, std::string, std::less<>> known;
    const std::lock_guard<std::mutex> lock(guard);
    auto key = std::make_pair(language, std::string(line));
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    const LineTranslator& translator = translators.try_emplace(language, *catalogue).first->second;
    std::string translation = translator.translated(key.second, 0);
    known.emplace(std::move(key), translation);
    return translation;
}

} // namespace quorvale
