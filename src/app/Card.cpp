/*
 * A white rounded card that marks itself as painting its own shadows: each paint fills the rounded
 * shape, then has DropShadow paint the shadows within it. applyShadow changes a widget's present
 * shadow or creates a new one.
 */
#include "Card.h"

#include "Colors.h"
#include "DropShadow.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kShadowRadius = 12;
constexpr qreal kShadowOffsetY = 4;
} // namespace

namespace ui {
Card::Card(QWidget* parent, int cornerRadius) : QWidget(parent), m_cornerRadius(cornerRadius)
{
    setProperty(DropShadow::kPaintsShadowsItself, true);
    applyShadow(this, colors::cardShadow(), kShadowRadius, kShadowOffsetY, cornerRadius);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, Qt::white);
    painter.end();
    DropShadow::paintShadowsWithin(this);
}

void applyShadow(QWidget* widget, const QColor& color, qreal radius, qreal offsetY, qreal cornerRadius)
{
    // An existing shadow only gets the new colour, radius and offset; its corner radius stays as
    // it was.
    if (DropShadow* shadow = DropShadow::of(widget))
        shadow->setShadow(color, radius, offsetY);
    else
        new DropShadow(widget, color, radius, offsetY, cornerRadius);
}
} // namespace ui
