// SPDX-License-Identifier: MIT
#include "audit/document_packaged.h"

#include "text/name_folding.h"

#include <algorithm>
#include <set>

namespace quorvale {
namespace {

// "Minion Pro" and "minionpro" are one name to a font menu.
std::string comparable(std::string_view name) {
    std::string out;
    for (const char c : foldAsciiCase(name)) {
        // Only these three separators go; other characters stay, so "Minion Pro Bold" becomes
        // "minionprobold" and doesn't equal "minionpro".
        if (c != ' ' && c != '-' && c != '_') {
            out.push_back(c);
        }
    }
    return out;
}

std::set<std::string> namesOf(const AuditedDocumentFont& font) {
    std::set<std::string> names;
    const FontFamily& family = font.audited.font.family;
    // An empty name is skipped here, as a packed family without a name puts an empty string among
    // the supplied names and the two would match.
    for (const std::string* name : {&font.font.name, &family.name}) {
        if (!name->empty()) {
            names.insert(comparable(*name));
        }
    }
    for (const auto* list : {&font.font.otherNames, &family.otherNames}) {
        for (const std::string& name : *list) {
            names.insert(comparable(name));
        }
    }
    return names;
}

} // namespace

void matchPackagedFonts(AuditedDocument& document) {
    for (const AuditedDocumentFont& packed : document.fonts) {
        // Without a program read there are no face names to match by.
        if (!packed.font.packagedFile || !packed.programRead) {
            continue;
        }
        // The packed file's own names: those its faces give.
        std::set<std::string> supplied;
        const FontFamily& family = packed.audited.font.family;
        supplied.insert(comparable(family.name));
        for (const std::string& name : family.otherNames) {
            supplied.insert(comparable(name));
        }
        // The name this entry is listed under can't make a match, even when its faces give it too.
        supplied.erase(comparable(packed.font.name));
        for (AuditedDocumentFont& font : document.fonts) {
            // This also passes over a font matched in an earlier round, so the first packed file
            // to supply it keeps it.
            if (font.font.packagedFile) {
                continue;
            }
            const std::set<std::string> names = namesOf(font);
            // One shared name is enough.
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& name) { return supplied.count(name) != 0; })) {
                continue;
            }
            font.font.packagedFile = packed.font.packagedFile;
            // Other problems stay. Only elements change, never the size of `document.fonts`, so
            // both loops' references hold.
            std::erase_if(font.problems, [](const FontProblem& problem) {
                return problem.code == DocumentProblem::NotEmbedded;
            });
        }
    }
}

} // namespace quorvale
