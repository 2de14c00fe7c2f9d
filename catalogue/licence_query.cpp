// SPDX-License-Identifier: MIT
#include "catalogue/licence_query.h"

#include "catalogue/font_name_forms.h"

namespace quorvale {

std::optional<LicenceMatch> findLicence(const FontFamily& font, const LicenceDatabase& database) {
    if (const auto found = database.findByName(font.name)) {
        return LicenceMatch{found->row, font.name, found->name};
    }
    for (const std::string& other : font.otherNames) {
        if (const auto found = database.findByName(other)) {
            return LicenceMatch{found->row, other, found->name};
        }
    }
    return std::nullopt;
}

std::optional<LicenceMatch> findLicenceOfWrittenName(const FontFamily& font,
                                                     const LicenceDatabase& database) {
    if (const auto exact = findLicence(font, database)) {
        return exact;
    }
    // Then by the forms the name rule gives each name, in the same order:
    // "ArialMT", "@SimSun", "MicrosoftYaHei-Bold".
    const auto byForms = [&](const std::string& name) -> std::optional<LicenceMatch> {
        if (const auto found = database.findByCompactName(name)) {
            return LicenceMatch{found->row, name, found->name};
        }
        for (const std::string& form : familyFormsOf(name)) {
            if (const auto found = database.findByName(form)) {
                return LicenceMatch{found->row, name, found->name};
            }
            if (const auto found = database.findByCompactName(form)) {
                return LicenceMatch{found->row, name, found->name};
            }
        }
        return std::nullopt;
    };
    if (const auto match = byForms(font.name)) {
        return match;
    }
    for (const std::string& other : font.otherNames) {
        if (const auto match = byForms(other)) {
            return match;
        }
    }
    return std::nullopt;
}

std::string resultLine(const FontFamily& font, const LicenceRecord& record) {
    std::string line;
    line.reserve(font.name.size() + 1 + record.status.size());
    line.append(font.name).append(1, ' ').append(record.status);
    return line;
}

void addResultLine(Classification& lists, const FontFamily& font, const LicenceRecord& record) {
    auto& list = record.needsLicence ? lists.licensed : lists.free;
    list.push_back(resultLine(font, record));
}

} // namespace quorvale
