// SPDX-License-Identifier: MIT
#include "rollup/report_files.h"

#include "base/whole_file.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace quorvale::rollup {
namespace {

const ExpectedFile kReportFile{std::size_t{1} << 30, "far too large for a machine report",
                               "a folder, not a machine report"};

Result<MachineReport> readOne(const std::string& file) {
    const Result<std::string> text = readWholeFile(file, kReportFile);
    if (!text) {
        return Failure{text.error()};
    }
    Result<MachineReport> report = readMachineReport(*text);
    if (report) {
        report->source = file;
    }
    return report;
}

} // namespace

ReadReports readMachineReports(const std::vector<std::string>& files) {
    std::vector<std::optional<Result<MachineReport>>> read(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            read[i] = readOne(files[i]);
        }
    };
    const std::size_t workers =
        std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), files.size());
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    threads.clear(); // joins
    ReadReports out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (*read[i]) {
            out.reports.push_back(std::move(**read[i]));
        } else {
            out.skipped.push_back({files[i], read[i]->error()});
        }
    }
    return out;
}

} // namespace quorvale::rollup
