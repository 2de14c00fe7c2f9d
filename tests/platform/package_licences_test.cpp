// SPDX-License-Identifier: MIT
// dpkg's database as a licence source, over a folder laid out like a root:
// which package owns each file, and what its copyright file says of it.

#include "platform/package_licence_cache.h"
#include "platform/package_licences_dpkg.h"
#include "tests/fixtures/temporary_folder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFormat =
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n";

class DpkgLicences : public testing::Test {
protected:
    DpkgLicences() {
        // Lists as dpkg writes them: every folder, then every file.
        addPackage("fonts-fixture",
                   "/.\n/usr\n/usr/share/fonts/truetype/fixture\n"
                   "/usr/share/fonts/truetype/fixture/Fixture-Regular.ttf\n"
                   "/usr/share/fonts/truetype/fixture/Special-Bold.ttf\n",
                   "Files: *\nCopyright: 2020 Fixture Foundry\nLicense: OFL-1.1\n\n"
                   "Files: src/Special-*.ttf\nCopyright: 2020 Other\nLicense: CC-BY-NC-4.0\n");
        addPackage("fonts-gpl:amd64", "/usr/share/fonts/gpl/Gpl.otf\n",
                   "Files: *\nCopyright: 2020 Fixture Foundry\nLicense: GPL-2+\n");
        addPackage("fonts-undocumented", "/usr/share/fonts/undocumented/Undocumented.ttf\n", {});
        // Installed in one folder and linked from the fonts' folder, as
        // fonts-mathjax does.
        addPackage("fonts-linked", "/usr/share/javascript/linked/Linked.otf\n",
                   "Files: *\nCopyright: 2020 Fixture Foundry\nLicense: Apache-2.0\n");
        // Where each came from; fonts-linked was installed from a .deb with
        // no section.
        write("var/lib/dpkg/status", "Package: fonts-fixture\nStatus: install ok installed\n"
                                     "Section: fonts\n\n"
                                     "Package: fonts-gpl\nStatus: install ok installed\n"
                                     "Architecture: amd64\nSection: contrib/fonts\n\n"
                                     "Package: fonts-linked\nStatus: install ok installed\n");
        write("var/lib/dpkg/info/fonts-fixture.md5sums",
              "0123  usr/share/fonts/gpl/Gpl.otf\n"); // not a list of files
        write("usr/share/javascript/linked/Linked.otf", "");
        fs::create_directories(at("usr/share/fonts"));
        fs::create_directory_symlink("../javascript/linked", at("usr/share/fonts/linked"));
    }

    fs::path at(std::string_view path) const { return root_.path() / path; }

    void write(std::string_view path, std::string_view text) const {
        fs::create_directories(at(path).parent_path());
        std::ofstream(at(path), std::ios::binary) << text;
    }

    void addPackage(const std::string& package, std::string_view files,
                    std::string_view copyrightStanzas) const {
        write("var/lib/dpkg/info/" + package + ".list", files);
        if (!copyrightStanzas.empty()) {
            const std::string name = package.substr(0, package.find(':'));
            write("usr/share/doc/" + name + "/copyright",
                  std::string(kFormat) + std::string(copyrightStanzas));
        }
    }

    std::vector<std::optional<PackageLicence>> licencesOf(std::vector<std::string> files) const {
        return dpkgPackageLicences(root_.path())->licencesOf(files);
    }

    test::TemporaryFolder root_;
};

TEST_F(DpkgLicences, GiveEachFileItsPackagesLicence) {
    const auto licences = licencesOf({
        at("usr/share/fonts/truetype/fixture/Fixture-Regular.ttf"),
        at("usr/share/fonts/truetype/fixture/Special-Bold.ttf"), at("usr/share/fonts/gpl/Gpl.otf"),
        at("usr/share/fonts/linked/Linked.otf"), at("usr/share/fonts/unowned/Unowned.ttf"),
        "/usr/share/fonts/truetype/fixture/Fixture-Regular.ttf", // outside the root
    });
    ASSERT_EQ(licences.size(), 6u);
    ASSERT_TRUE(licences[0] && licences[1] && licences[2] && licences[3]);
    EXPECT_EQ(licences[0]->package, "fonts-fixture");
    EXPECT_EQ(licences[0]->verdict, LicenceVerdict::Free);
    EXPECT_EQ(licences[0]->spdx, "OFL-1.1");
    EXPECT_EQ(licences[1]->verdict, LicenceVerdict::Restricted) << "its own stanza";
    EXPECT_EQ(licences[2]->package, "fonts-gpl") << "the architecture is not the name";
    EXPECT_EQ(licences[2]->verdict, LicenceVerdict::Unknown);
    EXPECT_EQ(licences[2]->spdx, "GPL-2.0-or-later");
    EXPECT_EQ(licences[3]->package, "fonts-linked") << "found by where the link leads";
    EXPECT_EQ(licences[3]->spdx, "Apache-2.0");
    EXPECT_EQ(licences[0]->section, "fonts") << "from the status file";
    EXPECT_EQ(licences[2]->section, "contrib/fonts");
    EXPECT_EQ(licences[3]->section, "") << "no section, no archive";
    EXPECT_FALSE(licences[4]) << "no package owns it";
    EXPECT_FALSE(licences[5]) << "not below the root";
}

// Each folder is resolved once, from its parent's resolution: the link may
// be any folder above the file, and ".." goes up from where a link leads.
TEST_F(DpkgLicences, FindAFileWhereverTheLinksAboveItLead) {
    addPackage("fonts-deep", "/usr/share/javascript/linked/sub/Deep.otf\n",
               "Files: *\nCopyright: 2020 Fixture Foundry\nLicense: OFL-1.1\n");
    write("usr/share/javascript/linked/sub/Deep.otf", "");
    const test::TemporaryFolder outside; // a link outside the root, into it
    fs::create_symlink(at("usr/share/javascript/linked/sub/Deep.otf"), outside.path() / "Deep.otf");
    const auto licences = licencesOf({
        outside.path() / "Deep.otf", at("usr/share/fonts/linked/sub/Deep.otf"),
        at("usr/share/fonts/linked/../linked/sub/Deep.otf"),
        at("usr/share/fonts/linked/sub/../sub/Deep.otf"),
        at("usr/share/javascript/linked/sub/Deep.otf"),
        at("usr/share/fonts/linked/../fonts/linked/sub/Deep.otf"), // no such folder
    });
    ASSERT_EQ(licences.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(licences[i]) << i;
        EXPECT_EQ(licences[i]->package, "fonts-deep") << i;
    }
    EXPECT_FALSE(licences[5]) << "../fonts leads into usr/share/javascript/fonts";
}

TEST_F(DpkgLicences, SayWhenAPackageHasNoCopyrightFile) {
    const auto licences = licencesOf({at("usr/share/fonts/undocumented/Undocumented.ttf")});
    ASSERT_EQ(licences.size(), 1u);
    ASSERT_TRUE(licences[0]);
    EXPECT_EQ(licences[0]->package, "fonts-undocumented");
    EXPECT_EQ(licences[0]->verdict, LicenceVerdict::Unknown);
    EXPECT_TRUE(licences[0]->licenceName.empty());
    EXPECT_NE(licences[0]->reason.find("/usr/share/doc/fonts-undocumented/copyright"),
              std::string::npos)
        << licences[0]->reason;
}

TEST_F(DpkgLicences, FindAFileListedPastABlockOfTheList) {
    // A large package's list is read a block at a time: the file's line may
    // stand across the end of one block, or end the list without a line break.
    std::string list;
    for (int i = 0; list.size() < 200 * 1024; ++i) {
        list += "/usr/share/doc/fonts-large/example-" + std::to_string(i) + ".txt\n";
    }
    list.resize(64 * 1024 - 20);
    list.erase(list.rfind('\n') + 1);
    list += "/usr/share/fonts/large/Across-Blocks.ttf\n";
    list += std::string(70 * 1024, 'x') + "\n"; // a line longer than a block
    list += "/usr/share/fonts/large/Last-Line.ttf";
    addPackage("fonts-large", list,
               "Files: *\nCopyright: 2020 Fixture Foundry\nLicense: OFL-1.1\n");
    const auto licences = licencesOf(
        {at("usr/share/fonts/large/Across-Blocks.ttf"), at("usr/share/fonts/large/Last-Line.ttf")});
    ASSERT_EQ(licences.size(), 2u);
    ASSERT_TRUE(licences[0] && licences[1]);
    EXPECT_EQ(licences[0]->package, "fonts-large");
    EXPECT_EQ(licences[1]->package, "fonts-large");
}

TEST_F(DpkgLicences, LookNoFileUpInTheUsersOrTheAdministratorsFolders) {
    // dpkg never installs there (Debian's policy), so even a list that names
    // such a file is not believed, and a scan of a user's folder reads no list.
    for (const char* path : {"home/ann/fonts/Own.ttf", "usr/local/share/fonts/Local.ttf",
                             "root/.fonts/Root.ttf", "tmp/Temporary.ttf"}) {
        addPackage("fonts-stray", "/" + std::string(path) + "\n",
                   "Files: *\nCopyright: 2020 Fixture Foundry\nLicense: OFL-1.1\n");
        const auto licences = licencesOf({at(path)});
        ASSERT_EQ(licences.size(), 1u);
        EXPECT_FALSE(licences[0]) << path;
    }
}

TEST(DpkgLicencesWithoutDatabase, KnowNoPackage) {
    const test::TemporaryFolder empty;
    const auto licences =
        dpkgPackageLicences(empty.path())->licencesOf({(empty.path() / "a.ttf").string()});
    ASSERT_EQ(licences.size(), 1u);
    EXPECT_FALSE(licences[0]);
}

// What was read kept between runs: each run is a new source over the same
// kept file, as each run of the program is.
class KeptDpkgLicences : public DpkgLicences {
protected:
    fs::path keptFile() const { return cache_.path() / "quorvale" / "package-licences.cache"; }

    std::optional<PackageLicence> licenceOf(std::string_view path) const {
        return dpkgPackageLicences(root_.path(), keptFile())->licencesOf({at(path)}).at(0);
    }

    std::optional<PackageLicence> freshLicenceOf(std::string_view path) const {
        return dpkgPackageLicences(root_.path())->licencesOf({at(path)}).at(0);
    }

    // Rewrites a file where it is, as long as it was and with its time of
    // writing put back: to dpkg's eye the same file, so only a run that
    // reads it again sees the new text.
    void rewriteUnseen(std::string_view path, std::string_view text) const {
        const fs::file_time_type written = fs::last_write_time(at(path));
        ASSERT_EQ(fs::file_size(at(path)), text.size());
        std::ofstream(at(path), std::ios::binary | std::ios::in | std::ios::out) << text;
        fs::last_write_time(at(path), written);
    }

    // Replaces a file as dpkg does: a new file renamed over the old.
    void replace(std::string_view path, std::string_view text) const {
        write(std::string(path) + "-new", text);
        fs::rename(at(std::string(path) + "-new"), at(path));
    }

    std::optional<KeptPackageLicences> kept() const {
        std::ifstream in(keptFile(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return parsedPackageLicences(text);
    }

    static constexpr std::string_view kRegular =
        "usr/share/fonts/truetype/fixture/Fixture-Regular.ttf";
    static constexpr std::string_view kGpl = "usr/share/fonts/gpl/Gpl.otf";
    test::TemporaryFolder cache_;
};

TEST_F(KeptDpkgLicences, AnswerFromWhatWasKeptWhileTheListsAreAsTheyWere) {
    // Installed an hour ago: the folder's time is to be trusted.
    fs::last_write_time(at("var/lib/dpkg/info"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(licenceOf(kRegular)->package, "fonts-fixture");
    ASSERT_TRUE(kept()) << "the first run keeps what it read";
    // The list no longer names the font, but is to dpkg's eye the same file.
    rewriteUnseen("var/lib/dpkg/info/fonts-fixture.list",
                  "/.\n/usr\n/usr/share/fonts/truetype/fixture\n"
                  "/usr/share/fonts/truetype/fixture/Fixture-Rugular.ttf\n"
                  "/usr/share/fonts/truetype/fixture/Special-Bold.ttf\n");
    EXPECT_FALSE(freshLicenceOf(kRegular)) << "read afresh, the list has changed";
    const std::optional<PackageLicence> licence = licenceOf(kRegular);
    ASSERT_TRUE(licence) << "the list was not read again";
    EXPECT_EQ(licence->package, "fonts-fixture");
    EXPECT_EQ(licence->verdict, LicenceVerdict::Free);
    EXPECT_EQ(licence->section, "fonts");
}

TEST_F(KeptDpkgLicences, ReadAgainOnlyTheListOfAPackageThatChanged) {
    ASSERT_TRUE(licenceOf(kRegular));
    ASSERT_TRUE(licenceOf(kGpl));
    rewriteUnseen("var/lib/dpkg/info/fonts-gpl:amd64.list", "/usr/share/fonts/gpl/Gpx.otf\n");
    // An upgrade of fonts-fixture installs one more font and drops another.
    replace("var/lib/dpkg/info/fonts-fixture.list",
            "/usr/share/fonts/truetype/fixture/Fixture-Regular.ttf\n"
            "/usr/share/fonts/truetype/fixture/Fixture-Italic.ttf\n");
    const auto italic = licenceOf("usr/share/fonts/truetype/fixture/Fixture-Italic.ttf");
    ASSERT_TRUE(italic) << "the changed list was read again";
    EXPECT_EQ(italic->package, "fonts-fixture");
    EXPECT_EQ(italic->verdict, LicenceVerdict::Free);
    EXPECT_FALSE(licenceOf("usr/share/fonts/truetype/fixture/Special-Bold.ttf"));
    ASSERT_TRUE(licenceOf(kGpl)) << "the list that did not change was not read";
    EXPECT_EQ(licenceOf(kGpl)->package, "fonts-gpl");

    fs::remove(at("var/lib/dpkg/info/fonts-gpl:amd64.list"));
    EXPECT_FALSE(licenceOf(kGpl)) << "a package removed owns nothing";
}

TEST_F(KeptDpkgLicences, SeeAListRenamedWithinOneTickOfTheFoldersClock) {
    ASSERT_TRUE(licenceOf(kRegular));
    // The folder was written moments ago; a list renamed into it now may
    // leave its time as it was.
    const fs::path info = at("var/lib/dpkg/info");
    const fs::file_time_type written = fs::last_write_time(info);
    replace("var/lib/dpkg/info/fonts-fixture.list",
            "/usr/share/fonts/truetype/fixture/Other.ttf\n");
    fs::last_write_time(info, written);
    EXPECT_FALSE(licenceOf(kRegular)) << "the list was looked at again";
}

TEST_F(KeptDpkgLicences, AnswerAgainWhenTheCopyrightFileOrTheStatusChanges) {
    ASSERT_EQ(licenceOf(kRegular)->verdict, LicenceVerdict::Free);
    replace("usr/share/doc/fonts-fixture/copyright",
            std::string(kFormat) + "Files: *\nCopyright: 2021 Fixture Foundry\n"
                                   "License: CC-BY-NC-4.0\n");
    EXPECT_EQ(licenceOf(kRegular)->verdict, LicenceVerdict::Restricted);
    replace("var/lib/dpkg/status", "Package: fonts-fixture\nStatus: install ok installed\n"
                                   "Section: non-free/fonts\n");
    EXPECT_EQ(licenceOf(kRegular)->section, "non-free/fonts");
}

TEST_F(KeptDpkgLicences, TrustAKeptAnswerOnlyFromThisRecogniserAndRoot) {
    ASSERT_EQ(licenceOf(kRegular)->verdict, LicenceVerdict::Free);
    const KeptPackageLicences good = *kept();
    const struct {
        const char* name;
        std::string recogniser;
        std::string root;
        LicenceVerdict expected;
    } cases[] = {
        {"this recogniser", good.recogniser, good.root, LicenceVerdict::Restricted},
        {"other rules", good.recogniser + "0", good.root, LicenceVerdict::Free},
        {"another version", "0.1" + good.recogniser.substr(good.recogniser.find(' ')), good.root,
         LicenceVerdict::Free},
        {"another root", good.recogniser, good.root + "/other", LicenceVerdict::Free},
    };
    for (const auto& [name, recogniser, root, expected] : cases) {
        // A kept answer that the copyright file never gave.
        KeptPackageLicences forged = good;
        forged.recogniser = recogniser;
        forged.root = root;
        for (auto& [path, licence] : forged.answers.at("fonts-fixture").files) {
            licence.verdict = LicenceVerdict::Restricted;
        }
        std::ofstream(keptFile(), std::ios::binary | std::ios::trunc)
            << serialisedPackageLicences(forged);
        EXPECT_EQ(licenceOf(kRegular)->verdict, expected) << name;
    }
}

TEST_F(KeptDpkgLicences, ReadEverythingAgainOverADamagedKeptFileAndKeepItAnew) {
    ASSERT_TRUE(licenceOf(kRegular));
    std::ifstream in(keptFile(), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"another program's", std::string(4096, '\xff')},
        {"its digest dropped", whole.substr(0, whole.rfind("digest\t"))},
    };
    for (const auto& [name, text] : cases) {
        std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << text;
        const std::optional<PackageLicence> licence = licenceOf(kRegular);
        ASSERT_TRUE(licence) << name;
        EXPECT_EQ(licence->verdict, LicenceVerdict::Free) << name;
        EXPECT_TRUE(kept()) << name << ": written anew";
    }
}

TEST_F(KeptDpkgLicences, NeverWaitOnAPipeOrReadADeviceInTheKeptFilesPlace) {
    fs::create_directories(keptFile().parent_path());
    ASSERT_EQ(::mkfifo(keptFile().c_str(), 0600), 0);
    ASSERT_EQ(licenceOf(kRegular)->verdict, LicenceVerdict::Free);
    EXPECT_TRUE(kept()) << "the pipe replaced by a kept file";
    fs::remove(keptFile());
    fs::create_symlink("/dev/zero", keptFile());
    ASSERT_EQ(licenceOf(kRegular)->verdict, LicenceVerdict::Free);
    EXPECT_TRUE(kept()) << "the link replaced, /dev/zero untouched";
}

TEST_F(KeptDpkgLicences, AnswerWithoutKeepingWhereNothingCanBeKept) {
    write("not-a-folder", "");
    for (const fs::path& file : {at("not-a-folder") / "package-licences.cache", at("usr")}) {
        const auto licences = dpkgPackageLicences(root_.path(), file)->licencesOf({at(kRegular)});
        ASSERT_TRUE(licences.at(0)) << file;
        EXPECT_EQ(licences[0]->verdict, LicenceVerdict::Free) << file;
    }
    EXPECT_TRUE(fs::is_directory(at("usr"))) << "a folder in the kept file's place stays";
}

} // namespace
} // namespace quorvale
