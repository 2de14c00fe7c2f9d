// SPDX-License-Identifier: MIT
#include "ui/web_link.h"

namespace quorvale {

std::optional<QUrl> webLink(const QString& host, const QString& productCode,
                            const QString& version) {
    const QString value = productCode + version;
    const QUrl url(QStringLiteral("http://") + host + QStringLiteral("/?v=") + value,
                   QUrl::StrictMode);
    // Strict parsing rejects characters a URL may not hold; reading the
    // pieces back catches text that is legal but moves the link elsewhere.
    const bool sameLink = url.isValid() && url.scheme() == QStringLiteral("http") &&
                          !url.host().isEmpty() && url.userInfo().isEmpty() &&
                          url.authority().compare(host, Qt::CaseInsensitive) == 0 &&
                          url.path() == QStringLiteral("/") && !url.hasFragment() &&
                          url.query(QUrl::FullyDecoded) == QStringLiteral("v=") + value;
    if (!sameLink) {
        return std::nullopt;
    }
    return url;
}

} // namespace quorvale
