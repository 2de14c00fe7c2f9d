// SPDX-License-Identifier: MIT
#include "cli/command_line_words.h"

#include "base/translation.h"

#include <regex>

namespace quorvale {
namespace {

// CLI11 2.1's messages, with the parts it fills in as groups; the msgid
// takes them in the same order. In a context of their own: a report's
// lines are never read as usage errors.
struct UsageErrorShape {
    const char* pattern;
    const char* msgid;
};

const UsageErrorShape kUsageErrorShapes[] = {
    // "excludes" and "requires" in the words the help uses.
    {R"(^(\S+) excludes (\S+)$)", NC_("usage", "{0} cannot be used with {1}")},
    {R"(^(\S+) requires (\S+)$)", NC_("usage", "{0} needs {1}")},
    {R"(^The following argument was not expected: (.*)$)",
     NC_("usage", "The following argument was not expected: {0}")},
    {R"(^The following arguments were not expected: (.*)$)",
     NC_("usage", "The following arguments were not expected: {0}")},
    {R"(^(\S+): (.*) not in (\{.*\})$)", NC_("usage", "{0}: {1} not in {2}")},
    {R"(^(\S+): Value (.*) not in range (\S+) to (\S+)$)",
     NC_("usage", "{0}: Value {1} not in range {2} to {3}")},
    {R"(^(\S+): Value (.*) could not be converted$)",
     NC_("usage", "{0}: Value {1} could not be converted")},
    {R"(^(\S+) is required$)", NC_("usage", "{0} is required")},
    {R"(^(\S+): (\d+) required (\S+) missing$)", NC_("usage", "{0}: {1} required {2} missing")},
};

} // namespace

void useTranslatedHelpWords(CLI::App& app) {
    const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
    for (const char* label : {N_("Usage"), N_("OPTIONS"), N_("Positionals"), N_("REQUIRED"),
                              N_("Needs"), N_("Excludes")}) {
        formatter->label(label, tr(label));
    }
    app.option_defaults()->group(tr("Options"));
    app.set_help_flag("-h,--help", tr("Print this help message and exit"));
}

std::string translatedUsageError(const std::string& message) {
    for (const UsageErrorShape& shape : kUsageErrorShapes) {
        std::smatch parts;
        if (!std::regex_match(message, parts, std::regex(shape.pattern))) {
            continue;
        }
        std::vector<std::string> arguments;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            arguments.push_back(parts[i].str());
        }
        return withArguments(translatedMessage(messageLanguage(), "usage", shape.msgid), arguments);
    }
    return message;
}

} // namespace quorvale
