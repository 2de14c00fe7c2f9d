// SPDX-License-Identifier: MIT
#include "cli/problem_line.h"

#include "base/translation.h"
#include "text/text_encoding.h"

#include <iostream>

namespace quorvale {

void reportProblem(const std::string& problem) {
    // Messages name files and hold text from fonts: neither may forge a
    // second line or reach the terminal as an escape sequence.
    std::cerr << tr("quorvale-scan: {0}",
                    withBreaksAndControlCharactersReplaced(translatedLine(problem)))
              << '\n';
}

} // namespace quorvale
