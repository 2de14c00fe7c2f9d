// SPDX-License-Identifier: MIT
// quorvale-display-check: says, as Quorvale would, why its window cannot be
// shown, and ends with 1; ends with 0 when it can. For scripts that start
// Quorvale and want the same answer first.

#include "app/display.h"

#include <cstdio>

int main() {
    const quorvale::Result<void> display = quorvale::checkDisplay();
    if (display) {
        return 0;
    }
    std::fprintf(stderr, "Quorvale: %s\n", display.error().c_str());
    return 1;
}
