#pragma once
// Work posted to the main thread after a delay, bound to the object that owns it: when the owner is
// destroyed first, the call never runs.

#include <QObject>

#include <chrono>
#include <functional>

namespace platform {
// Runs call on owner's thread (the main thread for widgets and view models) once delay has passed,
// unless owner is gone by then. A zero delay runs on the next turn of the event loop.
void runAfter(QObject* owner, std::chrono::milliseconds delay, std::function<void()> call);

// Runs call on the next turn of the event loop, after the current call has returned.
inline void runSoon(QObject* owner, std::function<void()> call)
{
    runAfter(owner, std::chrono::milliseconds(0), std::move(call));
}
} // namespace platform
