/*
 * Follows the pointer through an event filter on the view's viewport and keeps a linear progress
 * for each lit or fading row. setHoveredRow() starts a timer whose step() moves the hovered row up
 * and the others down by the time elapsed, drops rows that reach 0 and stops when nothing moves.
 * Painters read the eased level.
 */
#include "RowHover.h"

#include "Colors.h"

#include <QAbstractItemView>
#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

namespace ui {
namespace {
constexpr auto kFrame = std::chrono::milliseconds(16);
// The focus outline's width inside the row (the pen is clipped to the row, so half of it shows).
constexpr qreal kFocusLine = 2.0;
} // namespace

RowHover::RowHover(QAbstractItemView* view, qreal cardCornerRadius)
    : QObject(view), m_view(view), m_cornerRadius(cardCornerRadius)
{
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    m_timer.setInterval(kFrame);
    connect(&m_timer, &QTimer::timeout, this, &RowHover::step);
    // Rows are numbered afresh when the list is replaced: nothing stays lit.
    if (QAbstractItemModel* model = view->model()) {
        // Row numbers from before a reset would light unrelated rows; only the model present now
        // is watched.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            m_progress.clear();
            m_hoveredRow = -1;
        });
    }
}

qreal RowHover::level(const QModelIndex& index) const
{
    const qreal progress = m_progress.value(index.row(), 0.0);
    // InOutQuad eases the linear progress: 0.25 reads 0.125, 0.5 reads 0.5.
    return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(progress);
}

void RowHover::paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                               const QModelIndex& index) const
{
    // The outline shows only while the view itself holds focus, not just the row in the option.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus();
    const qreal fade = focused ? 1.0 : level(index);
    if (fade <= 0.0)
        return;
    QPainterPath card;
    card.addRoundedRect(QRectF(m_view->viewport()->rect()), m_cornerRadius, m_cornerRadius);
    QPainterPath row;
    row.addRect(QRectF(rect));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath clipped = row.intersected(card);
    painter->fillPath(clipped, withAlpha(colors::rowHover(), fade));
    if (focused) {
        painter->setClipPath(clipped);
        // Twice the width, since the clip keeps only the inner half of the pen.
        painter->setPen(QPen(colors::blue(), 2 * kFocusLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(clipped);
    }
    painter->restore();
}

bool RowHover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QModelIndex index = m_view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        setHoveredRow(index.isValid() ? index.row() : -1);
        break;
    }
    case QEvent::Leave: setHoveredRow(-1); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void RowHover::setHoveredRow(int row)
{
    if (m_hoveredRow == row)
        return;
    m_hoveredRow = row;
    // A row still fading out keeps its entry, so it turns back from its present level.
    if (row >= 0 && !m_progress.contains(row))
        m_progress.insert(row, 0.0);
    if (!m_timer.isActive()) {
        m_clock.start();
        m_timer.start();
    }
}

void RowHover::step()
{
    // A 16 ms tick over 200 ms gives 0.08, so a full fade takes about 13 steps.
    const qreal delta = qreal(m_clock.restart()) / qreal(kFadeDuration.count());
    bool moving = false;
    for (auto it = m_progress.begin(); it != m_progress.end();) {
        const bool lit = it.key() == m_hoveredRow;
        it.value() = std::clamp(it.value() + (lit ? delta : -delta), 0.0, 1.0);
        // The fade still runs while the hovered row is under 1 or any other row is above 0.
        moving = moving || (lit ? it.value() < 1.0 : it.value() > 0.0);
        if (!lit && it.value() <= 0.0)
            it = m_progress.erase(it);
        else
            ++it;
    }
    if (!moving)
        m_timer.stop();
    m_view->viewport()->update();
}
} // namespace ui
