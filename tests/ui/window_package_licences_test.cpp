// SPDX-License-Identifier: MIT
// The window's tooltips ask the packages through the index an earlier run
// kept: a new window's first tooltip reads no list of dpkg's while the
// database is as it was.

#include "app/window_services.h"
#include "tests/fixtures/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFont = "usr/share/fonts/truetype/fixture/Fixture-Sans.ttf";
constexpr std::string_view kList = "var/lib/dpkg/info/fonts-fixture.list";

class WindowPackageLicences : public testing::Test {
protected:
    WindowPackageLicences() {
        write(kList, "/usr/share/fonts/truetype/fixture/Fixture-Sans.ttf\n");
        write("usr/share/doc/fonts-fixture/copyright",
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
              "Files: *\nCopyright: 2026 Fixture Foundry\nLicense: OFL-1.1\n");
        write("var/lib/dpkg/status",
              "Package: fonts-fixture\nStatus: install ok installed\nSection: fonts\n");
        fs::create_directories(at(kFont).parent_path());
        fs::copy_file(fs::path(QUORVALE_FIXTURE_FONTS_DIR) / "fonts/fixture-sans.ttf", at(kFont));
        ::setenv("QUORVALE_PACKAGE_ROOT", root_.path().c_str(), 1);
        ::setenv("XDG_CACHE_HOME", cache_.path().c_str(), 1);
    }

    fs::path at(std::string_view path) const { return root_.path() / path; }

    void write(std::string_view path, std::string_view text) const {
        fs::create_directories(at(path).parent_path());
        std::ofstream(at(path), std::ios::binary) << text;
    }

    // The package a new window's first tooltip names for the font.
    static std::string firstTooltipsPackage(const std::string& file) {
        const Result<std::vector<FaceLicences>> licences =
            fontFileLicenceReader()(FontFamily{"Fixture Sans", {}, {{file, 0}}});
        if (!licences || licences->size() != 1 || !licences->front().package) {
            return {};
        }
        return licences->front().package->package;
    }

    test::TemporaryFolder root_;
    test::TemporaryFolder cache_;
};

TEST_F(WindowPackageLicences, FirstTooltipUsesTheKeptIndex) {
    const std::string file = at(kFont).string();
    ASSERT_EQ(firstTooltipsPackage(file), "fonts-fixture");
    // The list no longer names the font, yet is to dpkg's eye the same
    // file: only a tooltip that reads it again would see that.
    const fs::file_time_type written = fs::last_write_time(at(kList));
    std::ofstream(at(kList), std::ios::binary | std::ios::in | std::ios::out)
        << "/usr/share/fonts/truetype/fixture/Fixture-Sanz.ttf\n";
    fs::last_write_time(at(kList), written);
    EXPECT_EQ(firstTooltipsPackage(file), "fonts-fixture");

    // An upgrade renames a new list over the old: read again.
    write(std::string(kList) + "-new", "/usr/share/fonts/truetype/fixture/Other.ttf\n");
    fs::rename(at(std::string(kList) + "-new"), at(kList));
    EXPECT_EQ(firstTooltipsPackage(file), "");
}

} // namespace
} // namespace quorvale
