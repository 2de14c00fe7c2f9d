// SPDX-License-Identifier: MIT
// A file per system for its text, not its calls: the examples --help shows are that system's own.
#include "base/translation.h"
#include "cli/help_examples.h"

namespace quorvale {

// Reports are written with -o, and names read from a file: Windows
// PowerShell decodes a program's output in the console's code page when it
// is redirected with > (and writes it again as UTF-16), and sends text piped
// into a program as ASCII, so Chinese names would not survive either way.
std::string_view helpExamples() {
    return N_(R"(Examples (PowerShell):
  quorvale-scan                                 audit the fonts installed on this computer
  quorvale-scan --names fonts.txt               audit a list of font names, one per line
  quorvale-scan --fonts C:\Windows\Fonts        audit every font file in a folder
  quorvale-scan --fonts project\fonts --format json -o fonts-report.json
  quorvale-scan --fonts assets\ --format csv -o fonts.csv
  quorvale-scan brochure.pdf                    check the fonts of a document before sending it
  quorvale-scan --documents outgoing\ --format json -o documents.json
  $LASTEXITCODE                                 the exit status of the last run)");
}

} // namespace quorvale
