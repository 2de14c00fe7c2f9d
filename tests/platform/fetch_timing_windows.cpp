// SPDX-License-Identifier: MIT
// Not a test: times the window's font fetch (installedFontFamilies: GDI's
// list, the installed files' names and places, grouped) against GDI's
// enumeration alone, alternating, in one run, and prints the medians and
// their ratio. Run under wine with the machine's fonts:
//   wine platform_fetch_timing.exe [RUNS]

#include "platform/font_families.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using Clock = std::chrono::steady_clock;

int CALLBACK countFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    reinterpret_cast<std::vector<std::wstring>*>(list)->emplace_back(font->lfFaceName);
    return 1;
}

// What GDI alone gives: every family, once per character set.
std::size_t enumerateWithGdi() {
    std::vector<std::wstring> names;
    const HDC screen = ::GetDC(nullptr);
    LOGFONTW everyFamily{};
    everyFamily.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(screen, &everyFamily, countFace, reinterpret_cast<LPARAM>(&names), 0);
    ::ReleaseDC(nullptr, screen);
    return names.size();
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> fetch;
    std::vector<double> gdi;
    std::size_t families = 0;
    std::size_t gdiEntries = 0;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        const auto fetched = quorvale::installedFontFamilies();
        fetch.push_back(millisecondsSince(start));
        if (!fetched) {
            std::fprintf(stderr, "the fetch failed: %s\n", fetched.error().c_str());
            return 1;
        }
        families = fetched->size();

        start = Clock::now();
        gdiEntries = enumerateWithGdi();
        gdi.push_back(millisecondsSince(start));
    }
    const double fetchMedian = median(fetch);
    const double gdiMedian = median(gdi);
    // The first fetch reads the files the last run did not see.
    std::printf("first fetch: %.0f ms\n", fetch.front());
    std::printf("fetch: %zu families, median %.0f ms of %d runs\n", families, fetchMedian, runs);
    std::printf("GDI alone: %zu entries, median %.0f ms\n", gdiEntries, gdiMedian);
    std::printf("ratio: %.2fx\n", fetchMedian / gdiMedian);
    return 0;
}
