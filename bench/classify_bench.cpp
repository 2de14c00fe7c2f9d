// SPDX-License-Identifier: MIT
// Classifying a batch of font names: the catalogue's name index against a
// straightforward scan of every record per name, measured in the same run.
// Both report names per second ("items_per_second").

#include "audit/font_verdict.h"
#include "catalogue/licence_query.h"
#include "text/name_folding.h"

#include <benchmark/benchmark.h>
#include <random>

namespace quorvale {
namespace {

// A realistic batch: database names in both scripts and in other letter
// cases, the usual system fonts, and names the database does not know.
std::vector<FontFamily> sampleFonts(std::size_t count) {
    const LicenceDatabase& db = LicenceDatabase::builtIn();
    const std::vector<std::string> systemFonts{"DejaVu Sans",
                                               "DejaVu Serif",
                                               "Liberation Mono",
                                               "Noto Sans CJK SC",
                                               "Noto Color Emoji",
                                               "WenQuanYi Micro Hei",
                                               "Cantarell",
                                               "Ubuntu",
                                               "Segoe UI",
                                               "Calibri",
                                               "Consolas",
                                               "Cambria",
                                               "Default",
                                               "@宋体",
                                               "等线",
                                               "DengXian"};
    std::mt19937 random(42);
    std::vector<FontFamily> fonts;
    fonts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const LicenceRecord& record = db.record(1 + random() % db.lineCount());
        switch (i % 4) {
        case 0:
            fonts.push_back({record.firstName, {record.secondName}});
            break;
        case 1:
            fonts.push_back({foldAsciiCase(record.secondName), {}});
            break;
        case 2:
            fonts.push_back({systemFonts[random() % systemFonts.size()], {}});
            break;
        default:
            fonts.push_back({"Unknown Family " + std::to_string(i), {"未知字体"}});
            break;
        }
    }
    return fonts;
}

constexpr std::size_t kBatch = 10'000;

void ClassifyWithIndex(benchmark::State& state) {
    const auto fonts = sampleFonts(kBatch);
    const LicenceDatabase& db = LicenceDatabase::builtIn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(classifyFamilies(fonts, db));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBatch));
}

// Baseline: for each name, walk all records in order and compare both names.
std::optional<std::size_t> scanForRow(const std::string& name, const LicenceDatabase& db) {
    if (name.empty()) {
        return std::nullopt;
    }
    for (std::size_t row = 1; row <= db.lineCount(); ++row) {
        const LicenceRecord& record = db.record(row);
        if (equalIgnoringAsciiCase(record.firstName, name) ||
            equalIgnoringAsciiCase(record.secondName, name)) {
            return row;
        }
    }
    return std::nullopt;
}

Classification classifyByScan(const std::vector<FontFamily>& fonts, const LicenceDatabase& db) {
    Classification result;
    for (const FontFamily& font : fonts) {
        auto row = scanForRow(font.name, db);
        for (std::size_t i = 0; !row && i < font.otherNames.size(); ++i) {
            row = scanForRow(font.otherNames[i], db);
        }
        if (row) {
            const LicenceRecord& record = db.record(*row);
            (record.needsLicence ? result.licensed : result.free)
                .push_back(resultLine(font, record));
        }
    }
    return result;
}

void ClassifyByLinearScan(benchmark::State& state) {
    const auto fonts = sampleFonts(kBatch);
    const LicenceDatabase& db = LicenceDatabase::builtIn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(classifyByScan(fonts, db));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBatch));
}

BENCHMARK(ClassifyByLinearScan)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassifyWithIndex)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvale

BENCHMARK_MAIN();
