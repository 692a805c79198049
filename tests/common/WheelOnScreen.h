#pragma once
// Turns the mouse wheel over a widget as the display does: the platform hands the window a wheel
// event at the pointer, and Qt delivers it as it delivers a real one (to the widget under the
// pointer, on to its parents while none takes it, giving the focus to a widget that takes it by the
// wheel). An event sent to the widget itself would skip all of that.

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cstdlib>

namespace redadoro::test {
// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

// notches > 0 turns the wheel down (towards the user: a page moves up), < 0 up; one event each. The
// pointer stands over the middle of the widget as it is at the first notch, and stays there while
// what is under it moves.
inline void turnWheel(QWidget* over, int notches)
{
    QWindow* window = over->window()->windowHandle();
    QVERIFY(window);
    const QPoint inWindow = over->mapTo(over->window(), over->rect().center());
    const QPoint onScreen = over->mapToGlobal(over->rect().center());
    const int step = notches > 0 ? -kWheelNotch : kWheelNotch;
    for (int i = 0; i < std::abs(notches); ++i) {
        QWindowSystemInterface::handleWheelEvent(window, inWindow, onScreen, QPoint(), QPoint(0, step));
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    }
}
} // namespace redadoro::test
