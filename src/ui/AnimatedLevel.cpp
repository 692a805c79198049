/*
 * Eases a level through a QVariantAnimation whose every step stores the value and repaints the
 * widget, while jumpTo stops any move and sets the level at once.
 */
#include "AnimatedLevel.h"

#include <QVariantAnimation>
#include <QWidget>

namespace ui {
AnimatedLevel::AnimatedLevel(QWidget* widget, std::chrono::milliseconds duration, QEasingCurve::Type curve)
    : QObject(widget), m_widget(widget), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(int(duration.count()));
    m_animation->setEasingCurve(curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toReal()); });
}

void AnimatedLevel::animateTo(qreal target)
{
    m_animation->stop();
    // Starting from m_value rather than the old end value lets an interrupted move carry on
    // without a jump.
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->start();
}

void AnimatedLevel::jumpTo(qreal target)
{
    m_animation->stop();
    apply(target);
}

void AnimatedLevel::apply(qreal value)
{
    m_value = value;
    m_widget->update();
}
} // namespace ui
