/*
 * Paints its own button face as a QPushButton: a rounded fill, an optional symbol or spinner, the
 * text, and a focus ring for keyboard focus. Pressing and releasing animate m_pressProgress
 * between 0 and 1 with OutBack easing. That progress both shrinks the painted face and moves the
 * shadow between its resting and pressed radius and offset. setBusy replaces the symbol with a
 * turning arc, driven by a looping animation made on first use. sizeHint and paintEvent measure
 * text, symbol and spacing the same way, so the content sits centred in the size the button asks
 * for.
 */
#include "ZevoraButton.h"

#include "Card.h"
#include "Icons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <chrono>

using namespace std::chrono_literals;

namespace {
// A short spring: quick, with a small overshoot on the way back.
constexpr auto kPressDuration = 260ms;
// One turn of the progress indicator; it is drawn at 0.7 of the symbol's size, as a small spinner.
constexpr auto kSpinDuration = 1000ms;
constexpr qreal kSpinnerScale = 0.7;
constexpr qreal kSpinnerArcDegrees = 270.0;
constexpr qreal kSpinnerLineWidth = 2.0;
constexpr int kDefaultSymbolSize = 16;
constexpr qreal kFocusRingWidth = 2;
constexpr qreal kFocusRingInset = 3;
} // namespace

ZevoraButton::ZevoraButton(const QString& text, ZevoraButtonStyle::Style style, QWidget* parent)
    : QPushButton(text, parent), m_style(style), m_labelColor(m_style.labelColor())
{
    setFont(ZevoraButtonStyle::labelFont());
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // With a Fixed policy the button always keeps its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    m_pressAnimation = new QVariantAnimation(this);
    m_pressAnimation->setDuration(int(kPressDuration.count()));
    // OutBack passes its end value briefly before settling, so the face and shadow overshoot a
    // little on each press and release.
    m_pressAnimation->setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    connect(m_pressAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyPressProgress(value.toReal()); });
    connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
    // Sets the resting shadow before the first show.
    applyPressProgress(0.0);
}

void ZevoraButton::setBusy(bool busy)
{
    // Setting the same state again is a no-op, so a running spinner is not restarted.
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (busy) {
        if (!m_spinAnimation) {
            m_spinAnimation = new QVariantAnimation(this);
            m_spinAnimation->setStartValue(0.0);
            m_spinAnimation->setEndValue(360.0);
            m_spinAnimation->setDuration(int(kSpinDuration.count()));
            // A loop count of -1 repeats the turn until setBusy(false) stops it.
            m_spinAnimation->setLoopCount(-1);
            connect(m_spinAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
                m_spinAngle = value.toReal();
                update();
            });
        }
        // Without a symbol the spinner still needs a box, so the icon size becomes 16 px. With a
        // symbol, the spinner takes the symbol's size.
        if (m_symbol.isEmpty())
            setIconSize(QSize(kDefaultSymbolSize, kDefaultSymbolSize));
        m_spinAnimation->start();
    } else if (m_spinAnimation) {
        m_spinAnimation->stop();
    }
    // The button's width changes when the spinner adds or removes its room, so the layout is asked
    // to measure again.
    updateGeometry();
    update();
}

void ZevoraButton::setSymbol(const QString& symbolName, int iconSize)
{
    m_symbol = symbolName;
    setIconSize(QSize(iconSize, iconSize));
    updateGeometry();
    update();
}

void ZevoraButton::setLabelColor(const QColor& color)
{
    m_labelColor = color;
    update();
}

QSize ZevoraButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(text());
    int height = metrics.height();
    if (!m_symbol.isEmpty() || m_busy) {
        // The icon's width is added, plus the spacing only when there is text; height grows if the
        // icon is taller than the line.
        width += iconSize().width() + (text().isEmpty() ? 0 : ZevoraButtonStyle::kIconSpacing);
        height = qMax(height, iconSize().height());
    }
    return {width + 2 * ZevoraButtonStyle::kHorizontalInset, height + 2 * ZevoraButtonStyle::kVerticalInset};
}

QSize ZevoraButton::minimumSizeHint() const
{
    return sizeHint();
}

void ZevoraButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // A new font changes the text's size, so the layout must re-read sizeHint.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void ZevoraButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return or Enter, with no modifier but the keypad one, clicks an enabled button directly and
    // is consumed before QPushButton sees it.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && isEnabled()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ZevoraButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    // Only Tab, Backtab and shortcut focus turn the ring on; focus from a mouse click leaves it
    // off.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    update();
}

void ZevoraButton::animatePress(bool pressed)
{
    m_pressAnimation->stop();
    // The animation starts from the current progress, so a quick release reverses from mid-press
    // instead of jumping.
    m_pressAnimation->setStartValue(m_pressProgress);
    m_pressAnimation->setEndValue(pressed ? 1.0 : 0.0);
    m_pressAnimation->start();
}

void ZevoraButton::applyPressProgress(qreal progress)
{
    m_pressProgress = progress;
    // Radius and offset are interpolated linearly in the progress: resting values at 0, pressed
    // values at 1, and slightly beyond them while OutBack overshoots.
    const qreal radius =
        ZevoraButtonStyle::kShadowRadius +
        (ZevoraButtonStyle::kPressedShadowRadius - ZevoraButtonStyle::kShadowRadius) * progress;
    const qreal offset =
        ZevoraButtonStyle::kShadowOffsetY +
        (ZevoraButtonStyle::kPressedShadowOffsetY - ZevoraButtonStyle::kShadowOffsetY) * progress;
    ui::applyShadow(this, m_style.shadowColor(), radius, offset, ZevoraButtonStyle::kCornerRadius);
    update();
}

void ZevoraButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale runs from 1 at progress 0 to kPressedScale at 1. The translate pair around it
    // makes the face shrink about its centre rather than its top-left corner.
    const qreal scale = 1.0 - (1.0 - ZevoraButtonStyle::kPressedScale) * m_pressProgress;
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);

    QPainterPath face;
    face.addRoundedRect(QRectF(rect()), ZevoraButtonStyle::kCornerRadius, ZevoraButtonStyle::kCornerRadius);
    painter.fillPath(face, m_style.fillColor());

    const QRect label =
        rect().adjusted(ZevoraButtonStyle::kHorizontalInset, ZevoraButtonStyle::kVerticalInset,
                        -ZevoraButtonStyle::kHorizontalInset, -ZevoraButtonStyle::kVerticalInset);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const bool hasSymbol = !m_symbol.isEmpty() || m_busy;
    const int symbolWidth =
        hasSymbol ? iconSize().width() + (text().isEmpty() ? 0 : ZevoraButtonStyle::kIconSpacing) : 0;
    // The symbol and text together are centred in the inset area, and x moves past the symbol
    // before the text is drawn.
    int x = label.x() + (label.width() - textWidth - symbolWidth) / 2;
    if (m_busy) {
        const QRectF box(x, label.y() + (label.height() - iconSize().height()) / 2.0, iconSize().width(),
                         iconSize().height());
        // The inset shrinks the box to 0.7 of its size and keeps the stroke inside it. For a 16 px
        // box that is 16 × 0.3 / 2 = 2.4 plus half the 2 px pen, so 3.4 px on each side.
        const qreal inset = box.width() * (1.0 - kSpinnerScale) / 2.0 + kSpinnerLineWidth / 2.0;
        painter.save();
        painter.setPen(QPen(m_labelColor, kSpinnerLineWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise; the spinner turns clockwise.
        painter.drawArc(box.adjusted(inset, inset, -inset, -inset), int(-m_spinAngle * 16),
                        int(kSpinnerArcDegrees * 16));
        painter.restore();
        x += symbolWidth;
    } else if (hasSymbol) {
        const QPixmap symbolPixmap =
            platform::Icons::pixmap(m_symbol, iconSize().width(), m_labelColor, devicePixelRatioF());
        painter.drawPixmap(QPoint(x, label.y() + (label.height() - iconSize().height()) / 2), symbolPixmap);
        x += symbolWidth;
    }
    painter.setFont(font());
    painter.setPen(m_labelColor);
    painter.drawText(QRect(x, label.y(), textWidth + 1, label.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());

    if (hasFocus() && m_keyboardFocus) {
        // Inside the face, in the colour of the label, so it shows on either variant.
        QColor ring = m_labelColor;
        // The ring is drawn at 60% of the label's opacity.
        ring.setAlphaF(0.6f);
        painter.setPen(QPen(ring, kFocusRingWidth));
        painter.setBrush(Qt::NoBrush);
        // The corner radius is reduced by the inset, so the ring runs parallel to the face's
        // rounded corners.
        const qreal radius = ZevoraButtonStyle::kCornerRadius - kFocusRingInset;
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(kFocusRingInset, kFocusRingInset, -kFocusRingInset, -kFocusRingInset),
            radius, radius);
    }
}
