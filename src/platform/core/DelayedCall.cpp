#include "DelayedCall.h"

#include <QTimer>

namespace platform {
void runAfter(QObject* owner, std::chrono::milliseconds delay, std::function<void()> call)
{
    // The owner as the timer's context: Qt drops the pending call when the owner is destroyed.
    QTimer::singleShot(delay, owner, std::move(call));
}
} // namespace platform
