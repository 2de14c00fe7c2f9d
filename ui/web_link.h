// SPDX-License-Identifier: MIT
#pragma once
// The link a web button opens: http://<host>/?v=<product code><version>,
// the pieces joined as they stand. The version comes from an editable field,
// so a text that would turn the link into something else (a blank, a '#'
// starting a fragment, a stray '%') gives no link rather than a wrong one.

#include <QString>
#include <QUrl>
#include <optional>

namespace quorvale {

std::optional<QUrl> webLink(const QString& host, const QString& productCode,
                            const QString& version);

} // namespace quorvale
