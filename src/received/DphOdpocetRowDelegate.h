#pragma once
// Paints one deduction row: the date with the note below it on the left, base plus VAT with the base
// and the VAT below it on the right, the red trash symbol at the right edge, the divider below every
// row but the last, and the hover fill. A click on the trash symbol asks for the row's deletion (and
// does not open the row); Delete and Backspace on the focused row ask the same.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {
class RowHover;
}

class DphOdpocetRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 14;
    static constexpr int kPartSpacing = 12;
    static constexpr int kLeftLineSpacing = 6;
    static constexpr int kRightLineSpacing = 4;
    static constexpr int kTrashSize = 13;
    static constexpr int kTrashExtraSpace = 4;
    static constexpr int kDividerInset = 24;

    // The view's model must be set.
    explicit DphOdpocetRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the trash symbol of a row with this rectangle takes clicks.
    static QRect trashArea(const QRect& rowRect);
    const ui::RowHover* hover() const { return m_hover; }

signals:
    void deleteRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    ui::RowHover* m_hover;
    // The height of a row without its divider; it depends on the fonts only.
    int m_rowHeight = 0;
};
