#include "SettingsFileLeftovers.h"

#include "OwnerlessLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>

namespace {
// Removes the lock file at path unless a running process holds it. One whose owner is gone is taken
// over (QLockFile checks the process id in it) and dropped, which removes it; never stale by age, as a
// running QSettings holds it only for a moment. One that names nobody and is held by nobody goes too.
void removeUnheldLock(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return;
    }
    if (lock.error() == QLockFile::LockFailedError && isOwnerlessLock(path))
        QFile::remove(path);
}
} // namespace

void SettingsFileLeftovers::remove()
{
    removeBeside(QSettings().fileName());
}

void SettingsFileLeftovers::removeBeside(const QString& settingsFile)
{
    const QFileInfo settings(settingsFile);
    QDir folder = settings.absoluteDir();
    if (!folder.exists())
        return;
    // QSaveFile's temporary name: the file's name, a dot and six random letters or digits.
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(settings.fileName())));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch())
            folder.remove(name);
    }

    // QLockFile's guard of a takeover first, so that the lock itself can be taken over.
    const QString lockPath = settings.absoluteFilePath() + QStringLiteral(".lock");
    removeUnheldLock(lockPath + QStringLiteral(".rmlock"));
    removeUnheldLock(lockPath);
}
