// SPDX-License-Identifier: MIT
#pragma once
// Draws list rows at the window's designed row height, or at the height of
// the list's font where that font's line is taller, so that no row cuts the
// tails of g, j, p, q and y.

#include <QStyledItemDelegate>

namespace quorvale {

class RowHeightDelegate : public QStyledItemDelegate {
public:
    RowHeightDelegate(int designedHeight, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int designedHeight_;
};

} // namespace quorvale
