// SPDX-License-Identifier: MIT
#include "audit/font_file_pool.h"

#include "fontfiles/face_reader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace quorvale {
namespace {

// Beyond a few threads the disk, not the processor, sets the pace.
constexpr unsigned kMostThreads = 8;

std::size_t threadCount(std::size_t files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min<std::size_t>({cores, kMostThreads, std::max<std::size_t>(files, 1)});
}

class FilePool {
public:
    explicit FilePool(const std::vector<std::string>& files)
        : files_(files), readings_(files.size()) {}

    void work() {
        try {
            const Result<FaceReader> reader = FaceReader::start();
            if (!reader) {
                fail(reader.error());
                return;
            }
            for (std::size_t i = next_++; i < files_.size(); i = next_++) {
                readings_[i] = reader->readFile(files_[i]);
                const std::lock_guard lock(mutex_);
                ++done_;
                changed_.notify_one();
            }
        } catch (const std::exception& error) { // memory running out
            fail(error.what());
        }
    }

    // Reports each file read until all are, or until a thread failed.
    void awaitFiles(const std::function<void()>& onFileRead) {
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
        }
    }

    Result<std::vector<FontFileReading>> take() {
        if (failure_) {
            return Failure{*failure_};
        }
        return std::move(readings_);
    }

private:
    void fail(std::string why) {
        const std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::move(why);
        }
        next_ = files_.size(); // the others stop after their current file
        changed_.notify_one();
    }

    const std::vector<std::string>& files_;
    std::vector<FontFileReading> readings_;
    std::atomic<std::size_t> next_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t done_ = 0;
    std::optional<std::string> failure_;
};

} // namespace

Result<std::vector<FontFileReading>> readFontFiles(const std::vector<std::string>& files,
                                                   const std::function<void()>& onFileRead) {
    FilePool pool(files);
    {
        std::vector<std::jthread> threads;
        const std::size_t count = threadCount(files.size());
        for (std::size_t i = 0; i < count; ++i) {
            threads.emplace_back([&pool] { pool.work(); });
        }
        pool.awaitFiles(onFileRead);
    } // the threads end here
    return pool.take();
}

} // namespace quorvale
