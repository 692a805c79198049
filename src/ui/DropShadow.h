#pragma once
// Kit: a soft shadow under a rounded widget (cards, buttons), painted from a cached blurred image onto the
// nearest ancestor that has room for it. It costs a few image draws per frame, where a
// QGraphicsDropShadowEffect would render and blur the whole widget on every paint.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace ui {
class DropShadow : public QObject
{
    Q_OBJECT

public:
    // radius is the blur's spread in points, offsetY its downward shift; cornerRadius the widget's corners.
    DropShadow(QWidget* target, const QColor& color, qreal radius, qreal offsetY, qreal cornerRadius);

    void setShadow(const QColor& color, qreal radius, qreal offsetY);
    QColor color() const { return m_color; }
    qreal radius() const { return m_radius; }
    qreal offsetY() const { return m_offsetY; }
    // The area the shadow covers, in the target's parent's coordinates.
    QRect shadowRect() const;

    // The shadow of widget, or nullptr when it has none.
    static DropShadow* of(const QWidget* widget);

    // A canvas that paints its own face in paintEvent (a white card) would cover the shadows painted
    // before it: such a widget calls this at the end of its paintEvent to draw its children's shadows.
    static void paintShadowsWithin(QWidget* canvas);
    static constexpr const char* kPaintsShadowsItself = "redadoroPaintsShadowsItself";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCanvas();
    void repaintCanvas();
    void paintOn(QWidget* canvas);

    QWidget* m_target;
    QPointer<QWidget> m_canvas;
    QColor m_color;
    qreal m_radius;
    qreal m_offsetY;
    qreal m_cornerRadius;
    QRect m_paintedRect;
};
} // namespace ui
