// SPDX-License-Identifier: MIT
#include "licensing/licence_answer.h"

#include "base/translation.h"

#include <algorithm>
#include <string>

namespace quorvale {
namespace {

constexpr std::string_view kDebianMain = NE_("its Debian package comes from Debian's main archive, "
                                             "whose licences all allow use in a business");

// How much one source's word weighs: a source that lacks evidence leaves
// the answer to the other.
enum class Weight { Lacks, Speaks };

// One source's word on one face.
struct Evidence {
    Weight weight = Weight::Lacks;
    LicenceVerdict verdict = LicenceVerdict::Unknown;
    AnswerReason why = AnswerReason::NoLicence;
    std::string reason;
    std::string sentence;
    std::string spdx;
    LicenceNote note = LicenceNote::None;
};

void addOnce(std::vector<std::string>& list, const std::string& spdx) {
    if (!spdx.empty() && std::find(list.begin(), list.end(), spdx) == list.end()) {
        list.push_back(spdx);
    }
}

AnswerSource joined(AnswerSource a, AnswerSource b) {
    if (a == AnswerSource::None || a == b) {
        return b;
    }
    if (b == AnswerSource::None) {
        return a;
    }
    return AnswerSource::Both;
}

std::string orDefault(const std::string& text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : text;
}

std::string licenceName(const std::string& title, const std::string& spdx) {
    return !title.empty() ? title : spdx;
}

// Which of the font's texts restricts, in words.
std::string restrictingText(const DeclaredLicence& declared) {
    switch (declared.source) {
    case LicenceSource::LicenceUrl:
        return NE_("the font's licence URL");
    case LicenceSource::LicenceDescription:
        return NE_("the font's licence description");
    case LicenceSource::Copyright:
        return NE_("the font's copyright notice");
    case LicenceSource::NameRecord:
        return inEnglish("the font's name record {0}", declared.nameId);
    case LicenceSource::None:
    case LicenceSource::FileChanged:
        break;
    }
    return NE_("a text of the font");
}

Evidence fileEvidence(const DeclaredLicence& declared) {
    Evidence out;
    out.spdx = declared.spdx;
    out.note = declared.note;
    out.sentence = declared.basis;
    if (declared.source == LicenceSource::FileChanged) {
        out.weight = Weight::Speaks;
        out.why = AnswerReason::FileChanged;
        out.reason =
            orDefault(declared.reason, NE_("its file changed since the fonts were listed"));
        return out;
    }
    // A copyright notice is not a licence: alone it leaves the font unknown,
    // and any licence or package evidence beside it decides.
    if (declared.note == LicenceNote::AllRightsReserved) {
        out.why = AnswerReason::NoticeOnly;
        out.reason = NE_("its maker reserves all rights, and this font carries no licence");
        return out;
    }
    if (!saysSomething(declared)) {
        out.sentence.clear();
        out.reason = NE_("the font names no licence");
        return out;
    }
    out.weight = Weight::Speaks;
    out.verdict = declared.verdict;
    switch (declared.verdict) {
    case LicenceVerdict::Free:
        out.why = declared.note == LicenceNote::OwnStatement ? AnswerReason::OwnGrant
                                                             : AnswerReason::LicenceRecognised;
        out.reason = out.why == AnswerReason::OwnGrant
                         ? orDefault(declared.reason,
                                     NE_("the font's own text grants commercial use without "
                                         "condition"))
                         : inEnglish("the font names the {0}, which allows commercial use",
                                     licenceName(declared.title, declared.spdx));
        break;
    case LicenceVerdict::Restricted:
        out.why = AnswerReason::FileRestricts;
        out.reason = orDefault(declared.reason,
                               inEnglish("{0} restricts its use", restrictingText(declared)));
        break;
    case LicenceVerdict::Unknown:
        out.why = AnswerReason::FileInDoubt;
        out.reason = orDefault(declared.reason,
                               NE_("a statement of the font about its use is not one Quorvale "
                                   "can explain"));
        break;
    }
    return out;
}

Evidence packageEvidence(const PackageLicence& package) {
    Evidence out;
    out.spdx = package.spdx;
    out.sentence = package.licenceName;
    const bool main = comesFromMainArchive(package.section);
    const auto fromMain = [&] {
        out.weight = Weight::Speaks;
        out.verdict = LicenceVerdict::Free;
        out.why = AnswerReason::DebianMain;
        out.reason = std::string(kDebianMain);
        out.sentence.clear();
    };
    if (!saysSomething(package)) {
        out.reason = package.reason;
        if (main) {
            fromMain();
        }
        return out;
    }
    out.weight = Weight::Speaks;
    out.verdict = package.verdict;
    const std::string name = licenceName(package.title, package.spdx);
    switch (package.verdict) {
    case LicenceVerdict::Free:
        // No licence's name: the copyright file's own words grant it, and
        // the sentence quotes them.
        out.why = name.empty() ? AnswerReason::OwnGrant : AnswerReason::LicenceRecognised;
        out.reason = name.empty()
                         ? NE_("its package's copyright file grants commercial use")
                         : inEnglish("its package's copyright file names the {0}, which allows "
                                     "commercial use",
                                     name);
        break;
    case LicenceVerdict::Restricted:
        out.why = AnswerReason::PackageRestricts;
        out.reason =
            orDefault(package.reason, NE_("its package's licence does not allow commercial use"));
        break;
    case LicenceVerdict::Unknown:
        // A recognised licence with a caveat, or prose that reads as
        // restricting, stays in doubt whatever the archive; a licence name
        // not recognised is answered by the archive where it is main.
        if (main && !package.inDoubt && package.spdx.empty()) {
            fromMain();
            break;
        }
        out.why = AnswerReason::PackageInDoubt;
        out.reason =
            orDefault(package.reason, NE_("its package's licence leaves its use in doubt"));
        break;
    }
    return out;
}

LicenceAnswer answerOf(const Evidence& evidence, AnswerSource source) {
    LicenceAnswer answer;
    answer.verdict = evidence.verdict;
    answer.source = source;
    answer.why = evidence.why;
    answer.reason = evidence.reason;
    answer.sentence = evidence.sentence;
    answer.note = evidence.note;
    return answer;
}

// Whether a face states a licence recognised by name, text or URL, free or
// not: what clears a commercial foundry's font of its maker's rule. The
// archive does not: dpkg cannot tell a package of Debian's main archive from
// a foundry's own .deb that gives the same section.
bool statesRecognisedLicence(const FaceLicences& face) {
    return (face.declared && !face.declared->spdx.empty()) ||
           (face.package && !face.package->spdx.empty());
}

} // namespace

bool saysSomething(const DeclaredLicence& declared) {
    return declared.verdict != LicenceVerdict::Unknown || !declared.spdx.empty() ||
           !declared.basis.empty();
}

bool saysSomething(const PackageLicence& package) {
    return !package.licenceName.empty();
}

LicenceAnswer answerFor(const FaceLicences& face) {
    // A file that could not be read may hold anything: no other source
    // makes it free, though a package's restriction still binds.
    if (!face.declared) {
        if (face.package) {
            const Evidence package = packageEvidence(*face.package);
            if (package.verdict == LicenceVerdict::Restricted) {
                LicenceAnswer answer = answerOf(package, AnswerSource::Package);
                addOnce(answer.spdx, package.spdx);
                return answer;
            }
        }
        LicenceAnswer answer;
        answer.why = AnswerReason::FileUnreadable;
        answer.reason = NE_("its file could not be read");
        return answer;
    }
    const Evidence file = fileEvidence(*face.declared);
    const std::optional<Evidence> package =
        face.package ? std::optional<Evidence>(packageEvidence(*face.package)) : std::nullopt;
    const bool packageSpeaks = package && package->weight == Weight::Speaks;
    if (file.weight == Weight::Lacks && !packageSpeaks) {
        // Neither says anything: the file's word on why (a notice alone, no
        // licence), else the package's (its copyright file unreadable).
        LicenceAnswer answer = answerOf(file, AnswerSource::None);
        if (file.why == AnswerReason::NoLicence) {
            answer.reason = package && !package->reason.empty()
                                ? inEnglish("the font names no licence, and {0}", package->reason)
                                : NE_("the font names no licence, nor does any package");
        }
        return answer;
    }
    if (!packageSpeaks) {
        LicenceAnswer answer = answerOf(file, AnswerSource::File);
        addOnce(answer.spdx, file.spdx);
        return answer;
    }
    if (file.weight == Weight::Lacks) {
        LicenceAnswer answer = answerOf(*package, AnswerSource::Package);
        addOnce(answer.spdx, package->spdx);
        return answer;
    }
    // Both speak: the safer decides, the file's word first on a tie. A
    // package of Debian's main archive is DFSG-free, so a font text that
    // restricts it contradicts the archive rather than settling the
    // question: unknown, with both quoted.
    const bool packageDecides = package->verdict < file.verdict;
    LicenceAnswer answer = answerOf(packageDecides ? *package : file, AnswerSource::Both);
    const bool main = comesFromMainArchive(face.package->section);
    if (main && file.verdict == LicenceVerdict::Restricted &&
        package->verdict != LicenceVerdict::Restricted) {
        answer.verdict = LicenceVerdict::Unknown;
    }
    if (!packageDecides && file.verdict != LicenceVerdict::Free && main) {
        answer.reason = inEnglish("{0} (although {1})", answer.reason, kDebianMain);
    }
    addOnce(answer.spdx, file.spdx);
    addOnce(answer.spdx, package->spdx);
    return answer;
}

LicenceAnswer answerFor(const std::vector<FaceLicences>& faces,
                        const std::optional<FontMakerEvidence>& maker) {
    LicenceAnswer family;
    if (!faces.empty()) {
        std::vector<LicenceAnswer> answers;
        for (const FaceLicences& face : faces) {
            answers.push_back(answerFor(face));
        }
        const LicenceAnswer& least = *std::min_element(
            answers.begin(), answers.end(),
            [](const LicenceAnswer& a, const LicenceAnswer& b) { return a.verdict < b.verdict; });
        family = least;
        family.spdx.clear();
        family.source = AnswerSource::None;
        for (const LicenceAnswer& answer : answers) {
            if (answer.verdict == family.verdict) {
                for (const std::string& spdx : answer.spdx) {
                    addOnce(family.spdx, spdx);
                }
                family.source = joined(family.source, answer.source);
            }
        }
    } else {
        family.reason = NE_("it is known by its name alone");
    }
    if (!maker) {
        return family;
    }
    family.maker = maker->name;
    if (maker->commercial && family.verdict != LicenceVerdict::Restricted &&
        std::none_of(faces.begin(), faces.end(), statesRecognisedLicence)) {
        family.verdict = LicenceVerdict::Restricted;
        family.source = AnswerSource::Maker;
        family.why = AnswerReason::CommercialFoundry;
        family.reason = inEnglish("it comes from {0}, a commercial foundry whose fonts need a "
                                  "licence, and no recognised free licence is stated",
                                  maker->name);
        family.sentence.clear();
        family.note = LicenceNote::None;
    }
    return family;
}

std::string_view answerSourceName(AnswerSource source) {
    switch (source) {
    case AnswerSource::File:
        return "file";
    case AnswerSource::Package:
        return "package";
    case AnswerSource::Both:
        return "both";
    case AnswerSource::Maker:
        return "maker";
    case AnswerSource::None:
        break;
    }
    return {};
}

} // namespace quorvale
