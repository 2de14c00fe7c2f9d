// SPDX-License-Identifier: MIT
#pragma once
// quorvale-scan rollup REPORT.json...: the reports of many machines merged
// into one for the whole office (rollup/office_rollup.h). Reads its own
// options, which follow the word "rollup".

#include "audit/exit_status.h"

namespace quorvale {

// Whether the command line asks for the roll-up: its first argument is
// "rollup".
bool asksForRollUp(int argc, char** argv);

// Runs the roll-up with the arguments after "rollup" (argv[0] is "rollup").
ExitStatus runRollUp(int argc, char** argv);

} // namespace quorvale
