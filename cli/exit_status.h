#pragma once
// quorvale-scan's exit statuses, which CI jobs act on.

namespace quorvale {

enum class ExitStatus {
    NoLicenceNeeded = 0,
    LicenceNeeded = 1,   // at least one font needs a licence: fail the build
    UnreadableInput = 2, // usage error, or input that could not be read
};

} // namespace quorvale
