// SPDX-License-Identifier: MIT
// Windows has no package manager that records the licences of the fonts it
// installs: no file has a package's word.
#include "platform/package_licences.h"

namespace quorvale {
namespace {

class NoPackageLicences final : public PackageLicenceSource {
public:
    std::vector<std::optional<PackageLicence>>
    licencesOf(const std::vector<std::string>& files) const override {
        return std::vector<std::optional<PackageLicence>>(files.size());
    }
};

} // namespace

std::unique_ptr<PackageLicenceSource> systemPackageLicences() {
    return std::make_unique<NoPackageLicences>();
}

} // namespace quorvale
