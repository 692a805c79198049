#pragma once
// Kit: keeps the drop-downs of a widget that live on while closed (a date field's calendar) off the
// accessibility bus until they open. Qt keeps such a calendar's cells in step with the field and tells
// a screen reader that the hidden cell took the focus, so the field seems to lose it with every typed
// digit. While a drop-down is closed, nothing it tells reaches the bus but that it hid or went away, and
// the cells a screen reader met while it was open are dropped once it has hidden. Open, it is told as
// Qt tells it.

class QWidget;

namespace ui {
// owner: the widget whose pop-up windows are kept off the bus while closed; called before it makes
// them, so that not even what they tell while they are made reaches the bus. The filter on what reaches
// the bus is installed with the first owner, after whatever filter was there before, which it hands on
// to.
void keepPopupsOffBusWhileClosed(QWidget* owner);
} // namespace ui
