#pragma once
// Paints one client row of the list: name with the city below it on the left, the e-mail on the right,
// the tick box in the selection mode, the divider below every row but the last, and (ui::RowHover)
// the light hover fill that fades in and out as the pointer enters and leaves a row and the outline of
// the row that has the keyboard focus.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {
class RowHover;
}

class KlientRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;
    static constexpr int kSelectionInset = 24;
    static constexpr int kCheckBoxSize = 20;
    static constexpr int kCheckBoxSpacing = 12;
    static constexpr int kDividerInsetNormal = 24;
    static constexpr int kDividerInsetSelection = 60;

    // Watches the view's pointer for the hover fill; the view's model must be set.
    explicit KlientRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Space ticks a row in the selection mode; clicks are the screen's, wherever they land.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // How far the hover fill of a row has faded in, 0 to 1.
    qreal hoverLevel(const QModelIndex& index) const;

private:
    ui::RowHover* m_hover;
};
