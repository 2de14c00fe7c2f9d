// SPDX-License-Identifier: MIT
#pragma once
// The free fonts to offer in place of a font whose commercial use needs a
// licence: for each such record of the licence database, its class (宋/明,
// 黑, serif, sans...) and up to three free fonts of that class, or an
// explicit "none" where nothing free comes close enough; and for each class
// what to offer for a font the database does not know. The table is data
// (catalogue/alternatives.txt, whose header describes the format); this
// reads it and answers "what can replace record R".

#include "base/result.h"
#include "catalogue/record_line.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// A free font the table can offer.
struct FreeFont {
    std::string id;                      // the table's key: "noto-sans-sc"
    std::string name;                    // its family name: "Noto Sans CJK SC"
    std::vector<std::string> otherNames; // in other languages and under other makers' names
    std::string spdx;                    // its licence: "OFL-1.1"
    std::string package;                 // the Debian package that ships it; empty if none
    std::string page;       // its maker's page, where it is got without Debian; empty if none known
    std::string pageSource; // the key of the table's source for the page; empty with no page

    bool operator==(const FreeFont&) const = default;
};

struct AlternativeChoice {
    std::string fontId;
    bool metricCompatible = false; // a document reset in it keeps its line breaks

    bool operator==(const AlternativeChoice&) const = default;
};

// What the table says of one record.
struct AlternativesEntry {
    std::size_t row = 0;
    std::string recordName; // the record's first name, as licences.txt writes it
    std::string typefaceClass;
    std::vector<AlternativeChoice> choices; // empty: no free font of the class to offer
    std::string classSource;                // keys of the table's sources
    std::string metricsSource;              // empty unless a choice is metric-compatible
};

class AlternativesTable {
public:
    // A failure names the line and what is wrong with it; every ID, class and
    // source must be known, and every licence one that allows commercial use.
    static Result<AlternativesTable> fromText(std::string_view text);

    // The entry for `record`, or null when the table has none or its line was
    // written for a record of another name at that row.
    const AlternativesEntry* entryFor(const LicenceRecord& record) const;
    const FreeFont& font(std::string_view id) const { return fonts_.find(id)->second; }
    // What to offer for a font known only by its class; null when the
    // table has no class line for it, empty for "none".
    const std::vector<AlternativeChoice>* choicesForClass(std::string_view typefaceClass) const;

    const std::map<std::size_t, AlternativesEntry>& entries() const { return entries_; }
    const std::map<std::string, FreeFont, std::less<>>& fonts() const { return fonts_; }
    const std::map<std::string, std::string, std::less<>>& sources() const { return sources_; }

private:
    std::map<std::string, FreeFont, std::less<>> fonts_;
    std::map<std::size_t, AlternativesEntry> entries_;
    std::map<std::string, std::string, std::less<>> sources_; // key to what it stands for
    std::map<std::string, std::vector<AlternativeChoice>, std::less<>> classChoices_;
};

// The classes a record may have.
bool isTypefaceClass(std::string_view typefaceClass);

// The table shipped inside the program (catalogue/alternatives.txt).
const Result<AlternativesTable>& builtInAlternatives();

} // namespace quorvale
