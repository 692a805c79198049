#pragma once
// Paints one invoice row of the list: the number with the type below it on the left, the total with
// VAT with the state in its colour below it on the right, the divider below every row but the last,
// and the hover fill of the list rows. Every row has the same height, so a long list lays out at once.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {
class RowHover;
}

class FakturaRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;
    static constexpr int kLineSpacing = 6;
    static constexpr int kDividerInset = 24;
    static constexpr int kMainSize = 17;
    static constexpr int kDetailSize = 15;

    static constexpr int kCardCornerRadius = 20;

    // Follows the pointer over the view's rows; the view's model is set before.
    explicit FakturaRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    ui::RowHover* hover() const { return m_hover; }

private:
    ui::RowHover* m_hover = nullptr;
};
