#pragma once
// Draws list items at one fixed row height whatever their font asks for, so
// the font list keeps its compact rows.

#include <QStyledItemDelegate>

namespace quorvale {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int rowHeight, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
};

} // namespace quorvale
