// SPDX-License-Identifier: MIT
#include "audit/font_file_pool.h"

#include "base/heap.h"
#include "base/usable_cores.h"
#include "fontfiles/face_reader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace quorvale {
namespace {

// Beyond a few threads the disk, not the processor, sets the pace. Over
// /usr/share/fonts in the page cache (2,375 files, a 15-core machine), the
// median of nine runs: 1 thread 0.45 s wall and 0.47 s of processor time,
// 4 threads 0.20 s and 0.48 s, 6 0.17 s and 0.52 s, 8 0.16 s and 0.53 s,
// 12 0.16 s and 0.55 s. The processor time a thread adds is the same work
// run slower beside the others (the pure arithmetic of a SHA-256 takes as
// much more as the rest), not waiting on locks. Once the licence answers
// were kept between runs and the packages asked for beside the reading,
// over 2,223 files a first run took 0.10 s and 0.36 s with 8 threads, 0.10 s
// and 0.34 s with 6 (and 0.7 MiB less at its peak), 0.11 s and 0.33 s with
// 4; a second run 0.08 s, 0.07 s and 0.09 s.
constexpr unsigned kMostThreads = 6;
// The calling thread is woken once per this many files, not for each: a
// wake per file cost more than reading a small font.
constexpr std::size_t kFilesPerWake = 32;
// A thread takes this many files side by side at once. The files of one
// family lie together in the listing and share their texts, which the
// run-wide memo of the licence recogniser answers once: dealt one at a time,
// eight threads recognised the same texts at once (2,125 recognitions
// instead of 2,100 over /usr/share/fonts), and every file cost a write to
// the counter all threads share. 16 still leaves 136 takes for 8 threads
// among Debian's 2,182 font files, so no thread is left with much more.
constexpr std::size_t kFilesPerTake = 16;

std::size_t threadCount(std::size_t files) {
    const unsigned cores = usableCores();
    return std::min<std::size_t>({cores, kMostThreads, std::max<std::size_t>(files, 1)});
}

class FilePool {
public:
    explicit FilePool(const std::vector<std::string>& files)
        : files_(files), readings_(files.size()), ready_(new std::atomic<bool>[files.size()]) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            ready_[i].store(false, std::memory_order_relaxed);
        }
    }

    void work() {
        try {
            const Result<FaceReader> reader = FaceReader::start();
            if (!reader) {
                fail(reader.error());
                return;
            }
            for (std::size_t first = next_.fetch_add(kFilesPerTake); first < files_.size();
                 first = next_.fetch_add(kFilesPerTake)) {
                const std::size_t end = std::min(first + kFilesPerTake, files_.size());
                for (std::size_t i = first; i < end; ++i) {
                    readings_[i] = reader->readFile(files_[i]);
                    ready_[i].store(true, std::memory_order_release);
                }
                const std::size_t done = done_ += end - first;
                if (done / kFilesPerWake != (done - (end - first)) / kFilesPerWake ||
                    done == files_.size()) {
                    const std::lock_guard lock(mutex_); // so the wake cannot be missed
                    changed_.notify_one();
                }
            }
        } catch (const std::exception& error) { // memory running out
            fail(error.what());
        }
    }

    // Reports each file read, and hands on each reading in order as soon as
    // those before it are, until all are or a thread failed.
    void awaitFiles(const std::function<void()>& onFileRead, const TakeReading& take) {
        std::size_t handed = 0;
        for (std::size_t reported = 0; reported < files_.size();) {
            std::size_t done = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return done_ > reported || failure_; });
                if (failure_) {
                    return;
                }
                done = done_;
            }
            for (; reported < done; ++reported) {
                onFileRead();
            }
            for (; handed < files_.size() && ready_[handed].load(std::memory_order_acquire);
                 ++handed) {
                take(handed, std::move(readings_[handed]));
                readings_[handed] = {};
            }
        }
    }

    Result<void> outcome() const {
        if (failure_) {
            return Failure{*failure_};
        }
        return {};
    }

private:
    void fail(std::string why) {
        const std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::move(why);
        }
        next_ = files_.size(); // the others stop after the files they took
        changed_.notify_one();
    }

    const std::vector<std::string>& files_;
    std::vector<FontFileReading> readings_;
    std::unique_ptr<std::atomic<bool>[]> ready_; // whether each reading is made
    // Every thread writes these two; each on a cache line of its own, so
    // that a take does not stall the threads counting what they read.
    alignas(64) std::atomic<std::size_t> next_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    alignas(64) std::atomic<std::size_t> done_ = 0;
    std::optional<std::string> failure_;
};

} // namespace

Result<void> readFontFilesInOrder(const std::vector<std::string>& files,
                                  const std::function<void()>& onFileRead,
                                  const TakeReading& take) {
    FilePool pool(files);
    {
        std::vector<std::jthread> threads;
        const std::size_t count = threadCount(files.size());
        for (std::size_t i = 0; i < count; ++i) {
            threads.emplace_back([&pool] { pool.work(); });
        }
        pool.awaitFiles(onFileRead, take);
    } // the threads end here
    returnFreeMemory();
    return pool.outcome();
}

Result<std::vector<FontFileReading>> readFontFiles(const std::vector<std::string>& files,
                                                   const std::function<void()>& onFileRead) {
    std::vector<FontFileReading> readings(files.size());
    const Result<void> read = readFontFilesInOrder(
        files, onFileRead, [&readings](std::size_t file, FontFileReading reading) {
            readings[file] = std::move(reading);
        });
    if (!read) {
        return Failure{read.error()};
    }
    return readings;
}

} // namespace quorvale
