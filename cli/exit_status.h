// SPDX-License-Identifier: MIT
#pragma once
// quorvale-scan's exit statuses, which CI jobs act on.

namespace quorvale {

enum class ExitStatus {
    NoLicenceNeeded = 0,
    LicenceNeeded = 1,   // a font needs a licence, or fails the --fail-on gate: fail the build
    UnreadableInput = 2, // usage error, or input that could not be read
};

} // namespace quorvale
