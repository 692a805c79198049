#include "AtomicWrite.h"

#include <QSaveFile>

namespace redadoro {
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription,
                     std::optional<QFileDevice::Permissions> permissions)
{
    // QSaveFile writes to a temporary file beside the target, syncs it and renames it on commit.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && permissions)
        ok = file.setPermissions(*permissions);
    ok = ok && file.write(bytes) == bytes.size();
    ok = ok && file.commit();
    if (!ok) {
        if (errorDescription)
            *errorDescription = file.errorString();
        file.cancelWriting();
    }
    return ok;
}
} // namespace redadoro
