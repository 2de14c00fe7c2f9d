// SPDX-License-Identifier: MIT
#pragma once
// The licence a font file declares about itself, for fonts the licence
// database does not know. A font's name table can carry a licence URL (name
// ID 14), a licence description (ID 13), a copyright notice (ID 0) and
// statements about use in other records (the trademark, the description, the
// designer's and vendor's addresses...), each in several platforms and
// languages; the recogniser reads every record and gives a verdict. A wrong
// "free" is the worst answer this program can give, so the verdict is free
// only with positive evidence (a licence's canonical URL or its own
// sentences, or an unconditional grant of commercial use) and no statement
// about use left unexplained: every sentence that speaks of use must be a
// licence's own text, a notice, a grant, a restriction or a pointer to a
// licence (licensing/use_sentences.h). A restriction in any record beats a
// licence named in another, two licences that disagree give "unknown", and
// so does any doubt: a licence taken back in the same text, a disguised
// word, a name table not read whole.

#include "base/run_digest.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace quorvale {

enum class LicenceVerdict {
    Restricted, // the text limits use: personal use only, non-commercial, an EULA...
    Unknown,    // nothing recognised, nothing declared, or a doubtful text
    Free,       // a recognised licence that allows commercial use
};

enum class LicenceSource {
    None,
    LicenceUrl,
    LicenceDescription,
    Copyright,
    FileChanged, // not the font's word: its file holds another font than the one listed
    NameRecord,  // another record of the name table (DeclaredLicence::nameId says which)
};

// What, beside the basis, decided the verdict.
enum class LicenceNote {
    None,
    OwnStatement,            // free: the font's own statement of free commercial use
    AllRightsReserved,       // unknown: all rights reserved, and no licence beside it
    GplWithoutFontException, // unknown: documents embedding the font may fall under the GPL
    LicencesDisagree,        // unknown: two licences named that disagree
    LicenceTakenBack,        // unknown: the text that names a licence negates it
    LookAlikeLetters,        // unknown: Cyrillic or Greek letters inside a Latin word
    NameTableNotReadWhole,   // unknown: the unread part may restrict use
    UnexplainedStatement,    // unknown: a sentence speaks of use and no rule explains it
    ConditionalGrant,        // unknown: a grant of use with a condition or a question
};

struct DeclaredLicence {
    LicenceVerdict verdict = LicenceVerdict::Unknown;
    std::string spdx;  // "OFL-1.1"; empty when no licence was recognised
    std::string title; // for people: "SIL Open Font License 1.1"
    std::string basis; // the URL or sentence that decided it; empty when nothing did
    LicenceSource source = LicenceSource::None;
    // Why the verdict is not what the basis alone suggests: why a recognised
    // licence is not "free" (the GPL without the font exception, two licences
    // that disagree, look-alike letters, a name table not read whole), or why
    // a text with no licence restricts use ("all rights reserved" with nothing
    // granting use). Empty when the basis says it all.
    std::string reason;
    // The second sentence quoted when two licences disagree.
    std::string otherBasis;
    // The kind of `reason`, for texts in other languages (the window's).
    LicenceNote note = LicenceNote::None;
    // The name record `basis` was read from, when `source` is NameRecord.
    std::uint16_t nameId = 0;

    bool operator==(const DeclaredLicence&) const = default;
};

// One more record of a licence text: another platform, language or encoding.
struct LicenceTextRecord {
    LicenceSource source = LicenceSource::None;
    std::string_view text;
    std::uint16_t nameId = 0; // the record's name ID: 0, 13, 14 or another
};

// What a face declares, as its name table holds it.
struct LicenceTexts {
    // The preferred record of each (English, Windows first).
    std::string_view licenceUrl;
    std::string_view licenceDescription;
    std::string_view copyright;
    // Every other record of those three names, and every record of the other
    // names that can speak of use (all but the font's own names): each is
    // read as fully as the preferred ones, and a restriction or an
    // unexplained statement in any of them counts. Records of the font's own
    // family, style, full, typographic and WWS names (1, 2, 4, 16, 17, 21)
    // are read for restriction markers alone ("Foo Demo", name_markers.h).
    std::span<const LicenceTextRecord> otherRecords = {};
    // False when the name table was not read whole: its unread part may
    // restrict use, so the verdict cannot be "free".
    bool complete = true;
};

DeclaredLicence recogniseLicence(const LicenceTexts& texts);

// Makes the built-in tables the recogniser reads (its rules, the table of
// the licences' sentences, the licences' titles, the whole-text matcher),
// once per run, as the first
// recognition would. Making them takes tens of milliseconds, and every
// reading thread waits for them; a program calls this on a thread of its own
// while it lists its files, so that they are ready when the faces come.
void prepareRecogniser();

// Recognises as recogniseLicence does, remembering answers: the faces of a
// family, and of a collection, share their texts, and a hostile collection
// shares one table of 128 KiB among a thousand faces. A recogniser kept for
// one file's faces compares the texts with its last ones first; answers are
// also kept for the whole run, by the digest of the texts a recognition
// reads (not the font's own names, nor records that say nothing of use), for
// every reader and thread. (An object and a memo that is never destroyed, not a thread_local
// cache: a thread_local with a destructor corrupts the heap when a thread of
// the static Windows build ends.)
class LicenceRecogniser {
public:
    DeclaredLicence recognise(const LicenceTexts& texts);

private:
    struct RememberedTexts {
        std::vector<std::tuple<LicenceSource, std::uint16_t, std::string>> records;
        bool complete = true;

        explicit RememberedTexts(const LicenceTexts& texts);
        bool operator==(const RememberedTexts&) const = default;
    };
    std::optional<std::pair<RememberedTexts, DeclaredLicence>> last_;
};

// The answers recognitions made, kept between runs: by the digest of what
// each read, made under the run's keys, which an earlier run's file gives.
struct KnownAnswer {
    Digest128 digest;
    DeclaredLicence licence;

    bool operator==(const KnownAnswer&) const = default;
};

// Before any recognition: the run's digests are made under `keys`, and the
// answers an earlier run of the same recogniser made under them are known.
// Once an answer has been made under other keys, this does nothing.
void knowEarlierAnswers(const DigestKeys& keys, std::vector<KnownAnswer> answers);

// The keys the run's digests are made under (drawn at random unless an
// earlier run's were given).
DigestKeys answerDigestKeys();

struct RunAnswers {
    std::vector<KnownAnswer> answers; // those this run used or made first
    bool anyNew = false;              // whether this run made any
};
RunAnswers answersOfThisRun();

// The less free of two declarations: restricted, then unknown, then free;
// on a tie the first, unless only the second says why (has a basis). A
// family's verdict is the least free of its faces'.
const DeclaredLicence& leastFree(const DeclaredLicence& a, const DeclaredLicence& b);

// Licence texts run over several lines and align with runs of blanks; a
// one-line report shows them with every run of white space made one blank.
std::string oneLineText(std::string_view text);

std::string_view verdictName(LicenceVerdict verdict); // "free", "restricted", "unknown"
std::string_view sourceName(LicenceSource source);    // "licenceUrl", ...; empty for None

} // namespace quorvale
