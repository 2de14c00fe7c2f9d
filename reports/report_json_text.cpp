// SPDX-License-Identifier: MIT
#include "reports/report_json_text.h"

#include "text/text_encoding.h"

#include <string_view>

namespace quorvale {
namespace {

using Json = nlohmann::ordered_json;

// Path has breaks and control characters replaced, LinesKept keeps its line breaks, and OneLine is
// the default. makeSafe carries the kind down to the strings it applies to.
enum class TextKind { OneLine, Path, LinesKept };

// The match is exact, case included. A new member whose line breaks matter must be named here, or
// it falls to OneLine.
TextKind kindOf(std::string_view member) {
    if (member == "file" || member == "files" || member == "path" || member == "reason") {
        return TextKind::Path;
    }
    if (member == "copyright" || member == "licenceDescription" || member == "licenceUrl") {
        return TextKind::LinesKept;
    }
    return TextKind::OneLine;
}

std::string safeText(std::string_view text, TextKind kind) {
    switch (kind) {
    case TextKind::Path:
        return withBreaksAndControlCharactersReplaced(text);
    case TextKind::LinesKept:
        return withLineBreaksKept(text);
    case TextKind::OneLine:
        break;
    }
    return asOneLineField(text);
}

// Most text needs nothing: it is left as it is, not copied.
bool alreadySafe(std::string_view text, TextKind kind) {
    // Passing the first test is enough only for LinesKept; for the other kinds a tab or newline
    // still sends the text to safeText.
    return isSafeWithLineBreaks(text) &&
           (kind == TextKind::LinesKept || text.find_first_of("\t\n") == std::string_view::npos);
}

void makeSafe(Json& value, TextKind kind) {
    if (value.is_string()) {
        if (const std::string& text = value.get_ref<const std::string&>();
            !alreadySafe(text, kind)) {
            // `text` refers into `value`; safeText returns a new string before the assignment
            // replaces what it was read from.
            value = safeText(text, kind);
        }
    } else if (value.is_array()) {
        for (Json& element : value) {
            // Elements take the array's kind, so each string in "files" is treated as a path.
            makeSafe(element, kind);
        }
    } else if (value.is_object()) {
        for (auto member = value.begin(); member != value.end(); ++member) {
            // A member's own name decides its kind, whatever kind the object was reached with.
            // Keys themselves are left unchanged.
            makeSafe(member.value(), kindOf(member.key()));
        }
    }
}

} // namespace

void makeTextSafe(Json& value) {
    makeSafe(value, TextKind::OneLine);
}

} // namespace quorvale
