// SPDX-License-Identifier: MIT
// What every system shares in putting a report in place: which file it
// replaces, and the order of the steps. The calls that differ stand behind
// PendingFile, pathStatus and writeInPlace.
#include "base/report_output.h"

#include "base/path_status.h"
#include "base/pending_file.h"
#include "base/report_target.h"
#include "base/utf8_path.h"

#include <memory>

namespace quorvale {
namespace {

Result<void> replaceFile(const std::string& path, const std::filesystem::path& target,
                         std::string_view contents) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const Result<std::unique_ptr<PendingFile>> pending = PendingFile::create(folder);
    if (!pending) {
        return Failure{path + ": cannot create a file in its folder: " + pending.error()};
    }
    PendingFile& file = **pending;
    file.keepPermissionsOf(target);
    if (const Result<void> written = file.write(contents); !written) {
        return Failure{path + ": cannot write the report: " + written.error()};
    }
    if (const Result<void> placed = file.commitAs(target); !placed) {
        return Failure{path + ": cannot put the report in place: " + placed.error()};
    }
    return {};
}

bool isOneOf(const FileIdentity& identity, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        const Result<PathStatus> status = pathStatus(pathFromUtf8(input));
        if (status && status->kind == PathStatus::Kind::File && status->identity == identity) {
            return true;
        }
    }
    return false;
}

} // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view contents,
                                 const std::vector<std::string>& inputs) {
    const Result<std::filesystem::path> target = reportTarget(pathFromUtf8(path));
    if (!target) {
        return Failure{path + ": " + target.error()};
    }
    if (const Result<PathStatus> status = pathStatus(*target); status) {
        if (status->kind == PathStatus::Kind::Folder) {
            return Failure{path + ": is a folder, not a file"};
        }
        if (status->kind == PathStatus::Kind::Other) {
            return writeInPlace(path, *target, contents);
        }
        if (isOneOf(status->identity, inputs)) {
            return Failure{path + ": is one of the inputs (expected another file for the report; "
                                  "nothing was written)"};
        }
        if (!userMayWrite(*target)) {
            return Failure{path + ": may not be written by this user (expected a file you may "
                                  "write; nothing was written)"};
        }
    }
    return replaceFile(path, *target, contents);
}

} // namespace quorvale
