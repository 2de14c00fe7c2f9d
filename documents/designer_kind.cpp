// SPDX-License-Identifier: MIT
#include "documents/designer_kind.h"

namespace quorvale::documents {
namespace {

// The GUID every InDesign document's database starts with.
constexpr std::string_view kInDesignGuid{
    "\x06\x06\xED\xF5\xD8\x1D\x46\xE5\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D", 16};

} // namespace

bool isIllustratorPostScript(std::string_view head) {
    if (!head.starts_with("%!PS-Adobe")) {
        return false;
    }
    return head.find("%%Creator: Adobe Illustrator") != std::string_view::npos ||
           head.find("%%Creator:Adobe Illustrator") != std::string_view::npos ||
           head.find("%%AI") != std::string_view::npos ||
           head.find("\n%AI") != std::string_view::npos ||
           head.find("\r%AI") != std::string_view::npos;
}

std::optional<DocumentFormat> designerKindOf(std::string_view head) {
    if (head.substr(0, 4) == "8BPS" && head.size() >= 6 && head[4] == '\0') {
        if (head[5] == '\1') {
            return DocumentFormat::Psd;
        }
        if (head[5] == '\2') {
            return DocumentFormat::Psb;
        }
    }
    if (head.substr(0, kInDesignGuid.size()) == kInDesignGuid) {
        return DocumentFormat::Indd;
    }
    if (isIllustratorPostScript(head)) {
        return DocumentFormat::IllustratorPostScript;
    }
    return std::nullopt;
}

} // namespace quorvale::documents
