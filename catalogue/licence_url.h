// SPDX-License-Identifier: MIT
#pragma once
// Finds a licence's address in a text: a URL is read as scheme, host and
// path, the host compared whole (only a leading "www." may differ) and the
// path by prefix up to a boundary, so that "openfontlicense.org.example.com"
// or "example.com/licenses/LICENSE-2.0" never count as the licence.

#include <cstddef>
#include <string_view>

namespace quorvale {

// Where in `text` (lower case, as normalised for matching) a URL starts
// whose host and path are those of `address` ("host/path", lower case,
// without scheme or "www."); npos when none does.
std::size_t findLicenceUrl(std::string_view text, std::string_view address);

} // namespace quorvale
