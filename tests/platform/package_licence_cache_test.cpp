// SPDX-License-Identifier: MIT
// The kept package answers as text: whatever was kept comes back as it
// was, and a file that is not whole and unaltered comes back as nothing.

#include "base/sha256.h"
#include "platform/package_licence_cache.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

FileVersion version(std::uint64_t file, std::uint64_t size, std::int64_t written) {
    return {{65024, file}, size, written};
}

PackageLicence licence(std::string package, LicenceVerdict verdict, std::string reason) {
    PackageLicence licence;
    licence.package = std::move(package);
    licence.licenceName = "OFL-1.1";
    licence.verdict = verdict;
    licence.spdx = verdict == LicenceVerdict::Free ? "OFL-1.1" : "";
    licence.title = "SIL Open Font License 1.1";
    licence.reason = std::move(reason);
    licence.inDoubt = verdict == LicenceVerdict::Unknown;
    return licence;
}

KeptPackageLicences sample() {
    KeptPackageLicences kept;
    kept.recogniser = "1.01 0123abcd";
    kept.root = "/";
    kept.status = version(7, 1215329, 1798752296034993762);
    kept.info = version(8, 217088, -5); // a time before 1970 is a time
    kept.packages = {
        {"fonts-dejavu-core", version(9, 4096, 1), {"/usr/share/fonts/truetype/dejavu/A.ttf"}},
        {"fonts-odd:amd64",
         version(10, 12, 2),
         {"/usr/share/fonts/odd/Tab\there.ttf", "/usr/share/fonts/odd/Line\nbreak\\.otf"}},
        {"libnothing1", std::nullopt, {}}, // a list that could not be read
    };
    kept.sections = {{"fonts-dejavu-core", "fonts"}, {"fonts-odd", "non-free/fonts"}};
    kept.answers["fonts-dejavu-core"] = {
        version(11, 900, 3),
        {{"/usr/share/fonts/truetype/dejavu/A.ttf",
          licence("fonts-dejavu-core", LicenceVerdict::Free, "")}}};
    kept.answers["fonts-odd"] = {
        std::nullopt, // no copyright file
        {{"/usr/share/fonts/odd/Tab\there.ttf",
          licence("fonts-odd", LicenceVerdict::Unknown, "it says\t\"personal\"\r\nuse \\ only")},
         {"/usr/share/fonts/odd/Line\nbreak\\.otf",
          licence("fonts-odd", LicenceVerdict::Unknown, "it says\t\"personal\"\r\nuse \\ only")}}};
    return kept;
}

TEST(PackageLicenceCache, ComesBackAsItWasKept) {
    const KeptPackageLicences kept = sample();
    const std::optional<KeptPackageLicences> parsed =
        parsedPackageLicences(serialisedPackageLicences(kept));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, kept);

    const KeptPackageLicences empty;
    EXPECT_EQ(parsedPackageLicences(serialisedPackageLicences(empty)), empty);
}

TEST(PackageLicenceCache, IsNothingWhenCutShortAnywhere) {
    const std::string text = serialisedPackageLicences(sample());
    for (std::size_t length = 0; length < text.size(); ++length) {
        EXPECT_FALSE(parsedPackageLicences(std::string_view(text).substr(0, length)))
            << "cut after " << length << " bytes";
    }
}

TEST(PackageLicenceCache, IsNothingWhenAnyByteIsAltered) {
    const std::string text = serialisedPackageLicences(sample());
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string altered = text;
        altered[at] = static_cast<char>(altered[at] ^ 0x01);
        EXPECT_FALSE(parsedPackageLicences(altered)) << "byte " << at << " altered";
    }
}

// A file whose digest is right but whose records are not ones this version
// writes: made by hand, or by another program. Each is refused whole.
TEST(PackageLicenceCache, RefusesRecordsItNeverWrites) {
    const std::string head = "recogniser\t1\nroot\t/\nstatus\t-\ninfo\t1:2:3:4\n";
    const struct {
        const char* name;
        std::string records;
    } cases[] = {
        {"no version", "recogniser\t1\nroot\t/\nstatus\t-\ninfo\tnew\n"},
        {"a version of three parts", "recogniser\t1\nroot\t/\nstatus\t-\ninfo\t1:2:3\n"},
        {"a negative size", "recogniser\t1\nroot\t/\nstatus\t-\ninfo\t1:2:-3:4\n"},
        {"the root first", "root\t/\nrecogniser\t1\nstatus\t-\ninfo\t-\n"},
        {"no info", "recogniser\t1\nroot\t/\nstatus\t-\n"},
        {"a file before any package", head + "file\t/a.ttf\n"},
        {"packages out of order", head + "package\tb\t-\npackage\ta\t-\n"},
        {"a package twice", head + "package\ta\t-\npackage\ta\t-\n"},
        {"a package after a section", head + "section\ta\tfonts\npackage\tb\t-\n"},
        {"an unknown verdict", head + "licence\ta\tX\t7\t\t\t\t\t0\n"},
        {"a licence of too few fields", head + "licence\ta\tX\t2\t\t\t\t0\n"},
        {"an answer without a copyright", head + "licence\ta\tX\t2\t\t\t\t\t0\nanswer\t0\t/a\n"},
        {"an answer past the licences",
         head + "licence\ta\tX\t2\t\t\t\t\t0\ncopyright\ta\t-\nanswer\t1\t/a\n"},
        {"an answer of another package's licence",
         head + "licence\ta\tX\t2\t\t\t\t\t0\ncopyright\tb\t-\nanswer\t0\t/a\n"},
        {"a bad escape", head + "section\ta\tfon\\ts\\q\n"},
        {"a record of another kind", head + "future\tthing\n"},
        {"too many fields", head + "section\ta\tb\tc\td\te\tf\tg\th\ti\tj\tk\n"},
    };
    for (const auto& [name, records] : cases) {
        const std::string body = "quorvale-package-licences 1\n" + records;
        const std::string text = body + "digest\t" + sha256Hex(body) + "\n";
        EXPECT_FALSE(parsedPackageLicences(text)) << name;
    }
    const std::string body = "quorvale-package-licences 1\n" + head;
    EXPECT_TRUE(parsedPackageLicences(body + "digest\t" + sha256Hex(body) + "\n"))
        << "the cases differ from a good file only where they say";
}

TEST(PackageLicenceCache, RefusesAnotherFormat) {
    const std::string_view texts[] = {"", "\n", "quorvale-package-licences 2\nend\n",
                                      "quorvale-font-file-cache 1\nend\n",
                                      std::string_view("\0\0\0\0", 4)};
    for (const std::string_view text : texts) {
        EXPECT_FALSE(parsedPackageLicences(text));
    }
}

} // namespace
} // namespace quorvale
