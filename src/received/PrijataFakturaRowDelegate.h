#pragma once
// Paints one received-invoice row: the supplier with the document number below it on the left, the
// total with VAT with the issue date below it on the right, the divider below every row but the last,
// and the hover fill.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {
class RowHover;
}

class PrijataFakturaRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;
    static constexpr int kLineSpacing = 6;
    static constexpr int kDividerInset = 24;

    // The view's model must be set.
    explicit PrijataFakturaRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    const ui::RowHover* hover() const { return m_hover; }

private:
    ui::RowHover* m_hover;
    // The height of a row without its divider; it depends on the fonts only.
    int m_rowHeight = 0;
};
