/*
 * Draws and drives one sidebar section button. Two AnimatedLevel objects hold a selection level
 * and a hover level between 0 and 1: setSelected and the enter and leave events move them, and
 * paintEvent blends them into the highlight fill. A click never toggles the check state by itself,
 * so only setSelected, called from outside, changes the selected look. The arrow keys, Home and
 * End move focus among the parent's direct SidebarButton children in child order, and the focus
 * ring shows only when focus came by Tab or Backtab, which is also the reason moveFocus passes.
 */
#include "SidebarButton.h"

#include "Accessibility.h"
#include "AnimatedLevel.h"
#include "Fonts.h"
#include "Icons.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr int kHorizontalInset = 16;
constexpr int kVerticalInset = 12;
constexpr int kItemSpacing = 12;
constexpr int kIconFrameWidth = 24;
constexpr int kIconSize = 18;
constexpr qreal kTextSize = 16;
constexpr qreal kCornerRadius = 10;
constexpr double kSelectedFill = 0.18;
constexpr double kHoverFill = 0.10;
constexpr double kUnselectedIconOpacity = 0.7;
constexpr double kUnselectedTitleOpacity = 0.85;
constexpr auto kSelectionDuration = 300ms;
constexpr auto kHoverDuration = 200ms;
// Home and End move at least this far, to the first or last section.
constexpr int kSectionCount = 100;
} // namespace

SidebarButton::SidebarButton(const QString& icon, const QString& title, AppState::AppView view,
                             QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_view(view)
{
    setText(title);
    setAccessibleName(title);
    ui::setAccessibleRole(this, QAccessible::PageTab);
    // Checked while the section is open; AppState decides that, not the click itself.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Only the selected section's button is a Tab stop (see setSelected).
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);

    m_selectedLevel = new ui::AnimatedLevel(this, kSelectionDuration, QEasingCurve::OutCubic);
    m_hoverLevel = new ui::AnimatedLevel(this, kHoverDuration, QEasingCurve::InOutQuad);
}

void SidebarButton::setSelected(bool selected)
{
    // Check state, focus policy and accessible selection are applied on every call, even when
    // m_selected already matches, so they stay in step with AppState; only the animation below
    // waits for a real change.
    setChecked(selected);
    setFocusPolicy(selected ? Qt::TabFocus : Qt::NoFocus);
    ui::setAccessibleSelected(this, selected);
    if (m_selected == selected)
        return;
    m_selected = selected;
    // A hidden button jumps straight to its level, so it does not play the selection animation
    // when it is first shown.
    if (isVisible())
        m_selectedLevel->animateTo(selected ? 1.0 : 0.0);
    else
        m_selectedLevel->jumpTo(selected ? 1.0 : 0.0);
}

void SidebarButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    m_hoverLevel->animateTo(hovered ? 1.0 : 0.0);
}

void SidebarButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void SidebarButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    // Any other reason, such as the window being activated again, clears the flag, so the ring
    // stays hidden.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
}

// Left empty so a click only emits clicked; the checked state changes only through setSelected.
void SidebarButton::nextCheckState() {}

void SidebarButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

void SidebarButton::keyPressEvent(QKeyEvent* event)
{
    // A key with any modifier other than the keypad flag, such as Shift+Up, goes to the base
    // class, so only plain keys navigate. Space reaches the default branch, where QAbstractButton
    // treats it as a click.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up: moveFocus(-1); break;
    case Qt::Key_Down: moveFocus(1); break;
    case Qt::Key_Home: moveFocus(-kSectionCount); break;
    case Qt::Key_End: moveFocus(kSectionCount); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: click(); break;
    default: QAbstractButton::keyPressEvent(event); return;
    }
    event->accept();
}

void SidebarButton::moveFocus(int step)
{
    // Without a parent the list stays empty, indexOf returns -1 and nothing moves.
    QList<SidebarButton*> sections;
    if (parentWidget())
        sections = parentWidget()->findChildren<SidebarButton*>(Qt::FindDirectChildrenOnly);
    const qsizetype here = sections.indexOf(this);
    if (here < 0)
        return;
    // The target is clamped to the list: from index 2, Home's step of -100 lands on 0, and Up on
    // the first button gives the same index, so focus stays.
    const qsizetype there = std::clamp<qsizetype>(here + step, 0, sections.size() - 1);
    if (there != here)
        sections.at(there)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void SidebarButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

QSize SidebarButton::sizeHint() const
{
    const QFontMetrics metrics(ui::font(kTextSize, QFont::DemiBold));
    // The row is as tall as the taller of the text line and the 18-pixel icon; the width adds the
    // 24 icon frame, 12 spacing, the demibold title and 16 on each side.
    const int rowHeight = qMax(metrics.height(), kIconSize);
    const int width =
        kIconFrameWidth + kItemSpacing + metrics.horizontalAdvance(text()) + 2 * kHorizontalInset;
    return {width, rowHeight + 2 * kVerticalInset};
}

void SidebarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The hover fill shows only on a button that is not selected.
    const qreal selected = m_selectedLevel->value();
    // A fully selected button fills at 0.18 whatever the hover. An unselected hovered button fills
    // at 0.10. Halfway through selecting with the pointer over it: 0.18 × 0.5 + 0.10 × 1 × 0.5 =
    // 0.14.
    const double fill = kSelectedFill * selected + kHoverFill * m_hoverLevel->value() * (1.0 - selected);
    if (fill > 0.0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, float(qBound(0.0, fill, 1.0))));
    }

    const QRect row = rect().adjusted(kHorizontalInset, kVerticalInset, -kHorizontalInset, -kVerticalInset);
    // Icon and title opacity follow m_selected at once and are not animated like the fill.
    const double iconOpacity = m_selected ? 1.0 : kUnselectedIconOpacity;
    const QPixmap symbol = platform::Icons::pixmap(
        m_icon, kIconSize, QColor::fromRgbF(1, 1, 1, float(iconOpacity)), devicePixelRatioF());
    // The 18-pixel icon sits centred in its 24-pixel frame, so it is 3 pixels in from the row's
    // left edge, and it is centred vertically in the row.
    painter.drawPixmap(
        QPoint(row.x() + (kIconFrameWidth - kIconSize) / 2, row.y() + (row.height() - kIconSize) / 2),
        symbol);

    const double titleOpacity = m_selected ? 1.0 : kUnselectedTitleOpacity;
    painter.setFont(ui::font(kTextSize, m_selected ? QFont::DemiBold : QFont::Normal));
    painter.setPen(QColor::fromRgbF(1, 1, 1, float(titleOpacity)));
    const QRect titleRect = row.adjusted(kIconFrameWidth + kItemSpacing, 0, 0, 0);
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft, text());

    // The ring is inset by 1 pixel so its 1.5-pixel pen is not clipped at the widget's edge.
    if (hasFocus() && m_keyboardFocus) {
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5f), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    }
}
