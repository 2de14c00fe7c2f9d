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
    quorvale::Result<MachineReport> report = readMachineReport(text);
    std::vector<MachineReport> reports;
    if (report) {
        // Twice, as two users of one machine and as the same user again.
        MachineReport other = *report;
        other.user += "-other";
        reports = {*report, std::move(other), std::move(*report)};
    }
    OfficeRollUp office = rollUp(std::move(reports), nullptr, "2026-12-15");
    if (const quorvale::Result<EarlierRollUp> earlier = readEarlierRollUp(text)) {
        office.changes = changesSince(*earlier, office);
    }
    for (const NamedRollUpFormat& named : kRollUpFormats) {
        (void)formatRollUp(office, named.format, PageLanguage::Chinese);
    }
    return 0;
}
