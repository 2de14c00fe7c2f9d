// SPDX-License-Identifier: MIT
#pragma once
// How a font's tooltip names the free fonts of its class that can take its
// place, in Chinese like the rest of the window.

#include "catalogue/alternative_offer.h"
#include "catalogue/alternatives.h"
#include "catalogue/record_line.h"

#include <QString>

namespace quorvale {

// "思源宋体（Noto Serif CJK SC，已安装）、AR PL UMing CN（Debian 软件包
// fonts-arphic-uming）"; empty when none is offered.
QString offeredFontsText(const Alternatives& alternatives);

} // namespace quorvale
