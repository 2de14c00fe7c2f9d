// SPDX-License-Identifier: MIT
#pragma once
// How the free alternatives to a font that needs a licence read in the text
// and CSV reports.

#include "audit/audit_report.h"
#include "platform/free_font_source.h"

#include <string>

namespace quorvale {

// "Noto Serif CJK SC / 思源宋体 (OFL-1.1, installed)"; where this system's
// user gets it when it is not installed.
std::string alternativeText(const OfferedAlternative& alternative);

// ", Debian package fonts-noto-cjk", ", from https://...", or what is said
// when neither is known: "no Debian package" where one is the way, nothing
// where a page would be.
std::string whereToGetText(const FreeFontSource& source);

// "Arial (sans-serif): Liberation Sans (OFL-1.1, metric-compatible, ...)":
// the font's name, its class and the alternatives offered.
std::string alternativesLine(const AuditedFont& audited);

// One line per font that needs a licence, under its own heading; nothing
// when no font needs one.
std::string alternativesSection(const AuditReport& report);

// The alternatives' names, "; " between; "none" when none of the class is
// offered; empty for a font that needs no licence.
std::string alternativesCell(const AuditedFont& audited);

} // namespace quorvale
