// SPDX-License-Identifier: MIT
#include "catalogue/built_in_licences.h"

#include "catalogue/licence_database.h"

namespace quorvale {

const LicenceDatabase& LicenceDatabase::builtIn() {
    static const LicenceDatabase database = fromText(embeddedLicenceText());
    return database;
}

} // namespace quorvale
