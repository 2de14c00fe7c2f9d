// SPDX-License-Identifier: MIT
#pragma once
// The window's Chinese words for licences and for what a font's files
// decided: a licence by its Chinese name ("SIL 开源字体许可证 1.1") rather
// than its English title, and each verdict and reason in plain words.

#include "licensing/declared_licence.h"
#include "licensing/licence_answer.h"

#include <QString>
#include <string>

namespace quorvale {

// The licence's name in Chinese where it is a well-known one, else its
// title as written; empty when neither is given.
QString licenceNameInChinese(const std::string& spdx, const std::string& title);

// What a verdict means for use in business: 允许商用, 不允许商用...
QString commercialUseWords(LicenceVerdict verdict);

// Why a declaration's verdict is not what its basis alone suggests; empty
// where the basis says it all.
QString noteWords(LicenceNote note);

// Text from a font or a package, as read: one line, without control
// characters, cut to `longest` characters with an ellipsis.
QString fontText(const std::string& text, qsizetype longest = 200);
// The same, in quotation marks.
QString quotedFontText(const std::string& text, qsizetype longest = 100);

} // namespace quorvale
