// SPDX-License-Identifier: MIT
#include "platform/kept_records.h"

#include "base/path_status.h"
#include "base/pending_file.h"
#include "base/sha256.h"
#include "base/utf8_path.h"
#include "base/whole_file.h"
#include "platform/recogniser_digest.h"

#include <memory>

namespace quorvale {
namespace {

constexpr std::string_view kDigest = "digest\t";

std::optional<std::string> unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) {
            return std::nullopt;
        }
        switch (field[i]) {
        case 't':
            text += '\t';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

} // namespace

void appendKeptField(std::string& out, std::string_view field) {
    for (const char c : field) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
}

KeptRecordsWriter::KeptRecordsWriter(std::string_view header) : text_(header) {
    text_ += '\n';
}

std::string KeptRecordsWriter::finished() && {
    const std::string digest = sha256Hex(text_);
    text_ += std::string(kDigest) + digest + '\n';
    return std::move(text_);
}

bool readKeptRecords(std::string_view text, std::string_view header, std::size_t mostFields,
                     const KeptRecordReader& onRecord) {
    if (!text.starts_with(header) || text.size() == header.size() || text[header.size()] != '\n' ||
        !text.ends_with('\n')) {
        return false;
    }
    const std::size_t digestAt = text.rfind(kDigest);
    if (digestAt == std::string_view::npos || digestAt <= header.size() ||
        text[digestAt - 1] != '\n' ||
        text.substr(digestAt + kDigest.size()) != sha256Hex(text.substr(0, digestAt)) + '\n') {
        return false; // cut short, or altered since it was written
    }
    std::vector<std::string> fields;
    for (std::size_t start = header.size() + 1; start < digestAt;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t kindEnd = line.find('\t');
        if (kindEnd == std::string_view::npos) {
            return false;
        }
        const std::string_view kind = line.substr(0, kindEnd);
        line.remove_prefix(kindEnd + 1);
        fields.clear();
        for (;;) {
            if (fields.size() == mostFields) {
                return false;
            }
            const std::size_t tab = line.find('\t');
            std::optional<std::string> field = unescaped(line.substr(0, tab));
            if (!field) {
                return false;
            }
            fields.push_back(std::move(*field));
            if (tab == std::string_view::npos) {
                break;
            }
            line.remove_prefix(tab + 1);
        }
        if (!onRecord(kind, fields)) {
            return false;
        }
    }
    return true;
}

std::string recogniserVersion() {
    return std::string(QUORVALE_VERSION) + ' ' + std::string(recogniserDigest());
}

std::optional<std::string> keptFileText(const std::filesystem::path& file, std::size_t largest) {
    const Result<PathStatus> status = pathStatus(file);
    if (!status || status->kind != PathStatus::Kind::File) {
        return std::nullopt;
    }
    Result<std::string> text =
        readWholeFile(utf8FromPath(file), {largest, "too large", "a folder"});
    if (!text) {
        return std::nullopt;
    }
    return std::move(*text);
}

void keepFile(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    Result<std::unique_ptr<PendingFile>> pending = PendingFile::create(file.parent_path());
    if (!pending || !(*pending)->write(text)) {
        return;
    }
    static_cast<void>((*pending)->commitAs(file));
}

} // namespace quorvale
