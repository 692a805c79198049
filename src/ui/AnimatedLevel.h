#pragma once
// Kit: a level between 0 and 1 that eases to its target over a fixed time and repaints its widget at each
// step: the hover fade of rows and buttons, and the sidebar's selection highlight.

#include <QEasingCurve>
#include <QObject>

#include <chrono>

class QVariantAnimation;
class QWidget;

namespace ui {
class AnimatedLevel : public QObject
{
    Q_OBJECT

public:
    // Starts at 0; widget is repainted at each step and owns the level.
    AnimatedLevel(QWidget* widget, std::chrono::milliseconds duration, QEasingCurve::Type curve);

    qreal value() const { return m_value; }
    // Moves from the current value (also from the middle of a move) to target.
    void animateTo(qreal target);
    // Sets the value at once, as for a widget that is not on screen.
    void jumpTo(qreal target);

private:
    void apply(qreal value);

    QWidget* m_widget;
    QVariantAnimation* m_animation;
    qreal m_value = 0.0;
};
} // namespace ui
