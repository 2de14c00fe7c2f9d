// SPDX-License-Identifier: MIT
// How long the packages' word on the fonts under /usr/share/fonts takes:
// read from dpkg's database with nothing kept, and from what an earlier run
// kept while the database is as it was (each run a new source, as each run
// of quorvale-scan is).
#include "base/utf8_path.h"
#include "catalogue/font_file_names.h"
#include "platform/package_licences_dpkg.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> systemFontFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it("/usr/share/fonts", error), last; !error && it != last;
         it.increment(error)) {
        if (it->is_regular_file(error) && quorvale::hasFontFileName(it->path().native())) {
            files.push_back(it->path().native());
        }
    }
    return files;
}

void lookUp(benchmark::State& state, const std::optional<fs::path>& keptFile) {
    const std::vector<std::string> files = systemFontFiles();
    // The first run keeps what it read for those after it.
    benchmark::DoNotOptimize(quorvale::dpkgPackageLicences("/", keptFile)->licencesOf(files));
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorvale::dpkgPackageLicences("/", keptFile)->licencesOf(files));
    }
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_NothingKept(benchmark::State& state) {
    lookUp(state, std::nullopt);
}

void BM_Kept(benchmark::State& state) {
    const fs::path kept = fs::temp_directory_path() /
                          quorvale::pathFromUtf8("quorvale-bench-" + std::to_string(::getpid())) /
                          "package-licences.cache";
    lookUp(state, kept);
    fs::remove_all(kept.parent_path());
}

} // namespace

BENCHMARK(BM_NothingKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kept)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
