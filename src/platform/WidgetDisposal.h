#pragma once
// Takes a widget or a dialog that is done with off the screen at once and frees it when the event loop
// is back. The accessibility bus may still have questions queued about it (a screen reader asks about
// the object of every event after the event), and the code that is done with it may run inside one of
// its own handlers or inside a call that the accessibility layer makes; freed then, the next question
// would reach freed memory. Its parent, if any, still owns it until then.

class QWidget;

namespace platform {
void disposeLater(QWidget* widget);
} // namespace platform
