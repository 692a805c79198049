#pragma once
// Kit: the painted row of a list card with two lines in two columns: a semibold line over a smaller
// detail line on the left, an amount over its detail on the right (the right column as wide as its
// longer line, the left one giving way with "…"), the divider below every row but the last, and the
// hover fill of ui::RowHover. A screen's delegate says what a row shows; the kit paints it.

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {
class RowHover;

class TwoLineRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;
    static constexpr int kLineSpacing = 6;
    static constexpr int kDividerInset = 24;
    static constexpr int kMainSize = 17;
    static constexpr int kDetailSize = 15;
    static constexpr int kColumnGap = 16;
    static constexpr qreal kCardCornerRadius = 20;

    // What one row shows. The main lines are dark; the detail lines take their own colours.
    struct Row
    {
        QString title;
        QString amount;
        QString detail;
        QColor detailColor;
        QString amountDetail;
        QColor amountDetailColor;
        bool lastRow = false;
    };

    // How a list lays its rows out.
    struct Layout
    {
        // Pixels the right column gets beyond its longer line.
        int rightColumnSlack = 2;
        // Every row keeps the divider's pixel, the last one too, so all rows are alike.
        bool dividerSpaceOnEveryRow = false;
        // The right column's lines give way with "…" at the front when the column is too narrow.
        bool elideRightColumn = true;
    };

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    const RowHover* hover() const { return m_hover; }

protected:
    // Follows the pointer over the view's rows; the view's model must be set. lastRowRole is the model's
    // role that tells the last row.
    TwoLineRowDelegate(QAbstractItemView* view, int lastRowRole, Layout layout);

    virtual Row row(const QModelIndex& index) const = 0;

private:
    RowHover* m_hover;
    int m_lastRowRole;
    Layout m_layout;
    // The height of a row without its divider; it depends on the fonts only.
    int m_rowHeight = 0;
};
} // namespace ui
