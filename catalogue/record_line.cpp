// SPDX-License-Identifier: MIT
#include "catalogue/record_line.h"

#include <vector>

namespace quorvale {
namespace {

std::vector<std::string_view> splitAtCommas(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(line.substr(start));
            return pieces;
        }
        pieces.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// "key":"name" gives name. A damaged piece gives what follows the key text
// up to the next quote, or the piece as it stands when the key text is
// missing, so a damaged record still names its font.
std::string nameFromPiece(std::string_view piece, std::string_view key) {
    const std::string prefix = "\"" + std::string(key) + "\":\"";
    if (!piece.starts_with(prefix)) {
        return std::string(piece);
    }
    const std::string_view rest = piece.substr(prefix.size());
    return std::string(rest.substr(0, rest.find('"')));
}

} // namespace

LicenceRecord parseRecordLine(std::string_view line, std::size_t row) {
    const std::vector<std::string_view> pieces = splitAtCommas(line);
    LicenceRecord record;
    record.row = row;
    record.firstName = nameFromPiece(pieces[0], "cn_name");
    if (pieces.size() >= 2) {
        record.secondName = nameFromPiece(pieces[1], "en_name");
    }
    record.wellFormed = pieces.size() >= 3;
    if (record.wellFormed) {
        record.status = std::string(pieces[2]);
        record.needsLicence = line.find(kNeedsLicenceMarker) != std::string_view::npos;
    } else {
        record.status = std::string(kUnknownStatus);
        record.needsLicence = true;
    }
    return record;
}

} // namespace quorvale
