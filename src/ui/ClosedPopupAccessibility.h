#pragma once
// Kit: keeps a drop-down that lives on while closed (a date field's calendar) off the accessibility bus
// until it opens. Qt keeps such a calendar's cells in step with the field and tells a screen reader
// that the hidden cell took the focus, so the field seems to lose it with every typed digit. While the
// drop-down is closed, nothing it tells reaches the bus but that it hid or went away, and the cells a
// screen reader met while it was open are dropped when it closes. Open, it is told as Qt tells it.

class QWidget;

namespace ui {
// popup: the drop-down's window. The filter on what reaches the bus is installed with the first popup,
// after whatever filter was there before, which it hands on to.
void keepOffBusWhileClosed(QWidget* popup);
} // namespace ui
