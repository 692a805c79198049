#pragma once
// How a screen finds the one AppState: the window content marks itself as the provider, and a widget
// looks for the nearest provider among its ancestors. Screen constructors therefore take no arguments.

class AppState;
class QWidget;

namespace platform {
// Makes host the provider of state for every widget below it. The state must outlive host's children.
void provideAppState(QWidget* host, AppState* state);
// The state of the nearest provider among widget and its ancestors; nullptr when none provides one.
AppState* findAppState(const QWidget* widget);
} // namespace platform
