#pragma once
// Kit: keeps the keyboard's place in sight. Whatever moves the focus into a scrolling form or page (Tab
// or Shift+Tab from outside it, a refused save that focuses a field, a screen reader's "focus"
// action), the scroll areas around the focused widget scroll just enough to show it, with the caption
// above it and a number field's warning line. A click, or the focus coming back to a window or from a
// pop-up to where it was, scrolls nothing. Installed for every window when the application object is
// made.

class QWidget;

namespace ui {
// Watches the focus of the whole application; calling it again changes nothing.
void keepFocusInSight();

// Scrolls each QScrollArea around widget, the innermost first, so widget is in sight with its caption
// (the label whose buddy it is) and, for a number field, its warning line, a little room around them.
// A widget taller than the area shows its top, unless it already fills the area.
void bringIntoSight(QWidget* widget);
} // namespace ui
