/*
 * Implements a graphics effect whose progress property fades and scales its source together about
 * the source's centre. setProgress() clamps the value and repaints; draw() reads it.
 */
#include "FadeScaleEffect.h"

#include <QPainter>

#include <algorithm>

FadeScaleEffect::FadeScaleEffect(QObject* parent) : QGraphicsEffect(parent) {}

void FadeScaleEffect::setProgress(qreal progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // An unchanged value causes no repaint.
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    update();
}

void FadeScaleEffect::draw(QPainter* painter)
{
    // At 0 nothing is drawn; at 1 the source is drawn directly, with no pixmap.
    if (m_progress <= 0.0)
        return;
    if (m_progress >= 1.0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap =
        sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    const QPointF centre = QRectF(offset, pixmap.deviceIndependentSize()).center();
    painter->save();
    painter->setOpacity(painter->opacity() * m_progress);
    painter->translate(centre);
    // At 0.5 the pixmap is drawn at half size and half opacity, centred where it would be at full
    // size.
    painter->scale(m_progress, m_progress);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
