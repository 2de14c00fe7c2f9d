// SPDX-License-Identifier: MIT
#pragma once
// The line a font's tooltip adds when its commercial use needs a licence:
// the free fonts of its class that can take its place, in Chinese like the
// rest of the window.

#include "catalogue/alternative_offer.h"
#include "catalogue/alternatives.h"
#include "catalogue/record_line.h"

#include <QString>

namespace quorvale {

// "可替换为：思源宋体（Noto Serif CJK SC，已安装）、AR PL UMing CN（Debian 软件包
// fonts-arphic-uming）"; "可替换为：无同类免费字体（隶）" where none of the class is
// offered; empty when the table has no entry for the record. `installed` is
// null when the installed fonts are not known.
QString alternativesLine(const LicenceRecord& record, const AlternativesTable& table,
                         const InstalledFamilies* installed);

} // namespace quorvale
