// SPDX-License-Identifier: MIT
#include "rollup/report_files.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/usable_cores.h"
#include "base/utf8_path.h"
#include "base/whole_file.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace quorvale::rollup {
namespace {

const ExpectedFile kReportFile{
    kLargestReport,
    inEnglish("larger than any machine's report (over {0} MiB)", kLargestReport >> 20),
    inEnglish("a folder, not a machine report")};

// Reports in memory at once are held to a budget, so that a few large ones
// read on every core cannot add up: while reading, a report costs its text,
// the parser's copy and its index, about six times its size.
class MemoryBudget {
public:
    explicit MemoryBudget(std::uintmax_t bytes) : left_(bytes), whole_(bytes) {}

    // Waits until `bytes` fit, or nothing else is read (one report larger
    // than the budget is still read, alone).
    std::uintmax_t take(std::uintmax_t bytes) {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return bytes <= left_ || left_ == whole_; });
        const std::uintmax_t taken = std::min(bytes, left_);
        left_ -= taken;
        return taken;
    }

    void giveBack(std::uintmax_t bytes) {
        {
            std::lock_guard lock(mutex_);
            left_ += bytes;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::uintmax_t left_;
    const std::uintmax_t whole_;
};

constexpr std::size_t kKeptBuffer = std::size_t{8} << 20;
constexpr std::uintmax_t kReadingBudget = std::uintmax_t{512} << 20;
constexpr std::uintmax_t kCostPerByte = 6;

// A regular file is read into the thread's own buffer, with the parser's
// room after it: one allocation a thread, not several a report (freeing
// large blocks on many threads at once costs more than parsing them). A
// pipe, a folder or a missing file goes the general way, which names it.
// What one worker keeps between the reports it reads.
struct Worker {
    ReportReading reading;
    std::string buffer;
    std::string other;
};

Result<std::string*> readText(const std::string& file, Worker& worker) {
    std::string& buffer = worker.buffer;
    std::string& other = worker.other;
    Result<ReadOnlyFile> opened = ReadOnlyFile::open(file);
    if (!opened) {
        Result<std::string> text = readWholeFile(file, kReportFile);
        if (!text) {
            return Failure{text.error()};
        }
        other = std::move(*text);
        other.reserve(other.size() + kReportPadding);
        return &other;
    }
    if (opened->size() > kLargestReport) {
        return Failure{kReportFile.tooLarge}; // refused before a byte of it is read
    }
    const auto size = static_cast<std::size_t>(opened->size());
    buffer.reserve(size + kReportPadding);
    buffer.resize(size);
    buffer.resize(opened->readAt(0, buffer.data(), size));
    return &buffer;
}

Result<MachineReport> readOne(const std::string& file, std::chrono::sys_seconds latest,
                              MemoryBudget& budget, Worker& worker) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(pathFromUtf8(file), error);
    const std::uintmax_t cost = error ? 0 : std::min(size, kLargestReport) * kCostPerByte;
    const std::uintmax_t taken = budget.take(cost);
    Result<MachineReport> report = [&]() -> Result<MachineReport> {
        const Result<std::string*> text = readText(file, worker);
        if (!text) {
            return Failure{text.error()};
        }
        Result<MachineReport> read = worker.reading.read(**text, latest);
        if ((*text)->size() > kKeptBuffer) {
            **text = std::string(); // a large report's buffer is not kept
        }
        return read;
    }();
    budget.giveBack(taken);
    if (report) {
        report->source = file;
    }
    return report;
}

} // namespace

ReadReports readMachineReports(const std::vector<std::string>& files,
                               std::chrono::sys_seconds latest) {
    std::vector<std::optional<Result<MachineReport>>> read(files.size());
    MemoryBudget budget(kReadingBudget);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        Worker worker;
        for (std::size_t i = next++; i < files.size(); i = next++) {
            read[i] = readOne(files[i], latest, budget, worker);
        }
    };
    const std::size_t workers = std::min<std::size_t>(std::size_t{usableCores()}, files.size());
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
