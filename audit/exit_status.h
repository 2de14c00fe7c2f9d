// SPDX-License-Identifier: MIT
#pragma once
// quorvale-scan's exit statuses, which CI jobs act on.

namespace quorvale {

enum class ExitStatus {
    NoLicenceNeeded = 0,
    LicenceNeeded = 1, // a font needs a licence, or fails the --fail-on gate: fail the build
    Failure = 2,       // usage error, input that could not be read, or a report not written
};

} // namespace quorvale
