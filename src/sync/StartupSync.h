#pragma once
// The synchronization at start: when the user has switched synchronization and "Automatická
// synchronizace při spuštění" on, one run starts after the window is shown. A conflict or a failure
// is told as the synchronization screen tells it; a quiet success says nothing.

class QWidget;

namespace StartupSync {
// Starts the run when it is wanted; window is the parent of the alert. Returns whether it started.
bool startIfWanted(QWidget* window);
} // namespace StartupSync
