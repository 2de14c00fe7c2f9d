// SPDX-License-Identifier: MIT
#pragma once
// The one verdict on a font's licence from everything known of it: what each
// face's file declares about itself, what the package that installed the
// file says and the archive it came from, and who made the font. It fails
// safe: `free` only with positive evidence (a licence recognised, a grant of
// commercial use, a package from Debian's main archive) and nothing left in
// doubt. A source that lacks evidence (nothing declared, a copyright notice
// alone, a copyright file that names no licence) leaves the answer to the
// other; where both speak, the safer decides (restricted, then unknown, then
// free), and two free licences that differ are both named. The family's
// answer is its least free face's, and a commercial foundry's font is
// restricted unless a recognised licence is stated. Each answer says why,
// in plain words, with the sentence that decided.

#include "licensing/declared_licence.h"
#include "licensing/package_licence.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvale {

// What is known of one face's licence.
struct FaceLicences {
    std::optional<DeclaredLicence> declared; // nothing when its file could not be read
    std::optional<PackageLicence> package;   // nothing when no installed package owns its file
    // Who the face says made it, as read: its OS/2 vendor ID (blanks at the
    // end dropped) and its manufacturer record (name ID 8).
    std::string vendorId = {};
    std::string manufacturer = {};
    // The class of its design its file gives ("黑", "serif"...), for the
    // free fonts to offer in its place; empty where the file does not say
    // plainly.
    std::string typefaceClass = {};

    bool operator==(const FaceLicences&) const = default;
};

// Who made a font, as the table of makers knows it.
struct FontMakerEvidence {
    std::string name;        // "FounderType (方正)"
    bool commercial = false; // a foundry whose fonts need a licence by default

    bool operator==(const FontMakerEvidence&) const = default;
};

enum class AnswerSource { None, File, Package, Both, Maker };

// Why the answer is what it is, for the window's words in its own language.
enum class AnswerReason {
    NothingKnown,      // unknown: known by name alone
    FileUnreadable,    // unknown: a face's file could not be read
    FileChanged,       // unknown: a file changed since the fonts were listed
    NoLicence,         // unknown: neither the file nor its package names a licence
    NoticeOnly,        // unknown: a copyright notice and nothing else
    LicenceRecognised, // free: a licence recognised that allows commercial use
    OwnGrant,          // free: the font's own grant of commercial use, or its copyright file's
    DebianMain,        // free: its package comes from Debian's main archive
    FileRestricts,     // restricted: a text of the font restricts use
    PackageRestricts,  // restricted: the package's licence does not allow commercial use
    FileInDoubt,       // unknown: the font's text leaves a statement about use unexplained
    PackageInDoubt,    // unknown: the package's licence or copyright file leaves a doubt
    CommercialFoundry, // restricted: its maker's fonts need a licence, none stated
};

struct LicenceAnswer {
    LicenceVerdict verdict = LicenceVerdict::Unknown;
    // The SPDX expressions behind the verdict, the file's first; two when the
    // sources name different licences.
    std::vector<std::string> spdx;
    AnswerSource source = AnswerSource::None; // which sources decided
    AnswerReason why = AnswerReason::NothingKnown;
    std::string reason = {}; // why, in plain English words
    std::string sentence =
        {}; // the font's or package's sentence that decided, as read; may be empty
    LicenceNote note = LicenceNote::None; // the file's note, where the file decided
    std::string maker = {};               // who made it, where the table of makers knows

    bool operator==(const LicenceAnswer&) const = default;
};

// Whether a declaration says anything: a licence named, or a text in doubt.
bool saysSomething(const DeclaredLicence& declared);
// Whether a package's licence says anything: a licence named or recognised
// as limiting, not merely a copyright file that cannot be read.
bool saysSomething(const PackageLicence& package);

LicenceAnswer answerFor(const FaceLicences& face);
// The least free of the faces' answers, their licences gathered, then the
// maker's rule; without faces, the maker's rule alone (unknown when it has
// none).
LicenceAnswer answerFor(const std::vector<FaceLicences>& faces,
                        const std::optional<FontMakerEvidence>& maker = std::nullopt);

std::string_view
answerSourceName(AnswerSource source); // "file", "package", "both", "maker"; empty for None

} // namespace quorvale
