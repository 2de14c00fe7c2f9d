// SPDX-License-Identifier: MIT
// The table of alternatives embedded at build time from
// catalogue/alternatives.txt.
#include "catalogue/alternatives.h"

namespace quorvale {

std::string_view embeddedAlternativesText();

const Result<AlternativesTable>& builtInAlternatives() {
    static const Result<AlternativesTable> table = [] {
        Result<AlternativesTable> read = AlternativesTable::fromText(embeddedAlternativesText());
        if (!read) {
            return Result<AlternativesTable>(
                Failure{"catalogue/alternatives.txt: " + read.error()});
        }
        return read;
    }();
    return table;
}

} // namespace quorvale
