// SPDX-License-Identifier: MIT
#include "base/translation.h"

#include "base/message_catalogue.h"

#include <atomic>
#include <cstdio>
#include <optional>
#include <utility>

namespace quorvale {

// The .po files of po/, embedded at build time.
std::string_view embeddedSimplifiedChineseCatalogue();
std::string_view embeddedTraditionalChineseCatalogue();

namespace {

std::atomic<MessageLanguage> currentLanguage{MessageLanguage::English};

std::optional<MessageCatalogue> readOrSay(std::string_view text, std::string_view name) {
    Result<MessageCatalogue> catalogue = readMessageCatalogue(text, name);
    if (!catalogue) {
        std::fprintf(stderr, "%s; the messages stay in English\n", catalogue.error().c_str());
        return std::nullopt;
    }
    return std::move(*catalogue);
}

} // namespace

// Read once, at the first message in that language. A catalogue that cannot
// be read (the build's checks make this unlikely) says so once and leaves
// the program in English.
const MessageCatalogue* messageCatalogueOf(MessageLanguage language) {
    static const std::optional<MessageCatalogue> simplified = [] {
        return readOrSay(embeddedSimplifiedChineseCatalogue(), "po/zh_CN.po");
    }();
    static const std::optional<MessageCatalogue> traditional = [] {
        return readOrSay(embeddedTraditionalChineseCatalogue(), "po/zh_TW.po");
    }();
    switch (language) {
    case MessageLanguage::SimplifiedChinese:
        return simplified ? &*simplified : nullptr;
    case MessageLanguage::TraditionalChinese:
        return traditional ? &*traditional : nullptr;
    case MessageLanguage::English:
        break;
    }
    return nullptr;
}

MessageLanguage messageLanguageForTag(std::string_view tag) {
    if (tag != "zh" && !tag.starts_with("zh-")) {
        return MessageLanguage::English;
    }
    for (std::string_view traditional : {"zh-tw", "zh-hk", "zh-mo", "zh-hant"}) {
        if (tag.starts_with(traditional)) {
            return MessageLanguage::TraditionalChinese;
        }
    }
    return MessageLanguage::SimplifiedChinese;
}

void setMessageLanguage(MessageLanguage language) {
    currentLanguage = language;
}

MessageLanguage messageLanguage() {
    return currentLanguage;
}

std::string_view translatedMessage(MessageLanguage language, std::string_view context,
                                   std::string_view msgid) {
    const MessageCatalogue* catalogue = messageCatalogueOf(language);
    if (catalogue == nullptr) {
        return msgid;
    }
    const std::string* found = catalogue->find(context, msgid);
    return found == nullptr ? msgid : std::string_view(*found);
}

std::string withArguments(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9' && pattern[i + 2] == '}') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < arguments.size()) {
                out += arguments[index];
                i += 2;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

} // namespace quorvale
