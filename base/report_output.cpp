// SPDX-License-Identifier: MIT
// What every system shares in putting a report in place: which file it
// replaces, and the order of the steps. The calls that differ stand behind
// PendingFile, pathStatus and writeInPlace.
#include "base/report_output.h"

#include "base/path_status.h"
#include "base/pending_file.h"
#include "base/report_target.h"
#include "base/translation.h"
#include "base/utf8_path.h"

#include <memory>

namespace quorvale {
namespace {

Result<void> replaceFile(const std::string& path, const std::filesystem::path& target,
                         std::string_view contents) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const Result<std::unique_ptr<PendingFile>> pending = PendingFile::create(folder);
    if (!pending) {
        return Failure{
            inEnglish("{0}: cannot create a file in its folder: {1}", path, pending.error())};
    }
    PendingFile& file = **pending;
    file.keepPermissionsOf(target);
    if (const Result<void> written = file.write(contents); !written) {
        return Failure{inEnglish("{0}: cannot write the report: {1}", path, written.error())};
    }
    if (const Result<void> placed = file.commitAs(target); !placed) {
        return Failure{inEnglish("{0}: cannot put the report in place: {1}", path, placed.error())};
    }
    return {};
}

} // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view contents) {
    const Result<std::filesystem::path> target = reportTarget(pathFromUtf8(path));
    if (!target) {
        return Failure{inEnglish("{0}: {1}", path, target.error())};
    }
    if (const Result<PathStatus> status = pathStatus(*target); status) {
        if (status->kind == PathStatus::Kind::Folder) {
            return Failure{inEnglish("{0}: is a folder, not a file", path)};
        }
        if (status->kind == PathStatus::Kind::Other) {
            return writeInPlace(path, *target, contents);
        }
    }
    return replaceFile(path, *target, contents);
}

} // namespace quorvale
