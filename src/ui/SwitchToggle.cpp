/*
 * Subclasses QCheckBox and paints its own text and a track with a knob. m_position, from 0 (off)
 * to 1 (on), drives both the knob's place and the track's colour. Each toggle starts a 150 ms
 * eased animation from the current position to the new end, and every animation step repaints.
 * Whenever the animation is not running, paintEvent snaps m_position to the checked state.
 */
#include "SwitchToggle.h"

#include "Colors.h"
#include "Fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr auto kSlideDuration = 150ms;
constexpr int kTextSize = 15;
constexpr int kTextSpacing = 12;
constexpr int kKnobInset = 2;
} // namespace

SwitchToggle::SwitchToggle(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setFont(ui::font(kTextSize));
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // The animation is a child of the toggle, so it is deleted with it.
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(int(kSlideDuration.count()));
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        m_slide->stop();
        // The slide starts from the current position rather than from 0 or 1, so toggling
        // mid-slide reverses from where the knob is.
        m_slide->setStartValue(m_position);
        m_slide->setEndValue(on ? 1.0 : 0.0);
        m_slide->start();
    });
}

QSize SwitchToggle::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Width is the text plus the 12 px gap plus the 38 px track; height is the larger of the
    // font's line and the 22 px track.
    return {metrics.horizontalAdvance(text()) + kTextSpacing + kTrackWidth,
            qMax(metrics.height(), kTrackHeight)};
}

QSize SwitchToggle::minimumSizeHint() const
{
    // Using the full hint as the minimum keeps a layout from squeezing the text under the track.
    return sizeHint();
}

bool SwitchToggle::hitButton(const QPoint& pos) const
{
    // The whole widget, including the text and the gap, takes clicks.
    return rect().contains(pos);
}

void SwitchToggle::paintEvent(QPaintEvent*)
{
    // The animation only runs while the toggle is shown; a change made before settles here.
    if (m_slide->state() != QAbstractAnimation::Running)
        m_position = isChecked() ? 1.0 : 0.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.setPen(ui::colors::darkText());
    // The text may use everything up to 50 px before the right edge, which is the track plus its
    // gap.
    const QRect textRect = rect().adjusted(0, 0, -(kTrackWidth + kTextSpacing), 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());

    const QRectF track(width() - kTrackWidth, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
    const QColor off = ui::grey(0.85);
    const QColor on = ui::colors::green();
    // Each channel is mixed linearly between grey and green; at position 0.5 the fill lies halfway
    // between them.
    const QColor fill = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * m_position,
                                         off.greenF() + (on.greenF() - off.greenF()) * m_position,
                                         off.blueF() + (on.blueF() - off.blueF()) * m_position);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    // A disabled toggle gets a flat light grey track whatever its state; the knob still shows the
    // position.
    painter.fillPath(trackPath, isEnabled() ? fill : ui::grey(0.9));

    // The knob is 22 - 4 = 18 px across and travels 38 - 4 - 18 = 16 px from off to on.
    const qreal knob = kTrackHeight - 2 * kKnobInset;
    const qreal travel = kTrackWidth - 2 * kKnobInset - knob;
    const QRectF knobRect(track.x() + kKnobInset + travel * m_position, track.y() + kKnobInset, knob, knob);
    painter.setPen(QPen(ui::grey(0, 0.08), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}
