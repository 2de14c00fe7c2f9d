// SPDX-License-Identifier: MIT
// Repeated family names are removed in one pass: a hostile font carries
// thousands of long names that agree up to their last characters, and a
// comparison of each with every other took minutes. The complexity figure
// Google Benchmark prints should read N, not N^2.

#include "audit/scanned_font.h"
#include "fontfiles/sfnt_names.h"

#include <benchmark/benchmark.h>

namespace {

// `count` names of 200 characters that differ only near their ends.
std::vector<std::string> lookAlikeNames(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(std::string(190, 'A') + std::to_string(1'000'000'000 + i));
    }
    return names;
}

void familyNamesOfOneFace(benchmark::State& state) {
    std::vector<quorvale::SfntText> texts;
    for (std::string& name : lookAlikeNames(static_cast<std::size_t>(state.range(0)))) {
        texts.push_back({1, true, 0, "en", std::move(name)});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorvale::familyNamesListedNameFirst(texts));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(familyNamesOfOneFace)->RangeMultiplier(2)->Range(1000, 8000)->Complexity();

void familyGatheredFromFaces(benchmark::State& state) {
    quorvale::FontFace face;
    face.familyNames = lookAlikeNames(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        quorvale::FamilyCollector families;
        families.addFace("a.ttf", face);
        families.addFace("b.ttf", face);
        benchmark::DoNotOptimize(families.takeFamilies(std::locale::classic()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(familyGatheredFromFaces)->RangeMultiplier(2)->Range(1000, 8000)->Complexity();

} // namespace

BENCHMARK_MAIN();
