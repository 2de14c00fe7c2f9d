// SPDX-License-Identifier: MIT
// A file per system for its text, not its calls: the examples --help shows are that system's own.
#include "base/translation.h"
#include "cli/help_examples.h"

namespace quorvale {

std::string_view helpExamples() {
    return N_(R"(Examples:
  quorvale-scan                                 audit the fonts installed on this computer
  quorvale-scan --names fonts.txt               audit a list of font names, one per line
  fc-list : family | quorvale-scan --names -    the same, from standard input
  quorvale-scan --fonts project/fonts --format json -o fonts-report.json
  quorvale-scan --fonts assets/ --format csv > fonts.csv
  quorvale-scan brochure.pdf                    check the fonts of a document before sending it
  quorvale-scan --documents outgoing/ --format json -o documents.json)");
}

} // namespace quorvale
