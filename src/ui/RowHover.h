#pragma once
// Kit: the hover fill of the painted rows of a list card. It follows the pointer over an item view's
// rows and fades each row's light grey fill in and out over 0.2 s on an ease-in-out curve, repainting
// the view as it goes. The row that has the keyboard focus is filled fully and outlined, so a keyboard
// user sees where Enter acts. A row painter calls paintBackground() first. Set the view's model before
// making it.

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>

class QAbstractItemView;
class QModelIndex;
class QPainter;
class QRect;
class QStyleOptionViewItem;

namespace ui {
class RowHover : public QObject
{
    Q_OBJECT

public:
    static constexpr auto kFadeDuration = std::chrono::milliseconds(200);

    // The fill is clipped to the card's corners of this radius around the view's viewport.
    RowHover(QAbstractItemView* view, qreal cardCornerRadius);

    // The row under the pointer, or -1.
    int hoveredRow() const { return m_hoveredRow; }
    // How far the fill of the row has faded in, 0 to 1.
    qreal level(const QModelIndex& index) const;
    // Paints the row's fill into rect: at its hover level, or fully with the focus outline.
    void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                         const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHoveredRow(int row);
    void step();

    QAbstractItemView* m_view;
    qreal m_cornerRadius;
    int m_hoveredRow = -1;
    // The linear progress of each row that is lit or fading, by row.
    QHash<int, qreal> m_progress;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
} // namespace ui
