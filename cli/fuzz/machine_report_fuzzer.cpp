// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the roll-up's readers as a machine's JSON report
// and as an earlier roll-up, and what they accept through the merge and
// every roll-up format, as quorvale-scan rollup would.

#include "reports/rollup_report.h"
#include "rollup/machine_report.h"
#include "rollup/office_rollup.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvale::rollup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The roll-up's clock and a day, as the golden tests set it.
    const auto latest = *parsedUtcTime("2026-12-16T23:59:59Z");
    quorvale::Result<MachineReport> report = readMachineReport(text, latest);
    std::vector<MachineReport> reports;
    if (report) {
        // Twice, as two users of one machine and as the same user again.
        MachineReport other = *report;
        other.user += "-other";
        reports = {*report, std::move(other), std::move(*report)};
    }
    // With a register too, so that seats are counted against licences.
    quorvale::licences::LicenceRegister owned;
    quorvale::licences::OwnedLicence licence;
    licence.id = "L-1";
    licence.covers = {{quorvale::licences::Coverage::Kind::Family, "A*"}};
    licence.uses = {quorvale::licences::Use::Desktop};
    licence.seats = 1;
    owned.licences.push_back(licence);
    OfficeRollUp office = rollUp(reports, nullptr, "2026-12-15");
    (void)rollUp(std::move(reports), &owned, "2026-12-15", {{"x.json", "not JSON"}});
    if (const quorvale::Result<EarlierRollUp> earlier = readEarlierRollUp(text)) {
        office.changes = changesSince(*earlier, office);
    }
    for (const quorvale::NamedReportFormat& named : quorvale::kRollUpFormats) {
        (void)formatRollUp(office, named.format, PageLanguage::Chinese);
    }
    return 0;
}
