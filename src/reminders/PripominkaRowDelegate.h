#pragma once
// Paints one reminder row: the invoice number with the overdue days in orange below it on the left,
// the total with the due date below it on the right, the divider below every row but the last, and
// the hover fill. A row has no action of its own.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {
class RowHover;
}

class PripominkaRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;
    static constexpr int kLineSpacing = 6;
    static constexpr int kDividerInset = 24;

    // The view's model must be set.
    explicit PripominkaRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ui::RowHover* m_hover;
    int m_rowHeight = 0;
};
