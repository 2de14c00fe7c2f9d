// SPDX-License-Identifier: MIT
#include "ui/row_height_delegate.h"

#include "ui/window_font.h"

namespace quorvale {

RowHeightDelegate::RowHeightDelegate(int designedHeight, QObject* parent)
    : QStyledItemDelegate(parent), designedHeight_(designedHeight) {}

QSize RowHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(heightFittingFont(designedHeight_, option.font));
    return size;
}

} // namespace quorvale
