/*
 * Provides a focusable widget base for rows that turns keys and clicks into the activated and
 * contextMenuRequested signals. Return, Enter, Space and Select activate it when no modifier other
 * than the keypad one is held, and so does a left press followed by a release inside the row.
 * Shift+F10 or a keyboard context-menu event asks for the menu at a fixed point on the row, with
 * true as the second argument. The focus events record whether focus came by means other than the
 * mouse, and paintFocusRing() draws the ring only in that case.
 */
#include "FocusableRow.h"

#include "Accessibility.h"
#include "Colors.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kFocusRingWidth = 2;
}

namespace ui {
FocusableRow::FocusableRow(QWidget* parent) : QWidget(parent)
{
    installAccessibilityFactory();
    setFocusPolicy(Qt::TabFocus);
}

void FocusableRow::activate()
{
    emit activated();
}

void FocusableRow::requestContextMenu()
{
    // At the row's leading part, where the name is, not at the pointer.
    const QPoint pos(qMin(width() / 4, height()), height() / 2);
    emit contextMenuRequested(mapToGlobal(pos), true);
}

void FocusableRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Any modifier other than the keypad one, as with Ctrl+Enter, leaves the key to QWidget.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        activate();
        return;
    case Qt::Key_F10:
        if (event->modifiers() == Qt::ShiftModifier) {
            event->accept();
            requestContextMenu();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void FocusableRow::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the row for activation; any other button disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void FocusableRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    // Releasing outside the row cancels the activation.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void FocusableRow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        requestContextMenu();
    else
        emit contextMenuRequested(event->globalPos(), false);
}

void FocusableRow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus that comes by the mouse draws no ring.
    m_keyboardFocus = event->reason() != Qt::MouseFocusReason;
    update();
}

void FocusableRow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void FocusableRow::paintFocusRing(QPainter& painter, qreal cornerRadius) const
{
    if (!hasFocus() || !m_keyboardFocus)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors::blue(), kFocusRingWidth));
    painter.setBrush(Qt::NoBrush);
    // The inset of half the pen width plus 1 (2 here) keeps the whole 2-pixel stroke inside the
    // row.
    const qreal inset = kFocusRingWidth / 2 + 1;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius,
                            cornerRadius);
    painter.restore();
}
} // namespace ui
