/*
 * Creates a CloudSync as a child of the window and keeps it only when synchronization and
 * auto-sync are both on. The object deletes itself once its run finishes.
 */
#include "StartupSync.h"

#include "CloudSync.h"
#include "Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace StartupSync {
bool startIfWanted(QWidget* window)
{
    auto* sync = new CloudSync(window);
    if (!sync->isEnabled() || !sync->autoSync()) {
        delete sync;
        return false;
    }
    // deleteLater, because the signal is being emitted from inside sync itself. Only a failure
    // shows a warning.
    QObject::connect(sync, &CloudSync::syncFinished, window,
                     [sync, window = QPointer<QWidget>(window)](const CloudSync::SyncResult& result) {
                         sync->deleteLater();
                         if (!result.success && window)
                             platform::dialogs().showWarning(window, QStringLiteral("Synchronizace"),
                                                             result.message);
                     });
    // A refused start deletes the object and, with it, the connection.
    if (!sync->startSync()) {
        delete sync;
        return false;
    }
    return true;
}
} // namespace StartupSync
