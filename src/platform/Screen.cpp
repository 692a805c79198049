#include "Screen.h"

#include "AppStateLookup.h"

#include <QShowEvent>

namespace platform {
Screen::Screen(QWidget* parent) : QWidget(parent) {}

AppState* Screen::appState() const
{
    return findAppState(this);
}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window coming back from the task bar: the screen was on screen all along.
    if (!event->spontaneous())
        cameOnScreen();
}
} // namespace platform
