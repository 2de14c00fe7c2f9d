// SPDX-License-Identifier: MIT
#include "catalogue/family_listing.h"
#include "platform/collation.h"

namespace quorvale {

std::locale userCollation() {
    return environmentCollation();
}

} // namespace quorvale
