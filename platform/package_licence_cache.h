// SPDX-License-Identifier: MIT
#pragma once
// What was learnt from the package database, kept between runs in the
// user's cache folder: which package lists each font file, each package's
// section, and the licence answers already made of its copyright file,
// each with the version of the file it came from. Kept answers are used
// only while every file they came from, and the recogniser that made them,
// are as they were; anything else is read again.

#include "base/path_status.h"
#include "licensing/package_licence.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// A file as it was when read: which file, how long, when last written.
// A list dpkg rewrites is a new file by another name renamed over the old,
// so its identity changes even within one tick of the clock.
struct FileVersion {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t written = 0;

    bool operator==(const FileVersion&) const = default;
};

// Nothing when the path names nothing that can be looked at.
std::optional<FileVersion> fileVersionOf(const std::filesystem::path& path);

struct KeptPackage {
    std::string name;                   // "fonts-dejavu-core"
    std::optional<FileVersion> list;    // its list of files as read
    std::vector<std::string> fontFiles; // the files it lists named like fonts

    bool operator==(const KeptPackage&) const = default;
};

// The answers made of one package's copyright file.
struct KeptAnswers {
    std::optional<FileVersion> copyright; // as read; nothing: there was none
    // By the path the file was looked up by, below the root; without the
    // section, which is the status file's to say.
    std::map<std::string, PackageLicence> files;

    bool operator==(const KeptAnswers&) const = default;
};

struct KeptPackageLicences {
    std::string recogniser;            // the program's version and its licence rules' digest
    std::string root;                  // the root the database was read under
    std::optional<FileVersion> status; // dpkg's status file as read
    std::optional<FileVersion> info;   // the folder of dpkg's lists as read
    std::vector<KeptPackage> packages; // every package with a list, by name
    std::map<std::string, std::string> sections; // of the packages that list font files
    std::map<std::string, KeptAnswers> answers;  // by package

    bool operator==(const KeptPackageLicences&) const = default;
};

// The kept state as text; any text survives, escaped.
std::string serialisedPackageLicences(const KeptPackageLicences& kept);

// Nothing when `text` is not a whole, undamaged state of this format:
// another version's, cut short, altered, or not one at all.
std::optional<KeptPackageLicences> parsedPackageLicences(std::string_view text);

} // namespace quorvale
