#include "AtomicTextFile.h"

#include <QSaveFile>

bool AtomicTextFile::write(const QString& path, const QString& text, QString* errorDescription)
{
    // QSaveFile writes beside the target, syncs the data in commit() and renames it over the target.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && errorDescription)
        *errorDescription = file.errorString();
    return ok;
}
