/*
 * A Card fills its rect with a white rounded rectangle of its corner radius, while its shadow
 * comes through applyShadow, which restyles the DropShadow a widget already has or creates one.
 */
#include "Card.h"

#include "Colors.h"
#include "DropShadow.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {
Card::Shadow Card::standardShadow()
{
    return {colors::cardShadow(), 12, 4};
}

Card::Shadow Card::lightShadow()
{
    return {rgb(0, 0, 0, 0.04), 6, 2};
}

Card::Card(QWidget* parent, int cornerRadius, const Shadow& shadow)
    : QWidget(parent), m_cornerRadius(cornerRadius)
{
    setProperty(DropShadow::kPaintsShadowsItself, true);
    applyShadow(this, shadow.color, shadow.radius, shadow.offsetY, cornerRadius);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, Qt::white);
    // Ended before the shadow call, since a widget can have only one active painter at a time.
    painter.end();
    DropShadow::paintShadowsWithin(this);
}

void applyShadow(QWidget* widget, const QColor& color, qreal radius, qreal offsetY, qreal cornerRadius)
{
    // An existing shadow is restyled, so a repeated call changes it instead of adding a second.
    if (DropShadow* shadow = DropShadow::of(widget))
        shadow->setShadow(color, radius, offsetY);
    else
        new DropShadow(widget, color, radius, offsetY, cornerRadius);
}
} // namespace ui
